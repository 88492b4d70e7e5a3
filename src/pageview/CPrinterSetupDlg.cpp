/*
 * The dialog keeps m_printer and m_paper as the indexes that the data exchange binds to the two
 * lists, plus m_papersOf, the printer whose papers the paper list currently holds. OnInitDialog
 * fills the printer list and the papers of m_printer, runs the base initialisation, then shows the
 * size. On a change of printer, the paper shown so far is read before the list is refilled, so the
 * same paper can be chosen again in the new list. Every change of printer, paper or orientation
 * ends in ShowPaperSize, which reads the controls rather than the fields.
 */
#include "pageview/CPrinterSetupDlg.h"

namespace {

// 0.1 mm as millimetres, the tenth only where there is one.
CString Millimetres(int tenths)
{
    // Examples: 2970 gives "297" and 2159 gives "215.9".
    CString text;
    if (tenths % 10 == 0)
        text.Format("%d", tenths / 10);
    else
        text.Format("%d.%d", tenths / 10, tenths % 10);
    return text;
}

} // namespace

CPrinterSetupDlg::CPrinterSetupDlg(CDialogModel* parent) : CDialogModel(IDD_PRINTER_SETUP, parent)
{
    SetWindowText(kCaption);
    m_controls.Declare(IDC_PRINTSETUP_PRINTER, ControlKind::DropList, "ﾌﾟﾘﾝﾀ名(&N):");
    m_controls.Declare(IDC_PRINTSETUP_PAPER, ControlKind::DropList, "ｻｲｽﾞ(&Z):");
    m_controls.Declare(IDC_PRINTSETUP_PAPER_SIZE, ControlKind::Static);
    m_controls.DeclareRadioGroup({IDC_PRINTSETUP_PORTRAIT, IDC_PRINTSETUP_LANDSCAPE}, {"縦(&O)", "横(&A)"});
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
    m_controls.Declare(IDCANCEL, ControlKind::Button, "ｷｬﾝｾﾙ");
}

int CPrinterSetupDlg::FindPaper(const std::vector<Paper>& papers, const Paper& paper)
{
    // A name match wins even when the sizes differ; an empty name is matched only by size.
    if (!paper.name.IsEmpty())
        for (size_t i = 0; i < papers.size(); ++i)
            if (papers[i].name == paper.name)
                return int(i);
    for (size_t i = 0; i < papers.size(); ++i)
        if (papers[i].width == paper.width && papers[i].length == paper.length)
            return int(i);
    return -1;
}

const CPrinterSetupDlg::Printer* CPrinterSetupDlg::GetChosenPrinter() const
{
    // Both indexes are checked against the lists because a list with no selection gives -1.
    return m_printer >= 0 && m_printer < int(m_printers.size()) ? &m_printers[size_t(m_printer)] : nullptr;
}

const CPrinterSetupDlg::Paper* CPrinterSetupDlg::GetChosenPaper() const
{
    const Printer* printer = GetChosenPrinter();
    return printer && m_paper >= 0 && m_paper < int(printer->papers.size()) ? &printer->papers[size_t(m_paper)]
                                                                            : nullptr;
}

BOOL CPrinterSetupDlg::OnInitDialog()
{
    m_controls.ResetContent(IDC_PRINTSETUP_PRINTER);
    for (const Printer& printer : m_printers)
        m_controls.AddString(IDC_PRINTSETUP_PRINTER, printer.name.c_str());
    // Filling before the base initialisation leaves the lists populated when it runs; the size is
    // shown only after it.
    FillPapers(m_printer);
    CDialogModel::OnInitDialog();
    ShowPaperSize();
    return TRUE;
}

void CPrinterSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBIndex(pDX, IDC_PRINTSETUP_PRINTER, m_printer);
    DDX_CBIndex(pDX, IDC_PRINTSETUP_PAPER, m_paper);
    DDX_Radio(pDX, IDC_PRINTSETUP_PORTRAIT, m_orientation);
}

BOOL CPrinterSetupDlg::OnCommand(int controlId)
{
    // Only the two orientation buttons are handled here; every other command goes to the base
    // class.
    if (controlId == IDC_PRINTSETUP_PORTRAIT || controlId == IDC_PRINTSETUP_LANDSCAPE) {
        ShowPaperSize();
        return TRUE;
    }
    return CDialogModel::OnCommand(controlId);
}

BOOL CPrinterSetupDlg::OnNotify(int controlId, int code)
{
    // Only selection changes matter here; any other notification returns FALSE.
    if (code != CBN_SELCHANGE)
        return FALSE;
    if (controlId == IDC_PRINTSETUP_PRINTER) {
        const int shown = m_controls.GetCurSel(IDC_PRINTSETUP_PRINTER);
        // A selection outside the printer list is consumed and changes nothing.
        if (shown < 0 || shown >= int(m_printers.size()))
            return TRUE;
        // The paper the list showed so far, else the printer's first.
        const Paper* shownPaper = ShownPaper();
        const std::vector<Paper>& papers = m_printers[size_t(shown)].papers;
        // Example: a paper listed under another name but with the same 2100 x 2970 is still found
        // by its size.
        int choice = shownPaper ? FindPaper(papers, *shownPaper) : -1;
        if (choice < 0 && !papers.empty())
            choice = 0;
        // ShownPaper had to be read before this, because FillPapers clears the list and points
        // m_papersOf at the new printer.
        FillPapers(shown);
        // The choice stays -1, leaving no selection, only when the new printer has no papers.
        m_controls.SetCurSel(IDC_PRINTSETUP_PAPER, choice);
        ShowPaperSize();
        return TRUE;
    }
    if (controlId == IDC_PRINTSETUP_PAPER) {
        ShowPaperSize();
        return TRUE;
    }
    return FALSE;
}

void CPrinterSetupDlg::FillPapers(int printer)
{
    m_controls.ResetContent(IDC_PRINTSETUP_PAPER);
    // m_papersOf is set even for an invalid printer, so ShownPaper then returns null instead of
    // indexing a wrong list.
    m_papersOf = printer;
    if (printer < 0 || printer >= int(m_printers.size()))
        return;
    for (const Paper& paper : m_printers[size_t(printer)].papers)
        m_controls.AddString(IDC_PRINTSETUP_PAPER, paper.name.c_str());
}

const CPrinterSetupDlg::Paper* CPrinterSetupDlg::ShownPaper() const
{
    if (m_papersOf < 0 || m_papersOf >= int(m_printers.size()))
        return nullptr;
    const std::vector<Paper>& papers = m_printers[size_t(m_papersOf)].papers;
    // The list's current selection is read, not m_paper, so the result follows the controls
    // between data exchanges.
    const int paper = m_controls.GetCurSel(IDC_PRINTSETUP_PAPER);
    return paper >= 0 && paper < int(papers.size()) ? &papers[size_t(paper)] : nullptr;
}

void CPrinterSetupDlg::ShowPaperSize()
{
    CString text;
    if (const Paper* p = ShownPaper()) {
        // Landscape swaps the sides: a paper of 2100 x 2970 shows as "297 x 210 mm".
        const bool landscape = m_controls.GetCheck(IDC_PRINTSETUP_LANDSCAPE) == BST_CHECKED;
        const int width = landscape ? p->length : p->width;
        const int height = landscape ? p->width : p->length;
        text = Millimetres(width) + " x " + Millimetres(height) + " mm";
    }
    // Without a paper the text is empty, which clears the size label.
    m_controls.SetText(IDC_PRINTSETUP_PAPER_SIZE, text.c_str());
}
