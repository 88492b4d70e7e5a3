/*
 * Builds the text page: a multi-line edit, the alignment list and the font button. The list and
 * the button go through the binder. The text edit is synced by hand through PullText and PushText,
 * which convert between the store's CR LF and the edit's LF line ends. PullText runs at
 * construction, on show and on Reload, and m_pulling stops the textChanged signal it causes from
 * being pushed back.
 */
#include "document/ui/DocItemTextPageView.h"

#include "DocumentResources.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DocItemTextPageView::DocItemTextPageView(DocItemTextPage& page, QWidget* parent)
    : CModelPageView(page, parent), m_page(page)
{
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("control%1").arg(IDC_DOCITEM_TEXT));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus instead of typing a tab character.
    m_text->setTabChangesFocus(true);
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { PushText(); });

    const ControlState* align = page.Controls().Find(IDC_DOCITEM_TEXT_ALIGN);
    auto* alignLabel = new QLabel(ToQString(align ? align->label.str() : std::string()), this);
    auto* alignBox = new QComboBox(this);
    alignBox->setObjectName(QStringLiteral("control%1").arg(IDC_DOCITEM_TEXT_ALIGN));
    alignLabel->setBuddy(alignBox);
    Binder().Bind(IDC_DOCITEM_TEXT_ALIGN, alignBox);

    auto* font = new QPushButton(this);
    font->setObjectName(QStringLiteral("control%1").arg(IDC_DOCITEM_TEXT_FONT));
    // Not auto-default, so Enter in the page does not press the font button.
    font->setAutoDefault(false);
    Binder().BindButton(IDC_DOCITEM_TEXT_FONT, font);

    auto* row = new QHBoxLayout;
    row->addWidget(alignLabel);
    row->addWidget(alignBox);
    row->addStretch();
    row->addWidget(font);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(row);

    Binder().Pull();
    PullText();
}

void DocItemTextPageView::showEvent(QShowEvent* event)
{
    PullText();
    CModelPageView::showEvent(event);
}

void DocItemTextPageView::Reload()
{
    CModelPageView::Reload();
    PullText();
}

void DocItemTextPageView::PullText()
{
    QString text = ToQString(m_page.GetDlgItemText(IDC_DOCITEM_TEXT).str());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Skipping equal text keeps the cursor and the undo history when nothing has changed.
    if (m_text->toPlainText() == text)
        return;
    m_pulling = true;
    m_text->setPlainText(text);
    m_pulling = false;
}

void DocItemTextPageView::PushText()
{
    if (m_pulling)
        return;
    QString text = m_text->toPlainText();
    // Each LF becomes CR LF, so "a\nb" is stored as "a\r\nb".
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    m_page.SetDlgItemText(IDC_DOCITEM_TEXT, FromQString(text).c_str());
    Binder().NoteUserChange();
}
