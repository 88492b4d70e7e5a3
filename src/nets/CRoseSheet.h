// The property sheet of the rose diagram ("ﾛｰｽﾞﾀﾞｲｱｸﾞﾗﾑのﾌﾟﾛﾊﾟﾃｨ"): graph basic settings,
// reference direction, display and rose pages (a gauge page is made but not shown). The
// diagram fills the pages before it runs the sheet and takes them back after OK.
#pragma once

#include "nets/CDlinePage.h"
#include "nets/CGaugePage.h"
#include "nets/CRoseDispPage.h"
#include "nets/CRosePage.h"
#include "nets/CSGraphPage.h"
#include "platform/CPropertySheetModel.h"

class CRoseSheet : public CPropertySheetModel {
public:
    static constexpr const char* kCaption = "ﾛｰｽﾞﾀﾞｲｱｸﾞﾗﾑのﾌﾟﾛﾊﾟﾃｨ";

    explicit CRoseSheet(const char* caption = kCaption, CDialogModel* parent = nullptr, int selectPage = 0);

    CRosePage m_rosePage;
    CSGraphPage m_graphPage;
    CGaugePage m_gaugePage;
    CDlinePage m_dlinePage;
    CRoseDispPage m_dispPage;
};
