// The Qt view of the depth graphs' display page: the five check boxes and the three font
// buttons.
#pragma once

#include "depthgraphs/CAcmWidthDispPage.h"
#include "platform/qt/CModelPageView.h"

class CAcmWidthDispPageView : public CModelPageView {
    Q_OBJECT
public:
    CAcmWidthDispPageView(CAcmWidthDispPage& page, QWidget* parent = nullptr);
};
