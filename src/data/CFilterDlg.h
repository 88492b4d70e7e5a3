// The filter dialog: edits the filter of one item's data link. The caller sets the
// item's filter and the link's merged table, runs DoModal and treats IDOK as a changed
// filter. Only real ranges, non-negative ranges and category sets are listed; the dialog
// edits a working copy and writes what differs back into the item's filter on OK.
// IDABORT when there is no filter, no table or nothing to edit.
//
// Both lists are check lists: the store holds their rows and selection, the dialog the
// check of each row (GetListCheck / SetListCheck). A click on a row's check box is a
// selection change of that row after its check was toggled.
#pragma once

#include "DataResources.h"
#include "data/CCondIndexList.h"
#include "data/CDataFilter.h"
#include "platform/CDialogModel.h"

#include <vector>

class CDataColumn;
class CDataTable;
class CFilterCond;

class CFilterDlg : public CDialogModel {
public:
    explicit CFilterDlg(CDialogModel* parent = nullptr);

    // Not owned; both must outlive the dialog.
    void SetFilter(CDataFilter* filter) { m_itemFilter = filter; }
    void SetTable(const CDataTable* table) { m_table = table; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(int controlId) override;
    BOOL OnNotify(int controlId, int code) override;

    // Check of a row of IDC_FILTER_CONDITIONS or IDC_FILTER_CATEGORIES; 0 out of range.
    int GetListCheck(int listId, int row) const;
    void SetListCheck(int listId, int row, int check);

    // A refused input sounds the bell; the view rings it when the count grows.
    int GetBeepCount() const { return m_beeps; }

    const CDataFilter& GetWorkingFilter() const { return m_working; }
    const CCondIndexList& GetCondIndexList() const { return m_rows; }
    int GetCurrentRow() const { return m_currentRow; }

protected:
    virtual void MessageBeep() { ++m_beeps; }

private:
    void OnSelectCondition();
    void OnSelectCategory();
    void OnApplyRange();

    CFilterCond* WorkingCond(int row) const;
    const CDataColumn* RowColumn(int row) const;
    CString RowText(int row) const;
    // Rewrites the row's text and check, keeping the list's selection.
    void UpdateRow(int row);
    void ShowRangeControls(BOOL range);
    // Reads one bound edit; FALSE (with the feedback given) when it holds no number.
    BOOL ReadBound(int editId, const CString& lastText, double& value);
    void RefuseEdit(int editId);

    std::vector<int>* Checks(int listId);
    const std::vector<int>* Checks(int listId) const;

    CDataFilter* m_itemFilter = nullptr;
    const CDataTable* m_table = nullptr;
    CDataFilter m_working;
    CCondIndexList m_rows;
    int m_currentRow = 0;
    CString m_lowerText;
    CString m_upperText;
    std::vector<int> m_conditionChecks;
    std::vector<int> m_categoryChecks;
    int m_beeps = 0;
};
