// The About box (dialog 100): the program's version text in static control 1185.
#pragma once

#include "platform/CDialogModel.h"

class CAboutDlg : public CDialogModel {
public:
    CAboutDlg();
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_version;
};
