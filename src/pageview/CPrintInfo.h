// What the printing of a view knows about one print or preview job: the pages the
// document has, the range the user chose, the page being printed, and whether it is a
// preview or a direct print (no print dialog).
#pragma once

#include "platform/types.h"

struct CPrintInfo {
    // The document's pages (1-based). The view sets them before the print dialog.
    UINT minPage = 1;
    UINT maxPage = 0xFFFF;
    // The range the user chose; 0 and 0 for all pages.
    UINT fromPage = 0;
    UINT toPage = 0;
    // The page being printed; before the job, the page a preview opens on.
    UINT curPage = 1;
    BOOL preview = FALSE;
    BOOL direct = FALSE;

    // The first and last page the job prints: the chosen range within the document's
    // pages, all pages without a choice.
    UINT GetFirstPage() const { return fromPage >= minPage && fromPage <= maxPage ? fromPage : minPage; }
    UINT GetLastPage() const
    {
        const UINT last = toPage >= GetFirstPage() && toPage <= maxPage ? toPage : maxPage;
        return fromPage == 0 && toPage == 0 ? maxPage : last;
    }
};
