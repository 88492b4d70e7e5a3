// The property sheet of the count diagram ("ｶｳﾝﾄﾀﾞｲｱｸﾞﾗﾑのﾌﾟﾛﾊﾟﾃｨ"): the net pages, the
// display page and the count and contour pages, which work on the sheet's copy of the
// diagram's counting grid. The diagram fills the pages and the grid before it runs the
// sheet and takes them back after OK.
#pragma once

#include "nets/CAnaSelcPage.h"
#include "nets/CCntDispPage.h"
#include "nets/CContourPage.h"
#include "nets/CCountGrid.h"
#include "nets/CCountPage.h"
#include "nets/CDlinePage.h"
#include "nets/CGCircPage.h"
#include "nets/CGCircSelcPage.h"
#include "nets/CGaugePage.h"
#include "nets/CProjPage.h"
#include "nets/CSGraphPage.h"
#include "platform/CPropertySheetModel.h"

class CCountSheet : public CPropertySheetModel {
public:
    static constexpr const char* kCaption = "ｶｳﾝﾄﾀﾞｲｱｸﾞﾗﾑのﾌﾟﾛﾊﾟﾃｨ";

    explicit CCountSheet(const char* caption = kCaption, CDialogModel* parent = nullptr, int selectPage = 0);

    CCountPage m_countPage;
    CContourPage m_contourPage;
    CProjPage m_projPage;
    CGCircPage m_gcircPage;
    CGCircSelcPage m_selcPage;
    CAnaSelcPage m_anaPage;
    CSGraphPage m_graphPage;
    CGaugePage m_gaugePage;
    CDlinePage m_dlinePage;
    CCntDispPage m_dispPage;
    // The working copy of the diagram's counting grid.
    CCountGrid m_grid;
};
