// The Qt view of the contour page: the check boxes, the number of lines (its loss of
// focus goes to the page), the level edits in two columns, the class key with its
// symbol preview.
#pragma once

#include "nets/CContourPage.h"
#include "platform/qt/CModelPageView.h"

class CContourPageView : public CModelPageView {
    Q_OBJECT
public:
    CContourPageView(CContourPage& page, QWidget* parent = nullptr);

    // The preview frame (control 1139).
    QWidget* Preview() const { return m_preview; }

private:
    QWidget* m_preview = nullptr;
};
