// The Qt view of the location page: the four millimetre edits and the anchor picture.
#pragma once

#include "pageview/DocItemLocPage.h"
#include "platform/qt/CModelPageView.h"

class DocItemLocPageView : public CModelPageView {
    Q_OBJECT
public:
    DocItemLocPageView(DocItemLocPage& page, QWidget* parent = nullptr);
};
