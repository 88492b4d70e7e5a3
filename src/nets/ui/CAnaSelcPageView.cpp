/*
 * Builds the analysis-plane selector view and keeps its check list in step with the page's
 * CPlaneCheckListBox. The list is rebuilt only when the box's change count differs from the last
 * count shown, so ReloadList is cheap to call from construction, Reload, showEvent and after each
 * button command. User check changes go straight back to the box. The two plane texts are labels
 * bound through the binder.
 */
#include "nets/ui/CAnaSelcPageView.h"

#include "NetsResources.h"
#include "platform/qt/QtText.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CAnaSelcPageView::CAnaSelcPageView(CAnaSelcPage& page, QWidget* parent)
    : CModelPageView(page, parent), m_page(page), m_list(new QListWidget(this))
{
    // Each widget is named "control" plus its resource id, the same scheme the other net pages
    // use.
    m_list->setObjectName(QStringLiteral("control%1").arg(IDC_ANA_SELC_LIST));
    QFont font(ToQString(CPlaneCheckListBox::FaceName()));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    m_list->setFont(font);
    connect(m_list, &QListWidget::itemChanged, this, &CAnaSelcPageView::OnItemChanged);

    auto* texts = new QGridLayout;
    const int ids[2] = {IDC_ANA_SELC_PLANE1, IDC_ANA_SELC_PLANE2};
    const char* captions[2] = {"解析面１", "解析面２"};
    for (int k = 0; k < 2; ++k) {
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("control%1").arg(ids[k]));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        // A field of one line that holds a plane's text whole, also while it is empty.
        value->setMinimumHeight(value->fontMetrics().height() + 2 * value->frameWidth() + 4);
        // The field is at least as wide as the sample text plus 16 pixels.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("N000W 00SW")) + 16);
        Binder().Bind(ids[k], value);
        texts->addWidget(new QLabel(ToQString(captions[k]), this), k, 0);
        texts->addWidget(value, k, 1);
    }
    texts->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    const int buttonIds[2] = {IDC_ANA_SELC_APPLY, IDC_ANA_SELC_CLEAR};
    const char* buttonTexts[2] = {"適用", "選択解除"};
    for (int k = 0; k < 2; ++k) {
        auto* button = new QPushButton(ToQString(buttonTexts[k]), this);
        button->setObjectName(QStringLiteral("control%1").arg(buttonIds[k]));
        const int id = buttonIds[k];
        // Clicks go through Press, which runs the command in the binder and then reloads the list,
        // because the command may change the rows or checks.
        connect(button, &QPushButton::clicked, this, [this, id] { Press(id); });
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(texts);
    layout->addLayout(buttons);

    // m_shownChanges starts at -1, so this first ReloadList builds the list unless the change
    // count is -1.
    Binder().Pull();
    ReloadList();
}

void CAnaSelcPageView::ReloadList()
{
    const CPlaneCheckListBox& rows = m_page.List();
    if (rows.GetChangeCount() == m_shownChanges)
        return;
    // itemChanged signals raised while the items are rebuilt are ignored in OnItemChanged rather
    // than written back to the box.
    m_loading = true;
    m_list->clear();
    for (int i = 0; i < rows.GetCount(); ++i) {
        auto* item = new QListWidgetItem(ToQString(rows.GetRow(i).text.c_str()), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(rows.GetCheck(i) ? Qt::Checked : Qt::Unchecked);
    }
    m_loading = false;
    m_shownChanges = rows.GetChangeCount();
}

void CAnaSelcPageView::Reload()
{
    CModelPageView::Reload();
    ReloadList();
}

void CAnaSelcPageView::OnItemChanged(QListWidgetItem* item)
{
    if (m_loading)
        return;
    // The widget row matches the box row because the list is built in box order. The count is
    // stored after SetCheck so the next ReloadList does not rebuild the list for the user's own
    // edit.
    m_page.List().SetCheck(m_list->row(item), item->checkState() == Qt::Checked);
    m_shownChanges = m_page.List().GetChangeCount();
    Binder().NoteUserChange();
}

void CAnaSelcPageView::Press(int id)
{
    Binder().Command(id);
    ReloadList();
}

void CAnaSelcPageView::showEvent(QShowEvent* event)
{
    CModelPageView::showEvent(event);
    ReloadList();
}
