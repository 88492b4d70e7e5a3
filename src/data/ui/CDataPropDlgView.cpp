/*
 * Builds the data properties dialog. The title and the two combos go through the binder. The
 * multi-line comment is not bound: it is read from the model with GetDlgItemText after Pull and
 * written back in accept before the base accept runs. Line breaks are converted in both directions
 * between the model's CR LF and Qt's LF.
 */
#include "data/ui/CDataPropDlgView.h"

#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The edit control keeps line breaks as CR LF.
QString FromControlText(const CString& text)
{
    QString s = ToQString(text.c_str());
    // "a\r\nb" becomes "a\nb" for the plain text edit.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

CString ToControlText(QString s)
{
    // Reverses the conversion: "a\nb" becomes "a\r\nb".
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return CString(FromQString(s).c_str());
}

} // namespace

CDataPropDlgView::CDataPropDlgView(CDataPropDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent), m_dlg(dlg)
{
    CControlBinder& binder = Binder();
    auto name = [](int id) { return QStringLiteral("control%1").arg(id); };
    auto* title = new QLineEdit(this);
    title->setObjectName(name(IDC_DATAPROP_TITLE));
    binder.Bind(IDC_DATAPROP_TITLE, title);
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(name(IDC_DATAPROP_COMMENT));
    auto combo = [&](int id) {
        auto* c = new QComboBox(this);
        c->setObjectName(name(id));
        binder.Bind(id, c);
        return c;
    };

    auto* form = new QFormLayout;
    form->addRow(ToQString("ﾀｲﾄﾙ"), title);
    form->addRow(ToQString("ｺﾒﾝﾄ"), m_comment);
    form->addRow(ToQString("不連続面表記形式"), combo(IDC_DATAPROP_NOTATION));
    form->addRow(ToQString("位置表記形式"), combo(IDC_DATAPROP_POSITION));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CreateOkCancel());
    resize(380, 300);

    binder.Pull();
    // Filled after Pull, because the binder does not handle this widget.
    m_comment->setPlainText(FromControlText(dlg.GetDlgItemText(IDC_DATAPROP_COMMENT)));
}

void CDataPropDlgView::accept()
{
    // The edited comment is stored in the model before the base accept runs.
    m_dlg.SetDlgItemText(IDC_DATAPROP_COMMENT, ToControlText(m_comment->toPlainText()));
    CModelDialogView::accept();
}
