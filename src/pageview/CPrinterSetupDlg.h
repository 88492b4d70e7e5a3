// "ﾌﾟﾘﾝﾀの設定": the printer, its paper and the orientation; nothing is printed. The
// caller lists the printers and the papers each of them takes; the dialog shows the
// chosen paper's size as it lies, so that turning it shows at once.
#pragma once

#include "platform/CDialogModel.h"

#include "PrintResources.h"

#include <vector>

class CPrinterSetupDlg : public CDialogModel {
public:
    static constexpr const char* kCaption = "ﾌﾟﾘﾝﾀの設定";

    // A paper in its portrait form, 0.1 mm as a device mode holds it.
    struct Paper {
        CString name;
        short width = 0;
        short length = 0;
    };
    struct Printer {
        CString name;
        bool file = false; // the PDF output, no device
        std::vector<Paper> papers;
    };

    explicit CPrinterSetupDlg(CDialogModel* parent = nullptr);

    // Where the list has the paper: one of the same name, else one of the same width and
    // length (a printer may list a size under a name of its own); -1 for none.
    static int FindPaper(const std::vector<Paper>& papers, const Paper& paper);

    void SetPrinters(std::vector<Printer> printers) { m_printers = std::move(printers); }
    const std::vector<Printer>& GetPrinters() const { return m_printers; }
    // The chosen printer and paper; null while nothing valid is chosen.
    const Printer* GetChosenPrinter() const;
    const Paper* GetChosenPaper() const;
    bool IsLandscape() const { return m_orientation == 1; }

    // Fills the printer list and the chosen printer's papers.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The orientation buttons show the paper turned.
    BOOL OnCommand(int controlId) override;
    // Another printer brings its papers, the same paper chosen again where it has one;
    // another paper shows its size.
    BOOL OnNotify(int controlId, int code) override;

    int m_printer = -1;
    int m_paper = -1;
    // 0 portrait ("縦"), 1 landscape ("横").
    int m_orientation = 0;

private:
    void FillPapers(int printer);
    // The paper the paper list selects; null for none.
    const Paper* ShownPaper() const;
    // "210 x 297 mm" for the paper and orientation the controls show.
    void ShowPaperSize();

    std::vector<Printer> m_printers;
    int m_papersOf = -1; // the printer whose papers the paper list shows
};
