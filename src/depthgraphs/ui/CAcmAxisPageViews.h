// The Qt views of the cumulative graphs' value-axis pages: the aperture axis (range,
// pitches, scaling with the graph length) and the count axis (range and pitches).
#pragma once

#include "depthgraphs/CAcmCountAxisPage.h"
#include "depthgraphs/CAcmWidthAxisPage.h"
#include "platform/qt/CModelPageView.h"

class CAcmWidthAxisPageView : public CModelPageView {
    Q_OBJECT
public:
    CAcmWidthAxisPageView(CAcmWidthAxisPage& page, QWidget* parent = nullptr);
};

class CAcmCountAxisPageView : public CModelPageView {
    Q_OBJECT
public:
    CAcmCountAxisPageView(CAcmCountAxisPage& page, QWidget* parent = nullptr);
};
