// The Qt view of the gauge page: the style list and one group per gauge.
#pragma once

#include "nets/CGaugePage.h"
#include "platform/qt/CModelPageView.h"

class CGaugePageView : public CModelPageView {
    Q_OBJECT
public:
    CGaugePageView(CGaugePage& page, QWidget* parent = nullptr);
};
