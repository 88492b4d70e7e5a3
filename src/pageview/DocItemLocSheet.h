// "位置／ｻｲｽﾞ": the location sheet of a page item, one DocItemLocPage, without an Apply
// button.
#pragma once

#include "pageview/DocItemLocPage.h"
#include "platform/CPropertySheetModel.h"

class DocItemLocSheet : public CPropertySheetModel {
public:
    explicit DocItemLocSheet(const char* caption, CDialogModel* parent = nullptr, int selectPage = 0);

    DocItemLocPage& LocPage() { return m_page; }

private:
    DocItemLocPage m_page;
};
