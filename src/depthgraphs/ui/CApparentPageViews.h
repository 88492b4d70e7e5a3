// The Qt views of the apparent-dip diagram's graph and display pages.
#pragma once

#include "depthgraphs/CApparentDispPage.h"
#include "depthgraphs/CApparentGraphPage.h"
#include "platform/qt/CModelPageView.h"

// Direction, azimuth, inclination with its range and its notation group, spacing and
// width, the second section and the section-kind group.
class CApparentGraphPageView : public CModelPageView {
    Q_OBJECT
public:
    CApparentGraphPageView(CApparentGraphPage& page, QWidget* parent = nullptr);
};

// The five check boxes, each with its font button.
class CApparentDispPageView : public CModelPageView {
    Q_OBJECT
public:
    CApparentDispPageView(CApparentDispPage& page, QWidget* parent = nullptr);
};
