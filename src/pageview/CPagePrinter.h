// The pages of an analysis document on a printer: what a printed sheet holds (the
// page's items drawn from the paper's corner at 100 %, in colour or black) and the
// page-number footer. The Qt page view runs the print job and hands each sheet here.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CDC;
class CDrawContext;
class CTavixDocPage;
class CTavixDocument;
struct CPrintInfo;

class CPagePrinter {
public:
    static constexpr const char* kFormatWithCount = "( %u / %u )";
    static constexpr const char* kFormatPageOnly = "( %u )";

    explicit CPagePrinter(CTavixDocument* document) : m_document(document) {}

    // The job covers the document's pages; with a current page the preview opens on it.
    void OnPreparePrinting(CPrintInfo& info, const CTavixDocPage* current) const;
    // Sheet info.curPage: every item of that page in page order, then the footer. A page
    // number the document does not have leaves the sheet empty.
    void OnPrint(CDC* dc, const CPrintInfo& info) const;
    // The page-number footer when the document prints page numbers. Nothing is drawn
    // for a page outside 1 .. count, a format or position the document cannot have, or
    // a font that cannot be made.
    void DrawPageFooter(CDC* dc, CDrawContext* context, UINT page, UINT count) const;

    // "( 2 / 3 )" or "( 2 )" by the document's format; empty for a page outside
    // 1 .. count or a format index other than 0 and 1.
    CString GetFooterText(UINT page, UINT count) const;
    // The footer's rectangle in page units for a text of the given height: between the
    // side margins, its top the footer height above the paper's bottom edge.
    RECT GetFooterRect(int textHeight) const;

private:
    CTavixDocument* m_document; // not owned
};
