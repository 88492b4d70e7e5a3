/*
 * Shares the display-page round trip among depth graphs: FillDisplayPage copies the titles',
 * filter box's and legend's visibility and fonts into the page, and ApplyDisplayPage writes them
 * back. UpdateFilterBoxWithCount rewrites a graph's filter box with its conditions and a data
 * count.
 */
#include "depthgraphs/DepthGraphDisplay.h"

#include "data/CGraphDataSource.h"
#include "depthgraphs/CAcmWidthDispPage.h"
#include "document/CDepthGraph.h"
#include "document/CDocItemText.h"
#include "document/CGraphLegend.h"
#include "document/TextMeasure.h"

void FillDisplayPage(const CDepthGraph& graph, CAcmWidthDispPage& page)
{
    // The depth title's visibility stands for the depth axis too, because Apply sets both from
    // this one flag.
    page.m_showDepthAxis = graph.GetDepthTitle()->IsVisible();
    page.m_showValueAxis = graph.GetValueTitle()->IsVisible();
    page.m_showFilter = graph.GetFilterBox()->IsVisible();
    page.m_showLegend = graph.GetLegend()->IsVisible();
    page.m_axisTitleFont = graph.GetDepthTitle()->GetFont();
    page.m_filterFont = graph.GetFilterBox()->GetFont();
    page.m_legendFont = graph.GetLegend()->m_titleFont;
}

void ApplyDisplayPage(CDepthGraph& graph, const CAcmWidthDispPage& page)
{
    graph.GetLegend()->m_titleFont = page.m_legendFont;
    graph.GetFilterBox()->GetFont() = page.m_filterFont;
    // The fonts are set before FitSubItemsToText so the fitting works on the new fonts.
    graph.SetAxisTitleFont(page.m_axisTitleFont);
    graph.FitSubItemsToText();
    graph.GetLegend()->SetVisible(page.m_showLegend);
    graph.GetFilterBox()->SetVisible(page.m_showFilter);
    graph.GetValueTitle()->SetVisible(page.m_showValueAxis);
    graph.GetValueAxis()->SetVisible(page.m_showValueAxis);
    graph.GetDepthTitle()->SetVisible(page.m_showDepthAxis);
    graph.GetDepthAxis()->SetVisible(page.m_showDepthAxis);
}

void UpdateFilterBoxWithCount(CDepthGraph& graph, int count)
{
    CString text;
    // A result of zero or less means no condition, and the box keeps its old text and size.
    if (graph.GetDataSource().DescribeFilter(text) <= 0)
        return;
    CString tail;
    // Two blank lines separate the conditions from the count; for example, a count of 42 appends
    // "表示データ数：42 個".
    tail.Format("\r\n\r\n表示データ数：%d 個", count);
    text += tail;
    CDocItemText* box = graph.GetFilterBox();
    box->SetText(text.c_str());
    box->SetSize(GetTextSizeInFont(text.c_str(), box->GetFont(), 2, 2));
}
