/*
 * Shows the projection page as two radio groups, hemisphere (upper, lower) and projection (Wulff,
 * Schmidt), with each radio bound to its control id.
 */
#include "nets/ui/CProjPageView.h"

#include "NetsResources.h"
#include "nets/ui/NetPageLayout.h"

#include <QGroupBox>
#include <QVBoxLayout>

CProjPageView::CProjPageView(CProjPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NetPageLayout::AddRadioGroup(*this, "半球", {IDC_PROJ_UPPER, IDC_PROJ_LOWER}));
    layout->addWidget(NetPageLayout::AddRadioGroup(*this, "投影法", {IDC_PROJ_WULFF, IDC_PROJ_SCHMIDT}));
    layout->addStretch();
    Binder().Pull();
}
