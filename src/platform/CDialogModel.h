// Base of every dialog and property-page model: fields, data exchange and handlers,
// without a window. A view (Qt) or a script (tests) shows the control store and calls
// the handlers; DoModal goes through the UI services.
#pragma once

#include "platform/CControlStore.h"
#include "platform/CDataExchange.h"
#include "platform/CString.h"
#include "platform/UiServices.h"
#include "platform/types.h"

// Notification codes passed to OnNotify.
#ifndef BN_CLICKED
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#endif

class CDialogModel {
public:
    explicit CDialogModel(UINT idd = 0, CDialogModel* parent = nullptr);
    virtual ~CDialogModel() = default;
    CDialogModel(const CDialogModel&) = delete;
    CDialogModel& operator=(const CDialogModel&) = delete;

    UINT GetDialogId() const { return m_idd; }
    CDialogModel* GetParent() const { return m_parent; }
    void SetParent(CDialogModel* parent) { m_parent = parent; }

    // The dialog's caption; empty keeps the view's own.
    const CString& GetWindowText() const { return m_caption; }
    void SetWindowText(const char* caption) { m_caption = caption; }

    // Runs the dialog through the UI services; returns the EndDialog result.
    virtual int DoModal();

    // Default: loads the fields into the controls. Returns TRUE.
    virtual BOOL OnInitDialog();
    // Default: UpdateData(TRUE), and EndDialog(IDOK) only when that succeeded.
    virtual void OnOK();
    // Default: EndDialog(IDCANCEL).
    virtual void OnCancel();
    // A button press. Default: IDOK to OnOK, IDCANCEL to OnCancel. Returns FALSE for
    // ids the model does not handle.
    virtual BOOL OnCommand(int controlId);
    // Edit and list notifications (EN_CHANGE, CBN_SELCHANGE, LBN_DBLCLK, ...).
    virtual BOOL OnNotify(int controlId, int code) { return FALSE; }

    // Fields to controls (save FALSE) or controls to fields with checks (save TRUE).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX) {}

    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    int GetResult() const { return m_result; }
    // Called by the services before OnInitDialog.
    void BeginModal();

    CControlStore& Controls() { return m_controls; }
    const CControlStore& Controls() const { return m_controls; }

    // The control that should have the focus (a failed exchange puts it there).
    int GetFocusControl() const { return m_focus; }
    // Counts focus requests, so a view sees a second request for the same control.
    int GetFocusRequests() const { return m_focusRequests; }
    void GotoDlgCtrl(int id) { m_focus = id; ++m_focusRequests; }

    // The Windows-style control calls, on the store.
    void SetDlgItemText(int id, const char* text) { m_controls.SetText(id, text); }
    CString GetDlgItemText(int id) const { return m_controls.GetText(id); }
    void SetDlgItemInt(int id, int value);
    // Reads an integer; *ok (if given) tells whether the text was one.
    int GetDlgItemInt(int id, BOOL* ok = nullptr) const;
    void CheckDlgButton(int id, int check) { m_controls.SetCheck(id, check); }
    int IsDlgButtonChecked(int id) const { return m_controls.GetCheck(id); }
    void CheckRadioButton(int firstId, int lastId, int checkId);
    void EnableDlgItem(int id, BOOL enable = TRUE) { m_controls.Enable(id, enable); }
    void ShowDlgItem(int id, BOOL show = TRUE) { m_controls.Show(id, show); }

    // A button press, as a view or a test script sends it.
    BOOL PressButton(int id) { return OnCommand(id); }

protected:
    UINT m_idd;
    CDialogModel* m_parent;
    CString m_caption;
    CControlStore m_controls;

private:
    bool m_ended = false;
    int m_result = 0;
    int m_focus = 0;
    int m_focusRequests = 0;
};
