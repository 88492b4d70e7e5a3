/*
 * Carries confirmed print dialogs into the document and its page setup. OnDocPrintSettings fills
 * CDocPrintSetDlg from the document and writes it back on OK. It compares a snapshot of the
 * page-number and colour settings, and of the page-number font, with the stored result, so only a
 * real change marks the document modified and repaints. ApplyPageSetup and the two
 * ApplyPrinterSetup overloads write paper, margins and device mode into both the page setup and
 * the document. The printer path keeps the current paper unless its sides differ from the device
 * mode's, then turns it to the orientation.
 */
#include "pageview/CDocPrintCommands.h"

#include "document/CFontAttr.h"
#include "document/CPageSetupRec.h"
#include "document/CTavixDocument.h"
#include "pageview/CDocPrintSetDlg.h"
#include "pageview/IDocCommandView.h"
#include "platform/CWnd.h"

#include <algorithm>
#include <cstring>

namespace {

// Fonts count as equal when point size, colours, background mode, visibility, weight, italic,
// underline, strike-out, character set and face name agree; the other LOGFONT fields are not
// compared.
bool SameFont(const CFontAttr& a, const CFontAttr& b)
{
    const LOGFONT& x = a.GetLogFont();
    const LOGFONT& y = b.GetLogFont();
    return a.GetPointSize() == b.GetPointSize() && a.GetColor() == b.GetColor() && a.GetBkColor() == b.GetBkColor()
           && a.GetBkMode() == b.GetBkMode() && a.IsVisible() == b.IsVisible() && x.lfWeight == y.lfWeight
           && x.lfItalic == y.lfItalic && x.lfUnderline == y.lfUnderline && x.lfStrikeOut == y.lfStrikeOut
           && x.lfCharSet == y.lfCharSet && a.GetFaceName() == b.GetFaceName();
}

// The defaulted == compares all five members, so any single change among them counts.
struct PrintSettings {
    BOOL printNumber;
    int format, offset, position, color;
    bool operator==(const PrintSettings&) const = default;
};

PrintSettings SettingsOf(const CTavixDocument& doc)
{
    return PrintSettings{doc.IsPrintPageNumber(), doc.GetPageNumberFormat(), doc.GetPageNumberOffset(),
                         doc.GetPageNumberPosition(), doc.GetPrintColor()};
}

} // namespace

BOOL CDocPrintCommands::OnDocPrintSettings()
{
    CTavixDocument* doc = m_view.GetCommandDocument();
    if (!doc)
        return FALSE;
    CWnd* wnd = m_view.GetCommandWnd();
    CDocPrintSetDlg dlg(wnd ? wnd->GetDialogOwner() : nullptr);
    dlg.LoadFromDocument(*doc);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Taken after OK but before StoreToDocument, so the comparison below sees only what the dialog
    // changed.
    const PrintSettings before = SettingsOf(*doc);
    // A copy rather than a reference: StoreToDocument assigns into the object GetPageNumberFont
    // returns, so a reference would then equal the new font.
    const CFontAttr font = doc->GetPageNumberFont();
    dlg.StoreToDocument(*doc);
    if (!(SettingsOf(*doc) == before) || !SameFont(font, doc->GetPageNumberFont())) {
        doc->SetModifiedFlag(TRUE);
        m_view.InvalidateView();
    }
    return TRUE;
}

BOOL CDocPrintCommands::ApplyPageSetup(CTavixDocument& document, SIZE paper, RECT margins)
{
    // The page setup takes the paper and margins even when the document already has them, so both
    // agree after the call; only a difference from the document's values marks it modified.
    PrinterPageSetup& setup = document.GetPageSetup();
    setup.paper = paper;
    setup.margins = margins;
    if (document.GetPaperSize() == paper && document.GetMargins() == margins)
        return FALSE;
    document.SetPaperSize(paper);
    document.SetMargins(margins);
    document.SetModifiedFlag(TRUE);
    return TRUE;
}

void CDocPrintCommands::MatchPaperToOrientation(PrinterPageSetup& setup)
{
    // dmOrientation 1 is portrait. Example: portrait with paper 29700 × 21000 swaps to 21000 ×
    // 29700. A square paper is never swapped because neither comparison holds.
    const bool portrait = setup.devMode.dmOrientation == 1;
    if ((portrait && setup.paper.cy < setup.paper.cx) || (!portrait && setup.paper.cx < setup.paper.cy))
        std::swap(setup.paper.cx, setup.paper.cy);
}

void CDocPrintCommands::ApplyPrinterSetup(PrinterPageSetup& setup, CPageSetupRec* record, const PrinterPageSetup& chosen)
{
    // Without a device mode from the dialog nothing changes, not even the printer record.
    if (!chosen.hasDevMode)
        return;
    setup.hasDevMode = true;
    setup.devMode = chosen.devMode;
    // The chosen paper in its portrait form (0.1 mm in the device mode).
    const LONG width = LONG(chosen.devMode.dmPaperWidth) * 10;
    const LONG length = LONG(chosen.devMode.dmPaperLength) * 10;
    // A zero width or length keeps the current paper. Sides are compared short against long, so a
    // paper of 29700 × 21000 matches a device mode of 2100 × 2970 (21000 and 29700 after × 10) and
    // is kept. Only a different size is replaced, stored portrait first.
    if (width > 0 && length > 0) {
        const LONG shortSide = std::min(setup.paper.cx, setup.paper.cy);
        const LONG longSide = std::max(setup.paper.cx, setup.paper.cy);
        if (shortSide != std::min(width, length) || longSide != std::max(width, length))
            setup.paper = SIZE{std::min(width, length), std::max(width, length)};
    }
    // This runs even when the paper was kept, so a new orientation alone still turns it.
    MatchPaperToOrientation(setup);
    // The record is copied from the setup's device mode only after that mode was taken over.
    if (record)
        record->CopyFromDevMode(&setup.devMode);
}

void CDocPrintCommands::ApplyPrinterSetup(CTavixDocument& document, const PrinterPageSetup& chosen)
{
    PrinterPageSetup& setup = document.GetPageSetup();
    // The page setup's paper is the document's.
    setup.paper = document.GetPaperSize();
    ApplyPrinterSetup(setup, &document.GetPrinterRecord(), chosen);
    document.SetPaperSize(setup.paper);
    // Unlike ApplyPageSetup, this marks the document modified without comparing anything.
    document.SetModifiedFlag(TRUE);
}
