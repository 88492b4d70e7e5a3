// The base of the dispersion and AVTD diagrams: the value axis is the full circle of dip
// directions (0 to 360°), the linked data are bound through their depth and orientation
// columns, and the filter box ends with the count of the records the diagram takes in.
#pragma once

#include "document/CDepthGraph.h"
#include "document/COrientColumnBind.h"

class CAcmWidthDispPage;
class CDisperAxisPage;

class CDipDirGraph : public CDepthGraph {
public:
    // The base dialog; on OK with data the filter box with the count, then OnCountShown.
    BOOL DoFilterDialog(CWnd* parent) override;
    // The depth graphs' flow, then with data the filter box with the count and OnCountShown.
    BOOL OnDataChanged(BOOL noQuestion, BOOL resetFilter) override;

    // Rebind.
    BOOL ComputeSeries() override { return Rebind(); }
    // Binds the depth and orientation columns of the linked table and counts; the data flag.
    virtual BOOL Rebind() = 0;
    // 0 to 360°, ticks every 90, minor ticks every 30, labels every 90 in whole degrees,
    // no drawing scale.
    BOOL SetupValueAxis() override;
    // Binding, depth axis, value axis, then titles, filter box (with the count), legend and
    // grid lines; FALSE (the graph cleared) when any fails.
    BOOL SetupGraph() override;
    // The binding reset, the axes invalid, the titles and the filter box emptied and
    // hidden with the legend.
    void ClearGraph() override;

protected:
    // The filter box and the legend are centred on the graph's top and bottom edges.
    BOOL CentresSubItemsOnEdges() const override { return TRUE; }
    // No data: the binding cleared and the count 0.
    virtual void ResetBinding();
    // After a data or filter change, once the filter box shows the new count.
    virtual void OnCountShown() {}

    // The display page (the dip-direction caption, no legend-title option), the value-axis
    // page and the depth-axis page.
    void FillDipDirPages(CAcmWidthDispPage& disp, CDisperAxisPage& axis, CDepthAxisPage& depth) const;
    // After OK: the depth-axis page, the value axis's range and pitches, the display page.
    void ApplyDipDirPages(const CAcmWidthDispPage& disp, const CDisperAxisPage& axis, const CDepthAxisPage& depth);

    COrientColumnBind m_bind;
    int m_recordCount = 0;
};
