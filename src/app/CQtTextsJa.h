// The Japanese texts of Qt's standard dialogs that Qt's own translations (qtbase_ja) lack:
// the file dialog's type of a folder, and the page range and two-sided printing of the
// print dialog. Installed beside those translations; any other text it leaves to them.
#pragma once

#include <QTranslator>

class CQtTextsJa : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
