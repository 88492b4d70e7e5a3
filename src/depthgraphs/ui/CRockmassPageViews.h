// The Qt views of the rock-mass chart's own pages: the graph page (direction, grout,
// which member graphs are drawn) and the display page (depth title, filter box, legend,
// legend title and the three fonts).
#pragma once

#include "depthgraphs/CRockmassDispPage.h"
#include "depthgraphs/CRockmassGraphPage.h"
#include "platform/qt/CModelPageView.h"

class CRockmassGraphPageView : public CModelPageView {
    Q_OBJECT
public:
    CRockmassGraphPageView(CRockmassGraphPage& page, QWidget* parent = nullptr);
};

class CRockmassDispPageView : public CModelPageView {
    Q_OBJECT
public:
    CRockmassDispPageView(CRockmassDispPage& page, QWidget* parent = nullptr);
};
