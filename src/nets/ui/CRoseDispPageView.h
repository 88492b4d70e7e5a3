// The Qt view of the rose diagram's display page: a check box and a font button for the
// filter caption, the information box and the frequency table.
#pragma once

#include "nets/CRoseDispPage.h"
#include "platform/qt/CModelPageView.h"

class CRoseDispPageView : public CModelPageView {
    Q_OBJECT
public:
    CRoseDispPageView(CRoseDispPage& page, QWidget* parent = nullptr);
};
