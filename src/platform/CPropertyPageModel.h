// A page of a property sheet: a dialog model that validates when it is left.
#pragma once

#include "platform/CDialogModel.h"

class CPropertySheetModel;

class CPropertyPageModel : public CDialogModel {
public:
    explicit CPropertyPageModel(UINT idd, const char* caption = nullptr);

    // The tab caption is the page's window text.
    CPropertySheetModel* GetSheet() const { return m_sheet; }

    // The page becomes active. Default: reloads the controls from the fields (not on
    // the first activation, which follows OnInitDialog). FALSE refuses.
    virtual BOOL OnSetActive();
    // The page is being left, or the sheet closed with OK or Apply. Default:
    // UpdateData(TRUE); FALSE keeps the page active.
    virtual BOOL OnKillActive();
    // OK or Apply on the sheet. Default: OnOK() and TRUE.
    virtual BOOL OnApply();
    // Cancel on the sheet; FALSE keeps it open. Default TRUE.
    virtual BOOL OnQueryCancel() { return TRUE; }
    // Cancel on the sheet, after OnQueryCancel. Default: OnCancel().
    virtual void OnReset() { OnCancel(); }

    // Pages end with their sheet: OK and Cancel do nothing by themselves.
    void OnOK() override {}
    void OnCancel() override {}

    void SetModified(BOOL changed = TRUE) { m_modified = changed; }
    BOOL IsModified() const { return m_modified; }
    // Whether OnInitDialog has run in the current DoModal of the sheet.
    bool IsInitialized() const { return m_initialized; }

private:
    friend class CPropertySheetModel;
    CPropertySheetModel* m_sheet = nullptr;
    bool m_initialized = false;
    bool m_firstSetActive = true;
    BOOL m_modified = FALSE;
};
