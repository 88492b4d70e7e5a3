// The Qt view of the count diagram's display page: a check box and a font button for
// each sub-item.
#pragma once

#include "nets/CCntDispPage.h"
#include "platform/qt/CModelPageView.h"

class CCntDispPageView : public CModelPageView {
    Q_OBJECT
public:
    CCntDispPageView(CCntDispPage& page, QWidget* parent = nullptr);
};
