// The template editor ("ﾃﾝﾌﾟﾚｰﾄ編集"): the title, the orientation notation, the name of
// the position column, and the category names and auxiliary attributes of the category
// columns of one template; saves over the template's .tvm file or under a new name in
// the template folder.
//
// The caller sets m_list, m_templateIndex and m_table (read with
// CTemplateList::LoadTemplateAt; the caller deletes it), runs DoModal and reads m_saved
// afterwards. A table without a depth or an orientation column ends the dialog with
// IDABORT. Enter commits and Escape cancels a running in-place edit of a category name;
// neither closes the dialog: "終了(&X)" does (asking to save a modified template).
#pragma once

#include "DataResources.h"
#include "common/CEditListBox.h"
#include "platform/CDialogModel.h"

#include <vector>

class CCategoryColumn;
class CDataColumn;
class CDataTable;
class COrientColumn;
class CTemplateList;

class CTemplateEditDlg : public CDialogModel {
public:
    explicit CTemplateEditDlg(CDialogModel* parent = nullptr);

    // Exchanged with the combo boxes 1170 and 1169; -1 for none.
    int m_positionIndex = -1;
    int m_orientIndex = -1;
    CString m_title;                    // edit 1151
    CEditListBox m_categoryList;        // 1160
    // Pixels the rows of both list boxes are taller than a list's default row.
    int m_rowPadding = 4;
    BOOL m_modified = FALSE;
    BOOL m_editingCategories = FALSE;
    CCategoryColumn* m_categoryColumn = nullptr;
    int m_maxCategories = 0;
    CDataColumn* m_depthColumn = nullptr;
    COrientColumn* m_orientColumn = nullptr;
    int m_initialPosition = -1;
    int m_initialOrient = -1;
    CTemplateList* m_list = nullptr;    // not owned
    int m_templateIndex = -1;
    BOOL m_saved = FALSE;
    CDataTable* m_table = nullptr;      // not owned

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter: finishes a running in-place edit; never closes.
    void OnOK() override;
    // Escape: cancels a running in-place edit; never closes.
    void OnCancel() override;
    BOOL OnCommand(int controlId) override;
    BOOL OnNotify(int controlId, int code) override;

    // The table column shown in row of the column list, nullptr when none.
    CDataColumn* ColumnOfRow(int row) const;

    void OnColumnSelChange();
    void OnCategorySelChange();
    void OnChangeCategory();
    void OnAddCategory();
    void OnInsertCategory();
    void OnDeleteCategory();
    void OnAuxAttrChange();
    void OnNotationChange();
    void OnPositionChange();
    // TRUE when the template file was written.
    BOOL SaveOver();
    BOOL SaveAs();
    void OnClose();

private:
    void FillColumnList();
    void FillCategoryList();
    void EnableCategoryControls(BOOL enable);
    void UpdateCategoryButtons();
    void CancelEdit();
    void Renumber();
    void SetModified();
    void UpdateSaveButton();
    void UpdateCaption();
    // Takes the dialog values; FALSE when the exchange failed.
    BOOL TakeValues();

    std::vector<int> m_columnRows;      // column index of each row of 1175
};
