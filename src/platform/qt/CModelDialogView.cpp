#include "platform/qt/CModelDialogView.h"

#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

CModelDialogView::CModelDialogView(CDialogModel& model, QWidget* parent)
    : QDialog(parent), m_model(model), m_binder(new CControlBinder(model, this, [this] { AfterHandler(); }))
{
    if (!model.GetWindowText().IsEmpty())
        setWindowTitle(ToQString(model.GetWindowText().str()));
}

QDialogButtonBox* CModelDialogView::CreateOkCancel()
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setObjectName(QStringLiteral("control%1").arg(IDOK));
    cancel->setObjectName(QStringLiteral("control%1").arg(IDCANCEL));
    // accepted/rejected lead to accept()/reject(), which ask the model.
    connect(buttons, &QDialogButtonBox::accepted, this, &CModelDialogView::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CModelDialogView::reject);
    return buttons;
}

void CModelDialogView::BuildGenericLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_binder->BuildGenericForm(form, this);
    layout->addWidget(CreateOkCancel());
    if (windowTitle().isEmpty())
        setWindowTitle(QString::number(m_model.GetDialogId()));
}

void CModelDialogView::accept()
{
    m_binder->Command(IDOK);
}

void CModelDialogView::reject()
{
    m_binder->Command(IDCANCEL);
}

void CModelDialogView::AfterHandler()
{
    if (m_model.IsEnded())
        done(m_model.GetResult());
}
