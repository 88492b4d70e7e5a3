/*
 * Lays out the document print settings: a grid of page-number options and a radio group for
 * colour. Each widget is named after its control id and bound to the model through the binder. The
 * check box and font button take the labels the model declares; the other captions are fixed
 * texts. Binder.Pull runs once every widget is bound.
 */
#include "pageview/ui/CDocPrintSetDlgView.h"

#include "pageview/ui/PrintDialogLayout.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDocPrintSetDlgView::CDocPrintSetDlgView(CDocPrintSetDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    setWindowTitle(ToQString(dlg.GetWindowText().c_str()));
    CControlBinder& binder = Binder();
    auto name = [](int id) { return QStringLiteral("control%1").arg(id); };
    auto label = [&](int id) { return ToQString(dlg.Controls().Get(id).label.c_str()); };

    auto* number = new QCheckBox(label(IDC_DOCPRINT_PAGE_NUMBER), this);
    number->setObjectName(name(IDC_DOCPRINT_PAGE_NUMBER));
    binder.BindCheck(IDC_DOCPRINT_PAGE_NUMBER, number);
    // The lists are created on the dialog; adding them to the grid moves them into the group box.
    auto combo = [&](int id) {
        auto* c = new QComboBox(this);
        c->setObjectName(name(id));
        binder.Bind(id, c);
        return c;
    };
    auto* offset = new QLineEdit(this);
    offset->setObjectName(name(IDC_DOCPRINT_OFFSET));
    binder.Bind(IDC_DOCPRINT_OFFSET, offset);
    auto* font = new QPushButton(label(IDC_DOCPRINT_FONT), this);
    font->setObjectName(name(IDC_DOCPRINT_FONT));
    // Not an auto-default button, so Enter does not open the font choice.
    font->setAutoDefault(false);
    binder.BindButton(IDC_DOCPRINT_FONT, font);

    auto* numberGroup = new QGroupBox(ToQString("ﾍﾟｰｼﾞ番号設定"), this);
    auto* grid = new QGridLayout(numberGroup);
    // The check box spans all three columns, and each list spans columns 1 and 2. The offset edit
    // has "(mm)" beside it in column 2, and the font button stands alone in column 2.
    grid->addWidget(number, 0, 0, 1, 3);
    grid->addWidget(new QLabel(ToQString("印刷形式"), numberGroup), 1, 0);
    grid->addWidget(combo(IDC_DOCPRINT_FORMAT), 1, 1, 1, 2);
    grid->addWidget(new QLabel(ToQString("水平位置"), numberGroup), 2, 0);
    grid->addWidget(combo(IDC_DOCPRINT_POSITION), 2, 1, 1, 2);
    grid->addWidget(new QLabel(ToQString("下端からの位置"), numberGroup), 3, 0);
    grid->addWidget(offset, 3, 1);
    grid->addWidget(new QLabel(ToQString("(mm)"), numberGroup), 3, 2);
    grid->addWidget(font, 4, 2);

    QGroupBox* colorGroup = PrintDialogLayout::AddRadioGroup(*this, "印刷形式", {IDC_DOCPRINT_MONO, IDC_DOCPRINT_COLOR});
    QDialogButtonBox* buttons = PrintDialogLayout::AddOkCancel(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(numberGroup);
    layout->addWidget(colorGroup);
    layout->addWidget(buttons);

    binder.Pull();
}
