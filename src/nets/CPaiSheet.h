// The property sheet of the pole diagram ("πﾀﾞｲｱｸﾞﾗﾑのﾌﾟﾛﾊﾟﾃｨ"). The diagram fills the
// pages before it runs the sheet and applies them after OK.
#pragma once

#include "nets/CAnaSelcPage.h"
#include "nets/CDlinePage.h"
#include "nets/CGCircPage.h"
#include "nets/CGCircSelcPage.h"
#include "nets/CGaugePage.h"
#include "nets/CPaiDispPage.h"
#include "nets/CProjPage.h"
#include "nets/CSGraphPage.h"
#include "platform/CPropertySheetModel.h"

class CPaiSheet : public CPropertySheetModel {
public:
    static constexpr const char* kCaption = "πﾀﾞｲｱｸﾞﾗﾑのﾌﾟﾛﾊﾟﾃｨ";

    explicit CPaiSheet(const char* caption = kCaption, CDialogModel* parent = nullptr, int selectPage = 0);

    CSGraphPage m_graphPage;
    CDlinePage m_dlinePage;
    CPaiDispPage m_dispPage;
    CGaugePage m_gaugePage;
    CProjPage m_projPage;
    CGCircPage m_gcircPage;
    CGCircSelcPage m_selcPage;
    CAnaSelcPage m_anaPage;
};
