/*
 * Lays out a page-list dialog: the list bound under IDC_PAGE_LIST on the left and, to its right,
 * one button per given id in the order given, pushed up by a stretch. The model supplies the title
 * and labels, and the binder pulls its values only after every widget is bound.
 */
#include "pageview/ui/PageListLayout.h"

#include "DocumentResources.h"
#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void BuildPageListLayout(CModelDialogView& view, std::initializer_list<int> buttonIds)
{
    CDialogModel& dlg = view.Model();
    view.setWindowTitle(ToQString(dlg.GetWindowText().str()));
    auto* list = new QListWidget(&view);
    list->setObjectName(QStringLiteral("control%1").arg(IDC_PAGE_LIST));
    view.Binder().Bind(IDC_PAGE_LIST, list);

    auto* buttons = new QVBoxLayout;
    for (int id : buttonIds) {
        const ControlState* c = dlg.Controls().Find(id);
        auto* button = new QPushButton(ToQString(c ? c->label.str() : std::string()), &view);
        button->setObjectName(QStringLiteral("control%1").arg(id));
        // Only the IDOK button becomes the default, so Enter presses it; every other button has
        // both flags cleared.
        button->setAutoDefault(id == IDOK);
        button->setDefault(id == IDOK);
        view.Binder().BindButton(id, button);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QHBoxLayout(&view);
    layout->addWidget(list);
    layout->addLayout(buttons);
    view.Binder().Pull();
}
