// "ﾃﾞｰﾀﾘｽﾄ印刷設定": what the head of the data list shows (file name, title, comment),
// the paper's form name, and "ﾍﾟｰｼﾞ設定", the page setup of all data documents.
#pragma once

#include "document/PrinterPage.h"
#include "platform/CDialogModel.h"

#include "PrintResources.h"

#include <functional>

class CPageSetupRec;

class CDataPrintSetDlg : public CDialogModel {
public:
    static constexpr const char* kCaption = "ﾃﾞｰﾀﾘｽﾄ印刷設定";
    static constexpr const char* kPaperText = "A4 : 210 × 290 mm";

    explicit CDataPrintSetDlg(CDialogModel* parent = nullptr);

    // The paper text shows the page setup's form name when it has a printer.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // 1156: OnPageSetup.
    BOOL OnCommand(int controlId) override;
    // Runs the page setup (paper, margins and printer of every data document). The
    // paper text is not refreshed.
    void OnPageSetup();

    int m_printFileName = TRUE;
    int m_printTitle = TRUE;
    int m_printComment = TRUE;
    PrinterPageSetup* m_pageSetup = nullptr;   // not owned
    CPageSetupRec* m_printerRecord = nullptr;  // not owned
    // The page setup dialog itself, run by the window that owns the page setup.
    std::function<BOOL()> m_runPageSetup;
};
