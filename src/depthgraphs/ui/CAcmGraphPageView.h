// The Qt views of the cumulative graphs' graph pages: the direction, the two curves'
// styles and colours, the grout and mark check boxes, the mark size and colour; the
// crack-count page adds the collection interval and start depth with the depth range.
#pragma once

#include "depthgraphs/CAcmCountGraphPage.h"
#include "depthgraphs/CAcmGraphPage.h"
#include "platform/qt/CModelPageView.h"

class QVBoxLayout;

class CAcmGraphPageView : public CModelPageView {
    Q_OBJECT
public:
    CAcmGraphPageView(CAcmGraphPage& page, QWidget* parent = nullptr);

protected:
    QVBoxLayout* m_layout;
};

class CAcmCountGraphPageView : public CAcmGraphPageView {
    Q_OBJECT
public:
    CAcmCountGraphPageView(CAcmCountGraphPage& page, QWidget* parent = nullptr);
};
