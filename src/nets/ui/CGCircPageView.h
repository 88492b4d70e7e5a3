// The Qt view of the in-net settings page.
#pragma once

#include "nets/CGCircPage.h"
#include "platform/qt/CModelPageView.h"

class CGCircPageView : public CModelPageView {
    Q_OBJECT
public:
    CGCircPageView(CGCircPage& page, QWidget* parent = nullptr);
};
