/*
 * Builds the About box: an information icon beside a selectable version label, then a stretch and
 * an OK button. The dialog gets a minimum width that fits its caption. The label and the button
 * are named "control<id>" after the ids that CAboutDlg declares.
 */
#include "app/CAboutDlgView.h"

#include "ShellResources.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room the window manager's title bar takes beside the caption (icon and buttons).
constexpr int kTitleBarExtra = 160;

} // namespace

CAboutDlgView::CAboutDlgView(CAboutDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);

    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("control%1").arg(IDC_ABOUT_VERSION));
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Bind registers the label with the binder as control 1185; Pull runs only after every widget
    // exists.
    Binder().Bind(IDC_ABOUT_VERSION, version);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addWidget(version, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("control%1").arg(IDOK));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlgView::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch();
    layout->addWidget(buttons);

    // The caption stays whole in the title bar.
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    // The caption is measured in the title-bar font and in the dialog's own font, and the wider
    // result is taken. A caption of 200 pixels gives a minimum width of 360.
    setMinimumWidth(std::max(title.horizontalAdvance(windowTitle()), QFontMetrics(font()).horizontalAdvance(windowTitle())) +
                    kTitleBarExtra);
    Binder().Pull();
}
