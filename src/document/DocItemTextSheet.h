// The property sheet of a text item: the text page, then the background page.
#pragma once

#include "document/DocItemTextBgPage.h"
#include "document/DocItemTextPage.h"
#include "platform/CPropertySheetModel.h"

class CDocItemText;

class DocItemTextSheet : public CPropertySheetModel {
public:
    explicit DocItemTextSheet(const char* caption, CDialogModel* parent = nullptr, int selectPage = 0);

    void LoadFrom(const CDocItemText& item);
    // An alignment left unselected (-1) keeps the item's.
    void StoreTo(CDocItemText& item) const;

    DocItemTextPage& TextPage() { return m_textPage; }
    DocItemTextBgPage& BgPage() { return m_bgPage; }

private:
    DocItemTextPage m_textPage;
    DocItemTextBgPage m_bgPage;
};
