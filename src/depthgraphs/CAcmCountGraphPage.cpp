/*
 * Edits the collection interval and the start depth of the cumulative count graph, on top of the
 * shared graph page. OnInitDialog names the start and range labels after the depth column, and
 * OnSetActive shows the depth data range. Leaving the page checks the interval, then the start,
 * and only then runs the base page's own checks.
 */
#include "depthgraphs/CAcmCountGraphPage.h"

#include "depthgraphs/CAcmCountSeries.h"
#include "platform/CDataExchange.h"
#include "platform/UiServices.h"

#include "DepthGraphResources.h"

#include <cmath>

CAcmCountGraphPage::CAcmCountGraphPage() : CAcmCountGraphPage(IDD_ACM_COUNT_GRAPH, kTitle, TRUE) {}

// directionAndGrout is TRUE for the full page made by the default constructor; CheckValues also
// uses it to choose the start error text.
CAcmCountGraphPage::CAcmCountGraphPage(UINT idd, const char* caption, BOOL directionAndGrout)
    : CAcmGraphPage(idd, "累積割れ目本数", caption, directionAndGrout)
{
    m_controls.Declare(IDC_ACM_GRAPH_INTERVAL, ControlKind::Edit, "収集間隔");
    m_controls.Declare(IDC_ACM_GRAPH_START_LABEL, ControlKind::Static, "収集起点");
    m_controls.Declare(IDC_ACM_GRAPH_START, ControlKind::Edit);
    m_controls.Declare(IDC_ACM_GRAPH_RANGE_LABEL, ControlKind::Static, "範囲");
    m_controls.Declare(IDC_ACM_GRAPH_RANGE, ControlKind::Static);
}

void CAcmCountGraphPage::DoDataExchange(CDataExchange* pDX)
{
    CAcmGraphPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ACM_GRAPH_INTERVAL, m_interval);
    DDX_Text(pDX, IDC_ACM_GRAPH_START, m_start);
}

BOOL CAcmCountGraphPage::OnInitDialog()
{
    // A null depth column name is shown as an empty name in both labels.
    const CString name(m_depthColumnName ? m_depthColumnName : "");
    SetDlgItemText(IDC_ACM_GRAPH_START_LABEL, FormatPrompt(LoadDepthGraphString(IDS_COLLECT_START), name).c_str());
    SetDlgItemText(IDC_ACM_GRAPH_RANGE_LABEL, FormatPrompt(LoadDepthGraphString(IDS_COLLECT_RANGE), name).c_str());
    return CAcmGraphPage::OnInitDialog();
}

BOOL CAcmCountGraphPage::OnSetActive()
{
    SetDlgItemText(IDC_ACM_GRAPH_RANGE, m_rangeText.c_str());
    return CAcmGraphPage::OnSetActive();
}

BOOL CAcmCountGraphPage::CheckValues()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // An interval so fine that the bins from the start to the deepest record could not
    // be counted is refused like a negative one.
    if (m_interval < 0 || (m_interval > 0 && CAcmCountSeries::CountBins(m_dataMax, m_start, m_interval) <= 0)) {
        GetUiServices().MessageBox("収集間隔が不正です。", kTitle, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_ACM_GRAPH_INTERVAL);
        return FALSE;
    }
    // The negated test also refuses a start equal to the deepest record, such as a start of 50
    // with m_dataMax 50.
    if (!(m_start < m_dataMax)) {
        // The reduced page names the depth column ("無効な起点%1です。").
        const CString text = HasDirectionAndGrout()
                                 ? CString("無効な起点深度です。")
                                 : FormatPrompt(LoadDepthGraphString(IDS_INVALID_START),
                                                CString(m_depthColumnName ? m_depthColumnName : ""));
        GetUiServices().MessageBox(text.c_str(), kTitle, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_ACM_GRAPH_START);
        return FALSE;
    }
    return TRUE;
}

BOOL CAcmCountGraphPage::OnKillActive()
{
    // The base page's checks run only once the interval and the start have passed.
    if (!CheckValues())
        return FALSE;
    return CAcmGraphPage::OnKillActive();
}
