// The attribute edit dialog ("属性編集"): edits the categories of a data table's
// category columns in place: delete, rename (in place in the value list), append,
// insert, and each category's auxiliary attribute ("開口割れ目" on the Sort column only,
// "ｸﾞﾗｳﾄ充填" on any; each on one category of the whole table at most). Category 0, the
// "none" entry, is never listed.
//
// Records keep their categories: inserting a category moves the codes of the records
// at and after it up by one, deleting one moves the codes after it down by one, and a
// category that records use cannot be deleted.
//
// The caller sets the table and the initial column and runs DoModal: IDOK when anything
// was changed, IDCANCEL when closed without a change, IDABORT without a table. Enter
// commits a running rename and Escape drops it; neither closes the dialog.
#pragma once

#include "DataResources.h"
#include "common/CEditListBox.h"
#include "platform/CDialogModel.h"

#include <vector>

class CCategoryColumn;
class CDataTable;

class CAttrEditDlg : public CDialogModel {
public:
    explicit CAttrEditDlg(CDialogModel* parent = nullptr);

    // Not owned; must outlive the dialog.
    void SetTable(CDataTable* table) { m_table = table; }
    // The table column to choose first (when it is a category column).
    void SetInitialColumn(int column) { m_initialColumn = column; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(int controlId) override;
    BOOL OnNotify(int controlId, int code) override;

    void OnColumnChosen();
    void OnValueSelChange();
    void OnDelete();
    void OnRename();
    void OnAppend();
    void OnInsert();
    void OnAuxAttrChange();
    void UpdateButtons();

    BOOL IsChanged() const { return m_changed; }
    CCategoryColumn* GetCurrentColumn() const { return m_column; }
    int GetMaxCount() const { return m_maxCount; }
    CEditListBox& ValueList() { return m_values; }
    // The table column index of a line of the column list; -1 out of range.
    int ColumnOfLine(int line) const;

private:
    void FillValues();
    void EndEditWithoutStoring();
    void Renumber();
    // Record codes at or above from move by delta.
    void ShiftRecordCodes(int from, int delta);
    BOOL IsCodeUsed(int code) const;

    CEditListBox m_values;
    BOOL m_changed = FALSE;
    CCategoryColumn* m_column = nullptr;
    int m_maxCount = 32;
    CDataTable* m_table = nullptr;
    int m_initialColumn = 0;
    std::vector<int> m_columnLines; // table column index of each line of 1159
};
