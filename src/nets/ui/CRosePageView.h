// The Qt view of the rose page: the two check boxes, the grouping angle and display scale
// edits and the four colour choosers (a half rose shows one dip colour).
#pragma once

#include "nets/CRosePage.h"
#include "platform/qt/CModelPageView.h"

class CRosePageView : public CModelPageView {
    Q_OBJECT
public:
    CRosePageView(CRosePage& page, QWidget* parent = nullptr);
};
