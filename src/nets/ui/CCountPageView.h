// The Qt view of the count page: the count and display method groups and the check box.
#pragma once

#include "nets/CCountPage.h"
#include "platform/qt/CModelPageView.h"

class CCountPageView : public CModelPageView {
    Q_OBJECT
public:
    CCountPageView(CCountPage& page, QWidget* parent = nullptr);
};
