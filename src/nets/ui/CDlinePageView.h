// The Qt view of the reference direction page.
#pragma once

#include "nets/CDlinePage.h"
#include "platform/qt/CModelPageView.h"

class CDlinePageView : public CModelPageView {
    Q_OBJECT
public:
    CDlinePageView(CDlinePage& page, QWidget* parent = nullptr);
};
