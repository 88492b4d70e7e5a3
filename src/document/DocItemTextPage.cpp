/*
 * Edits copies of a text, its alignment and its font. SetValues fills the copies and
 * DoDataExchange moves text and alignment between the controls and the members. The font button
 * runs the font chooser on the font copy, and GetValues hands the copies out.
 */
#include "document/DocItemTextPage.h"

#include "DocumentResources.h"
#include "document/CFontChooser.h"

DocItemTextPage::DocItemTextPage() : CPropertyPageModel(IDD_DOCITEM_TEXT, "ﾃｷｽﾄ")
{
    m_controls.Declare(IDC_DOCITEM_TEXT, ControlKind::Edit);
    m_controls.Declare(IDC_DOCITEM_TEXT_ALIGN, ControlKind::DropList, "配置(&L)");
    // The strings are added in this order because DDX_CBIndex exchanges the index: 0 is left, 1
    // centre and 2 right.
    m_controls.AddString(IDC_DOCITEM_TEXT_ALIGN, "左寄せ");
    m_controls.AddString(IDC_DOCITEM_TEXT_ALIGN, "中央");
    m_controls.AddString(IDC_DOCITEM_TEXT_ALIGN, "右寄せ");
    m_controls.Declare(IDC_DOCITEM_TEXT_FONT, ControlKind::Button, "ﾌｫﾝﾄ(&F)");
}

void DocItemTextPage::SetValues(const CFontAttr& font, const char* text, int alignment)
{
    m_font = font;
    // A null text is kept as an empty string.
    m_text = text ? text : "";
    m_alignment = alignment;
}

void DocItemTextPage::GetValues(CFontAttr& font, CString& text, int& alignment) const
{
    font = m_font;
    text = m_text;
    alignment = m_alignment;
}

void DocItemTextPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DOCITEM_TEXT, m_text);
    DDX_CBIndex(pDX, IDC_DOCITEM_TEXT_ALIGN, m_alignment);
}

BOOL DocItemTextPage::OnCommand(int controlId)
{
    if (controlId == IDC_DOCITEM_TEXT_FONT) {
        OnFont();
        return TRUE;
    }
    return CPropertyPageModel::OnCommand(controlId);
}

void DocItemTextPage::OnFont()
{
    CFontChooser chooser(this);
    chooser.DoModal(&m_font);
}
