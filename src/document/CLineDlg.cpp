/*
 * Declares the line dialog's controls, copies the held pen into the three combos when the dialog
 * opens, and copies their choices back on OK. SetPen must be called before the dialog opens, and
 * GetPen reads the result afterwards.
 */
#include "document/CLineDlg.h"

#include "DocumentResources.h"

CLineDlg::CLineDlg(CDialogModel* parent) : CDialogModel(IDD_LINE, parent)
{
    SetWindowText("ﾗｲﾝ設定");
    m_controls.Declare(IDC_PEN_STYLE, ControlKind::DropList, "ﾀｲﾌﾟ");
    m_controls.Declare(IDC_PEN_COLOR, ControlKind::DropList, "色");
    m_controls.Declare(IDC_PEN_WIDTH, ControlKind::DropList, "太さ");
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
    m_controls.Declare(IDCANCEL, ControlKind::Button, "ｷｬﾝｾﾙ");
}

BOOL CLineDlg::OnInitDialog()
{
    CDialogModel::OnInitDialog();
    // Each combo is subclassed and filled by Init before it is set from the pen, because SetStyle
    // does nothing before Init.
    m_style.SubclassDlgItem(IDC_PEN_STYLE, this);
    m_style.Init(PS_SOLID);
    m_width.SubclassDlgItem(IDC_PEN_WIDTH, this);
    m_width.Init(1);
    m_color.SubclassDlgItem(IDC_PEN_COLOR, this);
    m_color.Init(0);
    m_style.SetStyle(m_pen.GetStyle());
    m_width.SetWidth(m_pen.GetWidth());
    m_color.SetColor(m_pen.GetColor());
    return TRUE;
}

void CLineDlg::OnOK()
{
    m_pen.SetStyle(m_style.GetStyle());
    m_pen.SetWidth(m_width.GetWidth());
    m_pen.SetColor(m_color.GetColor());
    // Only this path writes m_pen, so a cancelled dialog keeps the pen given to SetPen.
    EndDialog(IDOK);
}
