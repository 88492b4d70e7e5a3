// The Qt view of the depth-axis page: range, pitches, scaling with the graph length, and
// the borehole water level.
#pragma once

#include "document/CDepthAxisPage.h"
#include "platform/qt/CModelPageView.h"

class CDepthAxisPageView : public CModelPageView {
    Q_OBJECT
public:
    CDepthAxisPageView(CDepthAxisPage& page, QWidget* parent = nullptr);
};
