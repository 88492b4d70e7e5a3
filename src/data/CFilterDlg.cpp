/*
 * Drives the filter dialog over a working copy of the item's filter. OnInitDialog copies the
 * filter and lists one row per condition chosen by m_rows, whose GetAt turns a row into a
 * condition index. It keeps each row's enabled flag in m_conditionChecks, parallel to the list.
 * Selecting a row copies its check into the condition and fills either the bound edits or the
 * category list. Toggling a category or pressing the apply button changes only the working copy
 * and redraws that row. OnOK compares working and item conditions index by index, copies what
 * differs and ends with IDOK only when something changed.
 */
#include "data/CFilterDlg.h"

#include "data/CCategoryColumn.h"
#include "data/CCategoryCond.h"
#include "data/CDataTable.h"
#include "data/CNumberColumn.h"
#include "data/CNumberFormat.h"
#include "data/CNumberRangeCond.h"

namespace {

// Real and non-negative columns are edited through the lower and upper bound edits; every other
// kind goes to the category list.
bool IsRangeKind(int kind)
{
    return kind == kColumnReal || kind == kColumnPositive;
}

// Reads the bounds only when the condition really is a CNumberRangeCond, so a kind whose object
// has another class makes callers skip the row instead of using a wrong cast.
bool RangeBounds(const CFilterCond* cond, double& min, double& max)
{
    const auto* range = dynamic_cast<const CNumberRangeCond*>(cond);
    if (!range)
        return false;
    min = range->GetMin();
    max = range->GetMax();
    return true;
}

// The number format and the data range of a numeric column; false for another kind.
bool NumericColumnInfo(const CDataColumn* column, NumberFormatPair& format, double& min, double& max)
{
    // The column's own range condition holds the data's minimum and maximum, which
    // OnSelectCondition shows as the data range.
    const auto* numeric = dynamic_cast<const CNumberColumn*>(column);
    if (!numeric || !RangeBounds(numeric->GetRangeCond(), min, max))
        return false;
    format = numeric->GetFormat();
    return true;
}

void SetRangeBounds(CFilterCond* cond, double a, double b)
{
    // Does nothing for a condition of another class.
    if (auto* range = dynamic_cast<CNumberRangeCond*>(cond))
        range->SetBounds(a, b);
}

// The bound edits, the row text and the data-range label are all formatted with the column's
// number format through this one helper.
CString FormatNumber(const NumberFormatPair& format, double value)
{
    CString text;
    CNumberFormat().FormatValue(text, format, value);
    return text;
}

} // namespace

CFilterDlg::CFilterDlg(CDialogModel* parent) : CDialogModel(IDD_FILTER, parent)
{
    m_caption = "ﾌｨﾙﾀｰ設定";
    m_controls.Declare(IDC_FILTER_CONDITIONS, ControlKind::ListBox);
    m_controls.Declare(IDC_FILTER_CATEGORIES, ControlKind::ListBox);
    m_controls.Declare(IDC_FILTER_LOWER_LABEL, ControlKind::Static, "最小値");
    m_controls.Declare(IDC_FILTER_LOWER, ControlKind::Edit);
    m_controls.Declare(IDC_FILTER_TILDE, ControlKind::Static, "～");
    m_controls.Declare(IDC_FILTER_UPPER_LABEL, ControlKind::Static, "最大値");
    m_controls.Declare(IDC_FILTER_UPPER, ControlKind::Edit);
    m_controls.Declare(IDC_FILTER_APPLY, ControlKind::Button, "変更(&C)");
    m_controls.Declare(IDC_FILTER_DATA_RANGE, ControlKind::Static);
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
    m_controls.Declare(IDCANCEL, ControlKind::Button, "ｷｬﾝｾﾙ");
}

BOOL CFilterDlg::OnInitDialog()
{
    CDialogModel::OnInitDialog();
    // Lists and check vectors are emptied first so a repeated OnInitDialog starts from scratch;
    // each check vector must keep the length of its list, because GetListCheck indexes it by row.
    m_controls.ResetContent(IDC_FILTER_CONDITIONS);
    m_controls.ResetContent(IDC_FILTER_CATEGORIES);
    m_conditionChecks.clear();
    m_categoryChecks.clear();
    m_currentRow = 0;

    // m_rows.Build decides which conditions get a row; a missing filter, a missing table or a
    // failed build aborts the dialog before any copy is made.
    if (!m_itemFilter || !m_table || !m_rows.Build(m_itemFilter, m_table)) {
        EndDialog(IDABORT);
        return FALSE;
    }
    // All later edits go to m_working; m_itemFilter stays untouched until OnOK.
    m_working = *m_itemFilter;
    // A condition that could not be copied would shift every later index.
    if (m_working.GetCount() != m_itemFilter->GetCount()) {
        EndDialog(IDABORT);
        return FALSE;
    }

    // Row i of the list and entry i of m_conditionChecks describe the same condition, the one at
    // index m_rows.GetAt(i).
    for (int row = 0; row < m_rows.GetCount(); ++row) {
        m_controls.AddString(IDC_FILTER_CONDITIONS, RowText(row));
        m_conditionChecks.push_back(WorkingCond(row)->IsEnabled() ? BST_CHECKED : BST_UNCHECKED);
    }
    m_controls.SetCurSel(IDC_FILTER_CONDITIONS, m_currentRow);
    // Called directly so the first row's edits or categories are filled before the dialog is
    // shown.
    OnSelectCondition();
    return FALSE;
}

BOOL CFilterDlg::OnCommand(int controlId)
{
    // The apply button is handled here; every other command goes to CDialogModel::OnCommand.
    if (controlId == IDC_FILTER_APPLY) {
        OnApplyRange();
        return TRUE;
    }
    return CDialogModel::OnCommand(controlId);
}

BOOL CFilterDlg::OnNotify(int controlId, int code)
{
    // Only selection changes of the two lists are handled; any other notification returns FALSE.
    if (code != LBN_SELCHANGE)
        return FALSE;
    if (controlId == IDC_FILTER_CONDITIONS) {
        OnSelectCondition();
        return TRUE;
    }
    if (controlId == IDC_FILTER_CATEGORIES) {
        OnSelectCategory();
        return TRUE;
    }
    return FALSE;
}

std::vector<int>* CFilterDlg::Checks(int listId)
{
    if (listId == IDC_FILTER_CONDITIONS)
        return &m_conditionChecks;
    if (listId == IDC_FILTER_CATEGORIES)
        return &m_categoryChecks;
    return nullptr;
}

const std::vector<int>* CFilterDlg::Checks(int listId) const
{
    // Reuses the non-const overload; the result is handed back as const, so nothing is changed
    // through it.
    return const_cast<CFilterDlg*>(this)->Checks(listId);
}

int CFilterDlg::GetListCheck(int listId, int row) const
{
    const std::vector<int>* checks = Checks(listId);
    // A row of -1 from an empty selection, or a row past the vector's end, reads as unchecked.
    if (!checks || row < 0 || row >= int(checks->size()))
        return BST_UNCHECKED;
    return (*checks)[size_t(row)];
}

void CFilterDlg::SetListCheck(int listId, int row, int check)
{
    std::vector<int>* checks = Checks(listId);
    if (checks && row >= 0 && row < int(checks->size()))
        (*checks)[size_t(row)] = check ? BST_CHECKED : BST_UNCHECKED;
}

CFilterCond* CFilterDlg::WorkingCond(int row) const
{
    // The row is first turned into a condition index by m_rows and then looked up in the working
    // copy; the result can be nullptr, and every caller checks it.
    return m_working.GetCondition(m_rows.GetAt(row));
}

const CDataColumn* CFilterDlg::RowColumn(int row) const
{
    // The row's condition index also serves as the column index in the table.
    return m_table ? m_table->GetColumn(m_rows.GetAt(row)) : nullptr;
}

CString CFilterDlg::RowText(int row) const
{
    const CFilterCond* cond = WorkingCond(row);
    const CDataColumn* column = RowColumn(row);
    // A row without a condition or a column gets an empty text.
    if (!cond || !column)
        return CString();

    CString condText;
    NumberFormatPair format;
    double dataMin = 0.0, dataMax = 0.0, min = 0.0, max = 0.0;
    // Range rows show the condition's current bounds with the unit name. A category row shows
    // selected over total codes, so 3 of 5 checked gives "3 / 5". Any other kind leaves the part
    // after the colon empty.
    if (IsRangeKind(cond->GetKind()) && NumericColumnInfo(column, format, dataMin, dataMax) &&
        RangeBounds(cond, min, max)) {
        condText.Format("%s ～ %s (%s)", FormatNumber(format, min).c_str(), FormatNumber(format, max).c_str(),
                        GetUnitName(format.unit));
    } else if (const auto* category = dynamic_cast<const CCategoryCond*>(cond)) {
        condText.Format("%d / %d", category->CountSelected(), category->GetCount());
    }
    CString text;
    text.Format("[ %s ] : %s", column->GetName().c_str(), condText.c_str());
    return text;
}

void CFilterDlg::UpdateRow(int row)
{
    const CFilterCond* cond = WorkingCond(row);
    ControlState& list = m_controls.Get(IDC_FILTER_CONDITIONS);
    // A row past the list's items is ignored, so a stale row number cannot write outside the list.
    if (!cond || row >= int(list.items.size()))
        return;
    list.items[size_t(row)] = RowText(row);
    SetListCheck(IDC_FILTER_CONDITIONS, row, cond->IsEnabled());
}

void CFilterDlg::ShowRangeControls(BOOL range)
{
    // The bound edits, their labels, the apply button and the data-range label are enabled
    // together and the category list the opposite way, so only one way of editing is live for a
    // row.
    for (int id : {IDC_FILTER_LOWER, IDC_FILTER_UPPER, IDC_FILTER_LOWER_LABEL, IDC_FILTER_UPPER_LABEL,
                   IDC_FILTER_TILDE, IDC_FILTER_APPLY})
        EnableDlgItem(id, range);
    EnableDlgItem(IDC_FILTER_DATA_RANGE, range);
    EnableDlgItem(IDC_FILTER_CATEGORIES, !range);
}

void CFilterDlg::OnSelectCondition()
{
    const int row = m_controls.GetCurSel(IDC_FILTER_CONDITIONS);
    CFilterCond* cond = WorkingCond(row);
    if (!cond)
        return;
    // This runs both for a newly selected row and for a check-box click on a row, so the row's
    // check is first copied into the working condition's enabled flag.
    cond->SetEnabled(GetListCheck(IDC_FILTER_CONDITIONS, row) == BST_CHECKED);

    // Categories and edits are cleared before anything is filled, so a row whose column or
    // condition has an unexpected class ends with empty controls.
    m_controls.ResetContent(IDC_FILTER_CATEGORIES);
    m_categoryChecks.clear();
    SetDlgItemText(IDC_FILTER_LOWER, "");
    SetDlgItemText(IDC_FILTER_UPPER, "");
    SetDlgItemText(IDC_FILTER_DATA_RANGE, "");

    const CDataColumn* column = RowColumn(row);
    if (IsRangeKind(cond->GetKind())) {
        ShowRangeControls(TRUE);
        NumberFormatPair format;
        double dataMin = 0.0, dataMax = 0.0, min = 0.0, max = 0.0;
        // When the column or the condition is not of the numeric classes, the range controls stay
        // enabled but empty.
        if (!NumericColumnInfo(column, format, dataMin, dataMax) || !RangeBounds(cond, min, max))
            return;
        // The shown texts are kept so ReadBound can restore them when an edit is emptied.
        m_lowerText = FormatNumber(format, min);
        m_upperText = FormatNumber(format, max);
        SetDlgItemText(IDC_FILTER_LOWER, m_lowerText);
        SetDlgItemText(IDC_FILTER_UPPER, m_upperText);
        CString range;
        range.Format("ﾃﾞｰﾀ範囲 : %s ～ %s (%s)", FormatNumber(format, dataMin).c_str(),
                     FormatNumber(format, dataMax).c_str(), GetUnitName(format.unit));
        SetDlgItemText(IDC_FILTER_DATA_RANGE, range);
        return;
    }

    ShowRangeControls(FALSE);
    const auto* category = dynamic_cast<const CCategoryCond*>(cond);
    const auto* categoryColumn = dynamic_cast<const CCategoryColumn*>(column);
    if (!category || !categoryColumn)
        return;
    // Code 0 gets a fixed label instead of a category name. Codes from 1 up take the column's
    // names, and a null name is shown as an empty string. Each check mirrors the condition's flag
    // for that code.
    for (int code = 0; code < category->GetCount(); ++code) {
        const char* name = code == 0 ? "※ 範囲外の項目" : categoryColumn->GetCategoryName(code);
        m_controls.AddString(IDC_FILTER_CATEGORIES, name ? name : "");
        m_categoryChecks.push_back(category->GetFlag(code) ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CFilterDlg::OnSelectCategory()
{
    const int row = m_controls.GetCurSel(IDC_FILTER_CONDITIONS);
    // Reached after a category's check box was toggled; the new check decides the flag for that
    // code.
    const int code = m_controls.GetCurSel(IDC_FILTER_CATEGORIES);
    auto* category = dynamic_cast<CCategoryCond*>(WorkingCond(row));
    if (!category || code < 0 || code >= category->GetCount())
        return;
    const int check = GetListCheck(IDC_FILTER_CATEGORIES, code) == BST_CHECKED ? 1 : 0;
    // A selection change that did not alter the check changes nothing and skips the row's redraw.
    if ((category->GetFlag(code) ? 1 : 0) == check)
        return;
    category->SetFlag(code, check);
    // Redraws the selected/total count of the condition's row.
    UpdateRow(row);
}

void CFilterDlg::RefuseEdit(int editId)
{
    // Sounds the bell and puts the focus back on the refused edit.
    MessageBeep();
    GotoDlgCtrl(editId);
}

BOOL CFilterDlg::ReadBound(int editId, const CString& lastText, double& value)
{
    const CString text = GetDlgItemText(editId);
    // An emptied edit gets back the last accepted text and counts as a refusal, not as zero.
    if (text.IsEmpty()) {
        SetDlgItemText(editId, lastText);
        RefuseEdit(editId);
        return FALSE;
    }
    // Unparseable text keeps what was typed and shows the parse prompt instead of the bell.
    if (!ParseDdxDouble(text, value)) {
        AfxMessageBox(kPromptParseReal, MB_ICONEXCLAMATION);
        GotoDlgCtrl(editId);
        return FALSE;
    }
    return TRUE;
}

void CFilterDlg::OnApplyRange()
{
    const int row = m_controls.GetCurSel(IDC_FILTER_CONDITIONS);
    CFilterCond* cond = WorkingCond(row);
    if (!cond || !IsRangeKind(cond->GetKind()))
        return;
    // Remembered as the current row even when the bounds are then refused.
    m_currentRow = row;

    double lower = 0.0, upper = 0.0;
    // The upper edit is read only when the lower one was accepted; any failure leaves the
    // condition unchanged.
    if (!ReadBound(IDC_FILTER_LOWER, m_lowerText, lower) || !ReadBound(IDC_FILTER_UPPER, m_upperText, upper))
        return;
    // Bounds must be ordered, and a non-negative column refuses a negative lower bound. For
    // example, lower 5 with upper 2, or lower -1 on such a column, is refused. Both refusals put
    // the focus on the lower edit.
    if (lower > upper || (cond->GetKind() == kColumnPositive && lower < 0.0)) {
        RefuseEdit(IDC_FILTER_LOWER);
        return;
    }
    // Only the working copy changes; the item's filter waits for OnOK.
    SetRangeBounds(cond, lower, upper);
    UpdateRow(row);

    // An edit emptied later gets the stored bound back, not the one before this change.
    NumberFormatPair format;
    double dataMin = 0.0, dataMax = 0.0, min = 0.0, max = 0.0;
    if (NumericColumnInfo(RowColumn(row), format, dataMin, dataMax) && RangeBounds(cond, min, max)) {
        m_lowerText = FormatNumber(format, min);
        m_upperText = FormatNumber(format, max);
    }
}

void CFilterDlg::OnOK()
{
    // changed is set only where an item field really differs, so OK after edits undone by hand
    // still ends with IDCANCEL.
    BOOL changed = FALSE;
    for (int row = 0; m_itemFilter && row < m_rows.GetCount(); ++row) {
        const int index = m_rows.GetAt(row);
        const CFilterCond* work = m_working.GetCondition(index);
        CFilterCond* item = m_itemFilter->GetCondition(index);
        // Indices with no condition on either side, or whose two kinds differ, are skipped.
        if (!work || !item || work->GetKind() != item->GetKind())
            continue;

        if (IsRangeKind(work->GetKind())) {
            double workMin = 0.0, workMax = 0.0, itemMin = 0.0, itemMax = 0.0;
            if (!RangeBounds(work, workMin, workMax) || !RangeBounds(item, itemMin, itemMax))
                continue;
            // The enabled flag and both bounds are copied together when any of them differs; the
            // doubles are compared exactly.
            if (work->IsEnabled() != item->IsEnabled() || workMin != itemMin || workMax != itemMax) {
                item->SetEnabled(work->IsEnabled());
                SetRangeBounds(item, workMin, workMax);
                changed = TRUE;
            }
        } else if (work->GetKind() == kColumnCategory) {
            const auto* workCat = dynamic_cast<const CCategoryCond*>(work);
            auto* itemCat = dynamic_cast<CCategoryCond*>(item);
            if (!workCat || !itemCat)
                continue;
            if (workCat->IsEnabled() != itemCat->IsEnabled()) {
                itemCat->SetEnabled(workCat->IsEnabled());
                changed = TRUE;
            }
            // A different number of categories replaces the whole item condition by assignment and
            // skips the comparison code by code.
            if (workCat->GetCount() != itemCat->GetCount()) {
                *itemCat = *workCat;
                changed = TRUE;
                continue;
            }
            // Otherwise the flags are copied code by code; for example, code 2 checked in the copy
            // but not in the item sets just that flag.
            for (int code = 0; code < workCat->GetCount(); ++code) {
                const int flag = workCat->GetFlag(code) ? 1 : 0;
                if ((itemCat->GetFlag(code) ? 1 : 0) != flag) {
                    itemCat->SetFlag(code, flag);
                    changed = TRUE;
                }
            }
        }
    }
    // The caller reads IDOK as a changed filter.
    EndDialog(changed ? IDOK : IDCANCEL);
}
