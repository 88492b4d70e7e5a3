// The Qt view of the background page of a text item's sheet: the frame line group and
// the fill group with their attribute combos (the frame width combo stays hidden).
#pragma once

#include "document/DocItemTextBgPage.h"
#include "platform/qt/CModelPageView.h"

class DocItemTextBgPageView : public CModelPageView {
    Q_OBJECT
public:
    DocItemTextBgPageView(DocItemTextBgPage& page, QWidget* parent = nullptr);
};
