// The cumulative aperture graph ("累積開口量ｸﾞﾗﾌ", item type 36): against borehole depth,
// the aperture of the discontinuities summed from the bottom of the hole upward, and
// optionally the same sum with the grout-filled discontinuities left out.
#pragma once

#include "depthgraphs/CAcmGraph.h"
#include "depthgraphs/CAcmWidthSeries.h"

class CAcmWidthAxisPage;
class CAcmWidthPropSheet;
class CRmAcmWidthGraphPage;

class CAcmWidthGraph : public CAcmGraph {
public:
    static constexpr int kVersion = 100;

    // Data link enabled, magenta main and blue grout curve, marks of 0.25 mm radius.
    CAcmWidthGraph();
    ~CAcmWidthGraph() override;

    const char* GetClassName() const override { return "CAcmWidthGraph"; }

    // The depth-graph record, then int version 100 (read only for a file version of 100
    // or more), marks shown, mark radius, mark colour, grout curve shown, curve style,
    // legend title shown, the main and the grout pen, and the records of the depth
    // title, the value title, the filter box and the legend. Loading reads all of it
    // before anything changes (a damaged record throws CArchiveException), then sorts
    // the table, computes the series and rebuilds the legend.
    void Serialize(CArchive& ar) override;
    // The sheet (refused without data); TRUE only for OK.
    BOOL OnProperties(CWnd* parent) override;

    // Main series (its result is the data-ready flag), then the grout series.
    BOOL ComputeSeries() override;
    // From the aperture column: unit and decimals, scale off, 0 to the total truncated
    // plus 1 (0 to 101 without rows), ticks at a tenth, minor ticks at a twentieth, labels
    // at both ends. Without an aperture column the value axis and its title are cleared.
    BOOL SetupValueAxis() override;
    BOOL SetupGraph() override;
    void ClearGraph() override;

    const CAcmWidthSeries& GetMainSeries() const { return m_main; }
    const CAcmWidthSeries& GetGroutSeries() const { return m_grout; }

    // What OnProperties puts into the sheet and takes back after OK.
    void FillPropSheet(CAcmWidthPropSheet& sheet) const;
    void ApplyPropSheet(const CAcmWidthPropSheet& sheet);
    // The rock-mass chart's reduced graph page and the aperture axis page, both ways.
    void FillRockmassPages(CRmAcmWidthGraphPage& page, CAcmWidthAxisPage& axisPage) const;
    void ApplyRockmassPages(const CRmAcmWidthGraphPage& page, const CAcmWidthAxisPage& axisPage);

protected:
    const char* GetGraphName() const override { return "累積開口量ｸﾞﾗﾌ"; }
    void GetCurves(Curves& curves) const override;

private:
    void FillAxisPage(CAcmWidthAxisPage& axis) const;
    void ApplyAxisPage(const CAcmWidthAxisPage& axis);

    CAcmWidthSeries m_main;
    CAcmWidthSeries m_grout;
};
