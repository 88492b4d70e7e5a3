// The bin table of the crack frequency graph: the depth range of the linked data cut into
// bins of the collection interval from the start depth, each with the number of all, open
// and grout-filled discontinuities in it. Rebuilt from the data link on every computation
// and never stored.
//
// Open here means the open category alone (IsOpenRecord): with a category column that
// marks open cracks, a record is open exactly when it carries that category, whatever its
// aperture; without one, when its aperture is above 0. (The crack density graph counts
// more records as open; see CCrkDensityGraph::IsOpenCrack.)
#pragma once

#include "depthgraphs/CCrkFreqBin.h"
#include "depthgraphs/DiscontinuityState.h"
#include "platform/types.h"

#include <vector>

class CDataFilter;
class CDataTable;
class CGraphDataSource;
class CPositiveColumn;
class CRealColumn;

class CCrkFreqTable {
public:
    // More bins than this are refused (by the graph page with a message, by Compute with
    // a failure): an interval that fine draws nothing readable.
    static constexpr int kMaxBins = 100000;

    // The part of one bin the depth axis shows: from and to are depths.
    struct Span {
        int bin;
        double from;
        double to;
    };

    // The number of bins from the start depth to the deepest record: the whole intervals
    // of the span, one more for a remainder; one when the deepest record lies at the
    // start or less than an interval above it. 0 when it lies an interval or more above
    // the start, the interval is not above 0, a value is not finite, or there would be
    // more than kMaxBins.
    static int CountBins(double deepest, double start, double interval);

    // Binds to the link and counts: FALSE for an interval not above 0, without a link,
    // table, depth or aperture column, when CountBins gives none, or without memory
    // (the table is empty then). A table without
    // records leaves no bins (TRUE). A record shallower than the start depth is counted
    // nowhere; one exactly on the lower edge of the last bin (the deepest record when the
    // span is a whole number of intervals) is counted in the last bin.
    BOOL Compute(const CGraphDataSource* link, double interval, double start);

    // The first bin whose top lies in [min, max]; -1 for none.
    int FindFirstBin(double min, double max) const;
    // The bins the depth axis from min to max shows, each clipped to the axis: a bin that
    // the axis minimum cuts shows from the minimum, one the maximum cuts up to the
    // maximum; a bin whose top is the maximum shows with no length there. Every span
    // covers its own bin only.
    std::vector<Span> GetVisibleSpans(double min, double max) const;

    const CCrkFreqBin* GetBin(int index) const;
    CCrkFreqBin* GetBin(int index);
    int GetCount() const { return m_count; }
    int GetCapacity() const { return int(m_bins.size()); }
    int GetMaxTotal() const { return m_maxTotal; }
    double GetInterval() const { return m_interval; }
    double GetStart() const { return m_start; }
    // Count 0, largest total 0; the storage stays.
    void RemoveAll();
    // Negative fails; 0 frees the storage; the same capacity changes nothing; a smaller
    // one keeps the storage and cuts the count to it; a larger one allocates exactly n
    // bins and copies the bins in use. FALSE when memory runs out (table unchanged).
    BOOL SetCapacity(int n);
    // Adds n bins to the capacity.
    BOOL Grow(int n);

    // The binding of the last computation (null before one).
    const CDataTable* GetTable() const { return m_table; }
    const CRealColumn* GetDepthColumn() const { return m_depthColumn; }
    const CPositiveColumn* GetApertureColumn() const { return m_apertureColumn; }
    const CategoryRule& GetOpenRule() const { return m_open; }
    const CategoryRule& GetGroutRule() const { return m_grout; }

private:
    void Unbind();

    std::vector<CCrkFreqBin> m_bins;   // the capacity
    int m_count = 0;
    int m_maxTotal = 0;
    double m_interval = 0.0;
    double m_start = 0.0;
    const CDataTable* m_table = nullptr;       // the link's, not owned
    const CDataFilter* m_filter = nullptr;     // the link's, not owned
    const CRealColumn* m_depthColumn = nullptr;
    const CPositiveColumn* m_apertureColumn = nullptr;
    CategoryRule m_open;
    CategoryRule m_grout;
};
