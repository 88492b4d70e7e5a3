// The template selection dialog. In selection mode it asks which template a new table
// is made from; in standard-template mode it marks the standard template and opens the
// template editor. In both modes button 1002 sets or clears the standard template; its
// row is the checked one (only the program sets checks).
//
// The caller sets m_list, m_mode and m_defaultIndex (and m_selectedIndex), runs DoModal
// and on IDOK takes m_selectedIndex (-1 when the list is empty) and m_defaultIndex
// (CTemplateList::kNoDefault for none).
#pragma once

#include "DataResources.h"
#include "platform/CDialogModel.h"

class CTemplateList;

class CTemplateSelectDlg : public CDialogModel {
public:
    explicit CTemplateSelectDlg(CDialogModel* parent = nullptr);

    CTemplateList* m_list = nullptr;   // not owned
    int m_mode = 0;                     // CTemplateList::kSelectMode or kStandardMode
    int m_defaultIndex;                 // in and out
    int m_selectedIndex = 0;            // in and out

    // Whether the row shows the check mark of the standard template.
    BOOL IsRowChecked(int row) const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(int controlId) override;
    BOOL OnNotify(int controlId, int code) override;

    void FillList();
    void OnSelChange();
    void OnSetDefault();
    void OnEditTemplate();
};
