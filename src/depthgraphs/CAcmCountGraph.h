// The cumulative crack-count graph ("累積割れ目本数ｸﾞﾗﾌ", item type 37): against borehole
// depth, how many counted discontinuities lie at that depth or deeper, per record or in
// bins of the collection interval from the collection start depth, and optionally the
// same count without the grout-filled ones.
#pragma once

#include "depthgraphs/CAcmCountSeries.h"
#include "depthgraphs/CAcmGraph.h"

class CAcmCountAxisPage;
class CAcmCountGraphPage;
class CAcmCountPropSheet;
class CRmAcmCountGraphPage;

class CAcmCountGraph : public CAcmGraph {
public:
    static constexpr int kVersion = 100;

    // Data link enabled, red main and green grout curve, one row per record.
    CAcmCountGraph();
    ~CAcmCountGraph() override;

    const char* GetClassName() const override { return "CAcmCountGraph"; }

    // The depth-graph record, then int version 100 (read only for a file version of 100
    // or more), marks shown, mark radius, mark colour, grout curve shown, curve style,
    // the collection interval and start depth (doubles), legend title shown, the two
    // pens and the four sub-item records. A damaged record (an interval or start depth
    // that is not finite included) throws CArchiveException with the graph unchanged.
    void Serialize(CArchive& ar) override;
    BOOL OnProperties(CWnd* parent) override;

    BOOL ComputeSeries() override;
    // 0 to the total rounded up to a multiple of 10 (10 without rows), ticks every 10,
    // minor ticks every 5, labels at both ends in whole numbers.
    BOOL SetupValueAxis() override;
    // The depth axis first; the collection starts at its minimum.
    BOOL SetupGraph() override;
    void ClearGraph() override;

    double GetInterval() const { return m_interval; }
    double GetStartDepth() const { return m_start; }
    // Finite values only; the series are not computed again.
    void SetCollection(double interval, double start);

    const CAcmCountSeries& GetMainSeries() const { return m_main; }
    const CAcmCountSeries& GetGroutSeries() const { return m_grout; }

    void FillPropSheet(CAcmCountPropSheet& sheet) const;
    void ApplyPropSheet(const CAcmCountPropSheet& sheet);
    // The rock-mass chart's reduced graph page and the count axis page, both ways;
    // applying counts again only when the interval or the start depth changed.
    void FillRockmassPages(CRmAcmCountGraphPage& page, CAcmCountAxisPage& axisPage) const;
    void ApplyRockmassPages(const CRmAcmCountGraphPage& page, const CAcmCountAxisPage& axisPage);

protected:
    const char* GetGraphName() const override { return "累積割れ目本数ｸﾞﾗﾌ"; }
    void GetCurves(Curves& curves) const override;

private:
    // The collection interval and start depth with the depth column's range.
    void FillCollection(CAcmCountGraphPage& graph) const;
    void FillAxisPage(CAcmCountAxisPage& axis) const;
    void ApplyAxisPage(const CAcmCountAxisPage& axis);

    CAcmCountSeries m_main;
    CAcmCountSeries m_grout;
    double m_interval = 0.0;
    double m_start = 0.0;
};
