// The data-set dialog ("不連続面ﾃﾞｰﾀ"): chooses the data sets one page item draws. The
// left list shows the registered data sets (the open data documents), the right one the
// references of the item's data link. Adding reads the data set's file again into the
// link's own copy; excluding and reloading act on the references. Every change is made
// on the reference list at once and is never undone by closing.
//
// The caller sets the reference list and runs DoModal: IDOK when at least one add,
// exclude or reload succeeded, IDCANCEL when closed without a change, IDABORT without a
// reference list. Escape does nothing; only "閉じる(&C)" closes.
#pragma once

#include "DataResources.h"
#include "platform/CDialogModel.h"

class CDataFileInfo;
class CDataSetList;
class CDataSetRefList;
class CDataTable;

class CDataSetDlg : public CDialogModel {
public:
    explicit CDataSetDlg(CDialogModel* parent = nullptr);

    // Not owned; must outlive the dialog.
    void SetRefList(CDataSetRefList* refs) { m_refs = refs; }
    // The registered data sets; without one the shell's list is taken at initialisation.
    void SetDataSetList(CDataSetList* list) { m_list = list; }
    BOOL IsChanged() const { return m_changed; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(int controlId) override;
    BOOL OnNotify(int controlId, int code) override;

    void OnAvailableSelChange();
    void OnRegisteredSelChange();
    void OnAddToGraph();
    void OnAddFile();
    void OnExclude();
    void OnReload();

    // The table's title, else the file name of the record's path.
    static CString GetDisplayName(const CDataTable* table, const CDataFileInfo* record);

private:
    void FillAvailable();
    void FillRegistered();
    int Ask(const char* text, const char* caption) const;

    CDataSetList* m_list = nullptr;
    BOOL m_changed = FALSE;
    CDataSetRefList* m_refs = nullptr;
};
