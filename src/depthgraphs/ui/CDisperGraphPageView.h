// The Qt view of the dispersion diagram's graph page: the direction, the symbol colour of
// each dip class and the symbol size.
#pragma once

#include "depthgraphs/CDisperGraphPage.h"
#include "platform/qt/CModelPageView.h"

class CDisperGraphPageView : public CModelPageView {
    Q_OBJECT
public:
    CDisperGraphPageView(CDisperGraphPage& page, QWidget* parent = nullptr);
};
