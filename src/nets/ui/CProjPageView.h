// The Qt view of the projection page: the hemisphere and projection groups.
#pragma once

#include "nets/CProjPage.h"
#include "platform/qt/CModelPageView.h"

class CProjPageView : public CModelPageView {
    Q_OBJECT
public:
    CProjPageView(CProjPage& page, QWidget* parent = nullptr);
};
