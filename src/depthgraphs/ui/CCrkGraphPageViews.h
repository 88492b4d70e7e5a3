// The Qt views of the crack frequency and crack density graph pages (and of their reduced
// forms on the rock-mass sheet, which lack the direction and the grout check box).
#pragma once

#include "depthgraphs/CCrkDensityGraphPage.h"
#include "depthgraphs/CCrkFreqGraphPage.h"
#include "platform/qt/CModelPageView.h"

// The direction, the collection interval and start depth with the depth range, a row of
// pattern, colour and background per bar (the grout row headed by the grout check box),
// and the number font button.
class CCrkFreqGraphPageView : public CModelPageView {
    Q_OBJECT
public:
    CCrkFreqGraphPageView(CCrkFreqGraphPage& page, QWidget* parent = nullptr);
};

// The direction, the open-crack line's style and colour, the marker colour, the number
// font button and the grout check box.
class CCrkDensityGraphPageView : public CModelPageView {
    Q_OBJECT
public:
    CCrkDensityGraphPageView(CCrkDensityGraphPage& page, QWidget* parent = nullptr);
};
