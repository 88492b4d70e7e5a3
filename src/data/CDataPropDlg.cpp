/*
 * Fills the dialog from a data table, exchanges the values with its controls and writes back only
 * what changed. LoadFrom keeps the orientation column's notation index and the position column's
 * name index, and it also keeps their starting values. DoDataExchange moves the title, the comment
 * and the two list indices. StoreTo always sets the title and the memo, but it renames or re-codes
 * a column only when its index differs from the starting one.
 */
#include "data/CDataPropDlg.h"

#include "data/CDataTable.h"
#include "data/COrientColumn.h"

namespace {

constexpr int kNotationCodes[] = {101, 102, 103};
constexpr const char* kNotationNames[] = {"走向傾斜", "方位傾斜", "走向傾斜"};
constexpr const char* kPositionNames[] = {"深度", "距離", "深度"};

// Gives the index of the first matching code in kNotationCodes, or -1 for a code that is not
// listed. For example, 102 gives 1 and 104 gives -1.
int NotationChoice(int code)
{
    for (int i = 0; i < 3; ++i)
        if (kNotationCodes[i] == code)
            return i;
    return -1;
}

} // namespace

CDataPropDlg::CDataPropDlg(CDialogModel* parent) : CDialogModel(IDD_DATA_PROP, parent)
{
    m_caption = "不連続面ﾃﾞｰﾀ ﾌﾟﾛﾊﾟﾃｨ";
    m_controls.Declare(IDC_DATAPROP_TITLE, ControlKind::Edit, "ﾀｲﾄﾙ");
    m_controls.Declare(IDC_DATAPROP_COMMENT, ControlKind::Edit, "ｺﾒﾝﾄ");
    m_controls.Declare(IDC_DATAPROP_NOTATION, ControlKind::DropList, "不連続面表記形式").items = {"走向傾斜", "方位傾斜"};
    m_controls.Declare(IDC_DATAPROP_POSITION, ControlKind::DropList, "位置表記形式").items = {"深度", "距離"};
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
    m_controls.Declare(IDCANCEL, ControlKind::Button, "ｷｬﾝｾﾙ");
}

void CDataPropDlg::LoadFrom(CDataTable& table)
{
    m_title = table.GetTitle() ? table.GetTitle() : "";
    m_comment = table.GetMemo() ? table.GetMemo() : "";

    CDataColumn* orient = table.FindColumn(kColumnOrient);
    // The cast yields null when the column found is not an orientation column, and the notation
    // then becomes -1.
    m_orientColumn = dynamic_cast<COrientColumn*>(orient);
    m_notation = m_orientColumn ? NotationChoice(m_orientColumn->GetCode()) : -1;
    m_initialNotation = m_notation;

    // The name maps to a choice: "深度" gives 0, "距離" gives 1, any other name gives 2, and no column
    // gives -1.
    m_positionColumn = table.FindColumnEx(kColumnReal, 100, TRUE);
    if (!m_positionColumn)
        m_position = -1;
    else if (m_positionColumn->GetName() == "深度")
        m_position = 0;
    else if (m_positionColumn->GetName() == "距離")
        m_position = 1;
    else
        m_position = 2;
    m_initialPosition = m_position;
}

void CDataPropDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DATAPROP_TITLE, m_title);
    DDX_Text(pDX, IDC_DATAPROP_COMMENT, m_comment);
    // A list left without a selection keeps the choice it had (one without a list item).
    int notation = m_notation;
    int position = m_position;
    DDX_CBIndex(pDX, IDC_DATAPROP_NOTATION, notation);
    DDX_CBIndex(pDX, IDC_DATAPROP_POSITION, position);
    // The indices are copied back only when saving. When loading, the locals only feed the
    // controls.
    if (pDX->m_bSaveAndValidate) {
        if (notation >= 0)
            m_notation = notation;
        if (position >= 0)
            m_position = position;
    }
}

BOOL CDataPropDlg::StoreTo(CDataTable& table)
{
    table.SetTitle(m_title);
    table.SetMemo(m_comment);
    // The range check keeps the index inside the three-entry tables. Reselecting the choice that
    // was read leaves the column untouched.
    if (m_notation >= 0 && m_notation <= 2 && m_notation != m_initialNotation && m_orientColumn) {
        m_orientColumn->SetNotation(kNotationCodes[m_notation]);
        m_orientColumn->SetName(kNotationNames[m_notation]);
    }
    if (m_position >= 0 && m_position <= 2 && m_position != m_initialPosition && m_positionColumn)
        m_positionColumn->SetName(kPositionNames[m_position]);
    // A changed title or comment does not count toward the result.
    return m_notation != m_initialNotation || m_position != m_initialPosition;
}
