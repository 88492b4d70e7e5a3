// The Qt view of the text page of a text item's sheet: the multi-line text (Enter breaks
// the line), the alignment list and the font button.
#pragma once

#include "document/DocItemTextPage.h"
#include "platform/qt/CModelPageView.h"

class QPlainTextEdit;

class DocItemTextPageView : public CModelPageView {
    Q_OBJECT
public:
    DocItemTextPageView(DocItemTextPage& page, QWidget* parent = nullptr);

    QPlainTextEdit* TextEdit() const { return m_text; }
    void Reload() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The store keeps CR LF line ends; the edit shows plain line feeds.
    void PullText();
    void PushText();

    DocItemTextPage& m_page;
    QPlainTextEdit* m_text = nullptr;
    bool m_pulling = false;
};
