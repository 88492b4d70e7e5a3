/*
 * Display page of the great-circle sheet. DoDataExchange carries the three show/hide checks, and
 * OnCommand opens a font chooser on the page's own font member for whichever font button was
 * pressed; the diagram applies the page after OK.
 */
#include "nets/CGcDispPage.h"

#include "document/CFontChooser.h"

CGcDispPage::CGcDispPage() : CPropertyPageModel(IDD_GC_DISP, "表示")
{
    m_controls.Declare(IDC_GC_DISP_CAPTION, ControlKind::CheckBox, "ﾌｲﾙﾀｰ設定");
    m_controls.Declare(IDC_GC_DISP_INFO, ControlKind::CheckBox, "ﾃﾞｰﾀ数");
    m_controls.Declare(IDC_GC_DISP_RESULT, ControlKind::CheckBox, "応力場解析");
    m_controls.Declare(IDC_GC_DISP_CAPTION_FONT, ControlKind::Button, "ﾌｨﾙﾀ設定ﾌｫﾝﾄ");
    m_controls.Declare(IDC_GC_DISP_INFO_FONT, ControlKind::Button, "ﾃﾞｰﾀ数ﾌｫﾝﾄ");
    m_controls.Declare(IDC_GC_DISP_RESULT_FONT, ControlKind::Button, "応力場解析ﾌｫﾝﾄ");
}

void CGcDispPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_GC_DISP_CAPTION, m_captionShown);
    DDX_Check(pDX, IDC_GC_DISP_INFO, m_infoShown);
    DDX_Check(pDX, IDC_GC_DISP_RESULT, m_resultShown);
}

BOOL CGcDispPage::OnCommand(int controlId)
{
    CFontAttr* font = nullptr;
    // Each font button selects the member font it edits. Every other control id goes to the base
    // class unchanged.
    switch (controlId) {
    case IDC_GC_DISP_CAPTION_FONT: font = &m_captionFont; break;
    case IDC_GC_DISP_INFO_FONT: font = &m_infoFont; break;
    case IDC_GC_DISP_RESULT_FONT: font = &m_resultFont; break;
    default: return CPropertyPageModel::OnCommand(controlId);
    }
    // The chooser edits the page's font member in place, and the command is reported as handled.
    CFontChooser(this).DoModal(font);
    return TRUE;
}
