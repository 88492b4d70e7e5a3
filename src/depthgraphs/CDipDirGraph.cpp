/*
 * Adds a dip-direction value axis to the depth-graph base, fixed at 0 to 360°, and keeps the
 * record count in the filter box current. SetupGraph runs Rebind, the depth axis and the value
 * axis in that order and clears the whole graph if any of them fails. After a filter dialog or a
 * data change, the count is shown again only while m_dataReady is set, and then OnCountShown lets
 * a subclass react. FillDipDirPages and ApplyDipDirPages move the display, value-axis and
 * depth-axis settings to and from a sheet's pages.
 */
#include "depthgraphs/CDipDirGraph.h"

#include "depthgraphs/CAcmWidthDispPage.h"
#include "depthgraphs/CDisperAxisPage.h"
#include "depthgraphs/DepthGraphDisplay.h"
#include "document/CDepthAxisPage.h"

BOOL CDipDirGraph::DoFilterDialog(CWnd* parent)
{
    const BOOL changed = CDepthGraph::DoFilterDialog(parent);
    // An unchanged filter, or a graph with no bound data, leaves the filter box as it was. The
    // count shown is m_recordCount as Rebind last set it.
    if (changed && m_dataReady) {
        UpdateFilterBoxWithCount(*this, m_recordCount);
        OnCountShown();
    }
    return changed;
}

BOOL CDipDirGraph::OnDataChanged(BOOL noQuestion, BOOL resetFilter)
{
    const BOOL result = CDepthGraph::OnDataChanged(noQuestion, resetFilter);
    if (m_dataReady) {
        UpdateFilterBoxWithCount(*this, m_recordCount);
        OnCountShown();
    }
    return result;
}

BOOL CDipDirGraph::SetupValueAxis()
{
    SetValueUnit(0);
    m_valueScale.SetScaleMode(FALSE);
    UpdateHandleMask();
    CAxisSet& axis = *GetValueAxis();
    // Range 0 to 360, with main ticks every 90 and minor ticks every 30, so labels fall at 0, 90,
    // 180, 270 and 360.
    axis.SetScale(0, 360, 90, 30);
    axis.SetLabelPitch(90);
    axis.SetLabelFormat("%.0f");
    axis.ShowLabels(TRUE);
    FitSizeToAxes();
    m_valueAxisValid = TRUE;
    return TRUE;
}

BOOL CDipDirGraph::SetupGraph()
{
    if (!Rebind() || !SetupDepthAxis() || !SetupValueAxis()) {
        ClearGraph();
        return FALSE;
    }
    PlaceAxisTitles("傾斜方位 (°)");
    // The filter box is placed once before and once after the count is written into it.
    PlaceFilterBoxAndLegend(TRUE);
    UpdateFilterBoxWithCount(*this, m_recordCount);
    PlaceFilterBoxAndLegend(FALSE);
    GetValueAxis()->ShowGrid(TRUE);
    return TRUE;
}

void CDipDirGraph::ResetBinding()
{
    m_dataReady = FALSE;
    m_bind.Clear();
    m_recordCount = 0;
}

void CDipDirGraph::ClearGraph()
{
    // The binding is reset first, so the data flag is already down when the base clears axes and
    // titles.
    ResetBinding();
    CDepthGraph::ClearGraph();
}

void CDipDirGraph::FillDipDirPages(CAcmWidthDispPage& disp, CDisperAxisPage& axis, CDepthAxisPage& depth) const
{
    FillDisplayPage(*this, disp);
    disp.m_valueAxisCaption = "傾斜方位軸表示";
    disp.ShowLegendTitleOption(FALSE);

    // The page edits a copy of the value axis, and ApplyDipDirPages later hands that copy back
    // through ApplyValueAxisWork.
    axis.m_workAxis = *GetValueAxis();
    axis.m_unit = m_valueUnit;
    axis.m_rangeText = "0 ～ 360 °";

    FillDepthAxisPage(depth);
}

void CDipDirGraph::ApplyDipDirPages(const CAcmWidthDispPage& disp, const CDisperAxisPage& axis,
                                    const CDepthAxisPage& depth)
{
    // The depth axis is applied first, then the value axis, then the display page.
    ApplyDepthAxisPage(depth);
    ApplyValueAxisWork(axis.m_workAxis);
    ApplyDisplayPage(*this, disp);
}
