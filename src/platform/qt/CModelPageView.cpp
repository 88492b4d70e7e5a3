/*
 * A page widget that owns a binder for its page model and passes the binder's after-handler
 * callback on to whatever the sheet set with SetAfterHandler.
 */
#include "platform/qt/CModelPageView.h"

#include <QFormLayout>

CModelPageView::CModelPageView(CPropertyPageModel& page, QWidget* parent)
    : QWidget(parent), m_page(page), m_binder(new CControlBinder(page, this, [this] {
          if (m_after)
              m_after();
      }))
{
}

void CModelPageView::BuildGenericLayout()
{
    auto* form = new QFormLayout(this);
    m_binder->BuildGenericForm(form, this);
}
