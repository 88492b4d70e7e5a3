/*
 * Edits a frame pen and a fill through six combos. SetAttrs gives the page its own copies;
 * OnSetActive loads the combos from them, OnKillActive writes the combos back into them, and
 * GetAttrs hands the copies out. Values read before the page has been left once are therefore the
 * ones given. OnNotify keeps the pattern combo's colours in step with the two fill colour combos.
 */
#include "document/DocItemTextBgPage.h"

#include "DocumentResources.h"

DocItemTextBgPage::DocItemTextBgPage() : CPropertyPageModel(IDD_DOCITEM_TEXT_BG, "背景")
{
    m_controls.Declare(IDC_PEN_STYLE, ControlKind::DropList, "ﾀｲﾌﾟ");
    m_controls.Declare(IDC_PEN_COLOR, ControlKind::DropList, "色");
    // The width is not the user's to change: the combo is there but hidden.
    m_controls.Declare(IDC_PEN_WIDTH, ControlKind::DropList, "太さ").visible = FALSE;
    m_controls.Declare(IDC_FILL_PATTERN, ControlKind::DropList, "ﾊﾟﾀｰﾝ");
    m_controls.Declare(IDC_FILL_COLOR, ControlKind::DropList, "前景色");
    m_controls.Declare(IDC_FILL_BKCOLOR, ControlKind::DropList, "背景色");
}

void DocItemTextBgPage::SetAttrs(const CPenAttr& pen, const CFillAttr& fill)
{
    m_pen = pen;
    m_fill = fill;
}

void DocItemTextBgPage::GetAttrs(CPenAttr& pen, CFillAttr& fill) const
{
    pen = m_pen;
    fill = m_fill;
}

BOOL DocItemTextBgPage::OnInitDialog()
{
    CPropertyPageModel::OnInitDialog();
    m_penStyle.SubclassDlgItem(IDC_PEN_STYLE, this);
    m_penStyle.Init(PS_SOLID);
    m_penColor.SubclassDlgItem(IDC_PEN_COLOR, this);
    // These start values are replaced by LoadCombos when the page becomes active. The fill colour
    // combos start from the fill that was already given.
    m_penColor.Init(0);
    m_penWidth.SubclassDlgItem(IDC_PEN_WIDTH, this);
    m_penWidth.Init(1);
    m_pattern.SubclassDlgItem(IDC_FILL_PATTERN, this);
    m_pattern.Init(BS_SOLID, HS_BDIAGONAL);
    m_fillColor.SubclassDlgItem(IDC_FILL_COLOR, this);
    m_fillColor.Init(m_fill.GetColor());
    m_fillBkColor.SubclassDlgItem(IDC_FILL_BKCOLOR, this);
    m_fillBkColor.Init(m_fill.GetBkColor());
    return TRUE;
}

void DocItemTextBgPage::LoadCombos()
{
    m_penStyle.SetStyle(m_pen.GetStyle());
    m_penWidth.SetWidth(m_pen.GetWidth());
    m_penColor.SetColor(m_pen.GetColor());
    m_pattern.SetPattern(m_fill.GetStyle(), m_fill.GetHatch());
    m_pattern.SetColors(m_fill.GetColor(), m_fill.GetBkColor());
    m_fillColor.SetColor(m_fill.GetColor());
    m_fillBkColor.SetColor(m_fill.GetBkColor());
}

BOOL DocItemTextBgPage::OnSetActive()
{
    // The combos are filled before the base class activates the page, from the copies OnKillActive
    // last wrote. Leaving the page and coming back therefore shows the same choices.
    LoadCombos();
    return CPropertyPageModel::OnSetActive();
}

BOOL DocItemTextBgPage::OnKillActive()
{
    m_pen.SetStyle(m_penStyle.GetStyle());
    m_pen.SetWidth(m_penWidth.GetWidth());
    m_pen.SetColor(m_penColor.GetColor());
    m_fill.SetStyle(m_pattern.GetBrushStyle());
    m_fill.SetHatch(m_pattern.GetHatchStyle());
    m_fill.SetColor(m_fillColor.GetColor());
    m_fill.SetBkColor(m_fillBkColor.GetColor());
    return CPropertyPageModel::OnKillActive();
}

BOOL DocItemTextBgPage::OnNotify(int controlId, int code)
{
    if (code != CBN_SELCHANGE)
        return FALSE;
    if (controlId == IDC_FILL_COLOR) {
        // Only the pattern combo's preview colours change here; m_fill takes the new colours when
        // the page is left.
        m_pattern.SetForeColor(m_fillColor.GetColor());
        return TRUE;
    }
    if (controlId == IDC_FILL_BKCOLOR) {
        m_pattern.SetBackColor(m_fillBkColor.GetColor());
        return TRUE;
    }
    return FALSE;
}
