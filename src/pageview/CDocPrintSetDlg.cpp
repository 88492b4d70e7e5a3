/*
 * Dialog model for a document's page-number footer and for colour or monochrome printing. The
 * constructor declares the controls and list entries, and the entry order fixes the indices that
 * m_format and m_position hold. LoadFromDocument fills the fields and DoDataExchange moves them to
 * and from the controls. OnOK validates the fields, and StoreToDocument writes them back, the
 * footer height turning from mm into 0.01 mm. The font button edits m_font directly.
 */
#include "pageview/CDocPrintSetDlg.h"

#include "common/Helpers.h"
#include "document/CFontChooser.h"
#include "document/CTavixDocument.h"
#include "platform/UiServices.h"

CDocPrintSetDlg::CDocPrintSetDlg(CDialogModel* parent) : CDialogModel(IDD_DOC_PRINT_SET, parent)
{
    SetWindowText(kCaption);
    m_controls.Declare(IDC_DOCPRINT_PAGE_NUMBER, ControlKind::CheckBox, "ﾍﾟｰｼﾞ番号印刷");
    m_controls.Declare(IDC_DOCPRINT_FORMAT, ControlKind::DropList, "印刷形式");
    // Entry order is the format index: 0 is "( n / n )", 1 is "( n )".
    m_controls.AddString(IDC_DOCPRINT_FORMAT, "( n / n )");
    m_controls.AddString(IDC_DOCPRINT_FORMAT, "( n )");
    m_controls.Declare(IDC_DOCPRINT_POSITION, ControlKind::DropList, "水平位置");
    m_controls.AddString(IDC_DOCPRINT_POSITION, "左寄せ");
    m_controls.AddString(IDC_DOCPRINT_POSITION, "中央");
    m_controls.AddString(IDC_DOCPRINT_POSITION, "右寄せ");
    m_controls.Declare(IDC_DOCPRINT_OFFSET, ControlKind::Edit, "下端からの位置");
    m_controls.Declare(IDC_DOCPRINT_FONT, ControlKind::Button, "ﾌｫﾝﾄ");
    m_controls.DeclareRadioGroup({IDC_DOCPRINT_MONO, IDC_DOCPRINT_COLOR}, {"ﾓﾉｸﾛ印刷", "ｶﾗｰ印刷"});
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
    m_controls.Declare(IDCANCEL, ControlKind::Button, "ｷｬﾝｾﾙ");
}

void CDocPrintSetDlg::LoadFromDocument(const CTavixDocument& document)
{
    m_printPageNumber = document.IsPrintPageNumber() ? TRUE : FALSE;
    const int format = document.GetPageNumberFormat();
    // Any stored format other than 0 or 1 is shown as index 0.
    m_format = format == 0 || format == 1 ? format : 0;
    // The document keeps 0.01 mm and the field shows mm, e.g. 1500 becomes 15.0.
    m_footerHeight = document.GetPageNumberOffset() / 100.0;
    const int position = document.GetPageNumberPosition();
    // Position index 0 is left, 1 centre and 2 right, as added in the constructor; anything else
    // shows as centre.
    m_position = position >= 0 && position <= 2 ? position : 1;
    m_color = document.GetPrintColor() ? 1 : 0;
    m_font = document.GetPageNumberFont();
}

void CDocPrintSetDlg::StoreToDocument(CTavixDocument& document) const
{
    document.SetPrintPageNumber(m_printPageNumber);
    document.SetPageNumberFormat(m_format);
    document.SetPageNumberOffset(RoundToScale(m_footerHeight, 100));
    document.SetPageNumberPosition(m_position);
    document.SetPrintColor(m_color);
    document.GetPageNumberFont() = m_font;
}

void CDocPrintSetDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_DOCPRINT_PAGE_NUMBER, m_printPageNumber);
    DDX_CBIndex(pDX, IDC_DOCPRINT_FORMAT, m_format);
    DDX_CBIndex(pDX, IDC_DOCPRINT_POSITION, m_position);
    DDX_Radio(pDX, IDC_DOCPRINT_MONO, m_color);
    DDX_Text(pDX, IDC_DOCPRINT_OFFSET, m_footerHeight);
}

void CDocPrintSetDlg::OnOK()
{
    // UpdateData(TRUE) pulls the controls into the fields; if that exchange fails the dialog stays
    // open.
    if (!UpdateData(TRUE))
        return;
    // Only a negative height is refused; focus returns to the offset edit and the dialog stays
    // open.
    if (m_footerHeight < 0.0) {
        GetUiServices().MessageBox(kBadOffset, kCaption, MB_OK);
        GotoDlgCtrl(IDC_DOCPRINT_OFFSET);
        return;
    }
    EndDialog(IDOK);
}

BOOL CDocPrintSetDlg::OnCommand(int controlId)
{
    if (controlId == IDC_DOCPRINT_FONT) {
        // The chooser's result is not checked. m_font reaches the document only through
        // StoreToDocument, which the caller runs after OK.
        CFontChooser(this).DoModal(&m_font);
        return TRUE;
    }
    return CDialogModel::OnCommand(controlId);
}
