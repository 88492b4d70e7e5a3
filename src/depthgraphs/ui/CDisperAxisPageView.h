// The Qt view of the dip-direction axis page of the AVTD and dispersion sheets: the fixed
// range, the data range and the three pitches, digits only.
#pragma once

#include "depthgraphs/CDisperAxisPage.h"
#include "platform/qt/CModelPageView.h"

class CDisperAxisPageView : public CModelPageView {
    Q_OBJECT
public:
    CDisperAxisPageView(CDisperAxisPage& page, QWidget* parent = nullptr);
};
