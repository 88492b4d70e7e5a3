// A property sheet: pages under tabs with OK, Cancel and Apply. The pages are not
// owned; they usually are members of the sheet's subclass or of its caller.
#pragma once

#include "platform/CDialogModel.h"
#include "platform/CPropertyPageModel.h"

#include <vector>

// The Apply button of a sheet.
#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#endif

class CPropertySheetModel : public CDialogModel {
public:
    explicit CPropertySheetModel(const char* caption = nullptr, CDialogModel* parent = nullptr, int selectPage = 0);

    void AddPage(CPropertyPageModel* page);
    void RemovePage(CPropertyPageModel* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPageModel* GetPage(int index) const;
    int GetPageIndex(const CPropertyPageModel* page) const;

    int GetActiveIndex() const { return m_active; }
    CPropertyPageModel* GetActivePage() const { return GetPage(m_active); }
    // Before DoModal: the page to start on. While running: leaves the active page
    // (which may refuse) and activates the other one. FALSE when refused.
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPageModel* page) { return SetActivePage(GetPageIndex(page)); }
    bool IsRunning() const { return m_running; }
    // PSH_NOAPPLYNOW: SetApplyButton(FALSE) before DoModal hides the Apply button.
    void SetApplyButton(BOOL show) { m_applyButton = show ? TRUE : FALSE; }
    BOOL HasApplyButton() const { return m_applyButton; }

    // Resets the pages and activates the start page.
    BOOL OnInitDialog() override;
    // Validates the active page, applies every initialized page, ends with IDOK.
    void OnOK() override;
    // Asks the active page, resets the initialized pages, ends with IDCANCEL.
    void OnCancel() override;
    // Validates the active page and applies the modified ones. FALSE when refused.
    BOOL Apply();
    // IDOK, IDCANCEL and ID_APPLY_NOW belong to the sheet; other ids go to the
    // active page.
    BOOL OnCommand(int controlId) override;

private:
    BOOL Activate(int index);

    std::vector<CPropertyPageModel*> m_pages;
    int m_active = 0;
    bool m_running = false;
    BOOL m_applyButton = TRUE;
};
