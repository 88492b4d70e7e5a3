// The prompt for a page file that exists already ("このﾌｧｲﾙは既に存在します。"): write
// over it, make it under a new name (asked in the save dialog; a name that exists is
// refused), skip this page, or stop the run. It ends only through OK; Esc and the close
// box do nothing. Its title is the export dialog's, by the file's extension.
#pragma once

#include "platform/CDialogModel.h"
#include "platform/CString.h"

#include "CadExportResources.h"

class CWnd;

class CFileExistsDlg : public CDialogModel {
public:
    enum { kOverwrite = 0, kRename = 1, kSkip = 2, kAbort = 3 };

    explicit CFileExistsDlg(CDialogModel* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    // The kind from the file name's extension (".p21" STEP, ".sfc" feature comment,
    // else DXF), the title by it; the full path is kept and the static shows the file's
    // name without its folder.
    BOOL OnInitDialog() override;
    // Overwrite: the file name becomes the full path again. New name: the save dialog on
    // the full path; a chosen name (with the kind's extension) where no file exists ends
    // the prompt with the file name set to it, anything else keeps the prompt open.
    // Skip and stop end it.
    void OnOK() override;
    // Nothing: the prompt must be answered.
    void OnCancel() override {}

    int m_answer = -1;       // 1193 .. 1196
    CString m_fileName;      // 1153: the path in, the file's name while open, the chosen path out
    CString m_fullPath;
    int m_kind = 0;
    // The window the save dialog belongs to (not owned).
    CWnd* m_view = nullptr;
};
