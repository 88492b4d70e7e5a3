// The Qt view of the graph basic settings page.
#pragma once

#include "nets/CSGraphPage.h"
#include "platform/qt/CModelPageView.h"

class CSGraphPageView : public CModelPageView {
    Q_OBJECT
public:
    CSGraphPageView(CSGraphPage& page, QWidget* parent = nullptr);
};
