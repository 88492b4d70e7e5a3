// The property sheet of the great-circle diagram ("大円のﾌﾟﾛﾊﾟﾃｨ"). The diagram fills
// the pages before it runs the sheet and applies them after OK.
#pragma once

#include "nets/CAnaSelcPage.h"
#include "nets/CDlinePage.h"
#include "nets/CGCircPage.h"
#include "nets/CGCircSelcPage.h"
#include "nets/CGaugePage.h"
#include "nets/CGcDispPage.h"
#include "nets/CProjPage.h"
#include "nets/CSGraphPage.h"
#include "platform/CPropertySheetModel.h"

class CGCircSheet : public CPropertySheetModel {
public:
    static constexpr const char* kCaption = "大円のﾌﾟﾛﾊﾟﾃｨ";

    explicit CGCircSheet(const char* caption = kCaption, CDialogModel* parent = nullptr, int selectPage = 0);

    CSGraphPage m_graphPage;
    CDlinePage m_dlinePage;
    CGcDispPage m_dispPage;
    CGaugePage m_gaugePage;
    CProjPage m_projPage;
    CGCircPage m_gcircPage;
    CGCircSelcPage m_selcPage;
    CAnaSelcPage m_anaPage;
};
