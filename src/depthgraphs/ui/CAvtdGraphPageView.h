// The Qt view of the AVTD diagram's graph page: the direction, the azimuth interval, the
// depth interval and start depth with the depth range, the basis and the way the cells
// are shown, the circle size and the number font button.
#pragma once

#include "depthgraphs/CAvtdGraphPage.h"
#include "platform/qt/CModelPageView.h"

class CAvtdGraphPageView : public CModelPageView {
    Q_OBJECT
public:
    CAvtdGraphPageView(CAvtdGraphPage& page, QWidget* parent = nullptr);
};
