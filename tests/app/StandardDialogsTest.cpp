// The standard dialogs as the program shows them: the printer setup confirmed with OK
// (it prints nothing and asks for no copies or pages), and every text and date in Japanese whatever the user's locale.
#include "support/ModalDriver.h"
#include "support/QtTestApp.h"

#include "app/AppDialogViews.h"
#include "app/CPrintJob.h"
#include "app/DesktopIntegration.h"
#include "platform/PathUtil.h"
#include "platform/qt/CFileDatesProxy.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

namespace {

// The program's language for one test: Qt's translations, the program's own additions
// and the Japanese locale; the previous state comes back at the end.
class JapaneseProgram {
public:
    // m_locale is default-constructed before this body runs, so it holds the default locale from
    // before UseJapaneseLocale changes it. Either helper may return null when it finds nothing to
    // install, and HasQtTranslations reports that for the Qt one.
    JapaneseProgram()
    {
        QCoreApplication& app = *QCoreApplication::instance();
        m_qt = InstallQtTranslations(app);
        m_texts = UseJapaneseLocale(app);
    }
    ~JapaneseProgram()
    {
        // Removes the translators in the reverse order of installation and skips a null pointer,
        // since a helper that found nothing installed nothing.
        for (QTranslator* translator : {m_texts, m_qt}) {
            if (translator) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
        }
        // Puts back the locale captured at construction, so later tests do not inherit the
        // Japanese default.
        QLocale::setDefault(m_locale);
    }
    bool HasQtTranslations() const { return m_qt != nullptr; }

private:
    QLocale m_locale;
    QTranslator* m_qt = nullptr;
    QTranslator* m_texts = nullptr;
};

// Every text a user reads in the window.
QStringList TextsOf(QWidget* window)
{
    // Comparisons on the result are whole-string, so each entry must be the exact text a button,
    // label or group box title shows.
    QStringList texts;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    for (QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    for (QGroupBox* group : window->findChildren<QGroupBox*>())
        texts << group->title();
    return texts;
}

TEST(StandardDialogs, PrinterSetupIsConfirmedWithOk)
{
    JapaneseProgram japanese;
    CQtUiServices services;
    RegisterAllDialogViews(services);
    // The dialog views are registered on a local services object, and that object is swapped in
    // for DoPrinterSetup; the previous one is put back at the end of the test.
    IUiServices* previous = SetUiServices(&services);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Sends any output to a PDF file inside the temporary folder, so nothing outside it is the
    // printer's target.
    printer.setOutputFileName(dir.filePath(QStringLiteral("setup.pdf")));
    CPrintDialogs qtDialogs;
    // RunModal runs the first callable and passes the modal window it opens to the second. The
    // second callable closes the dialog through its OK button, and the result must then be true.
    const BOOL result = RunModal([&] { return qtDialogs.DoPrinterSetup(printer, nullptr); }, [](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), ToQString("ﾌﾟﾘﾝﾀの設定"));
        // The printer is set up, not printed on: no copies to count.
        EXPECT_TRUE(dialog->findChildren<QSpinBox*>().isEmpty());
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        // Checks every button in the box, Japanese and English alike, so that no button of the
        // setup dialog reads as a print command.
        for (QAbstractButton* button : buttons->buttons()) {
            EXPECT_FALSE(button->text().contains(ToQString("印刷"))) << button->text().toStdString();
            EXPECT_FALSE(button->text().contains(QStringLiteral("Print"))) << button->text().toStdString();
        }
        ok->click();
    });
    SetUiServices(previous);
    EXPECT_TRUE(result);
}

TEST(StandardDialogs, ThePrintDialogHasNoEnglishLeft)
{
    JapaneseProgram japanese;
    // Missing translations make this test fail rather than pass with nothing checked.
    ASSERT_TRUE(japanese.HasQtTranslations()) << "Qt's translations (qt6-translations-l10n) are not installed";
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    const QStringList texts = TextsOf(&dialog);
    // Each of these English texts would show only where Qt's Japanese translation left it
    // untranslated.
    for (const char* english : {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding",
                                "Print range", "Copies", "Options"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
    // An empty text list would pass every negative check above, so one known Japanese text must
    // also be present.
    EXPECT_TRUE(texts.contains(QStringLiteral("ページ指定"))) << texts.join(QLatin1Char('|')).toStdString();
}

TEST(StandardDialogs, TheFileDialogNamesFoldersAndDatesInJapanese)
{
    JapaneseProgram japanese;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("site")));
    const QString site = dir.filePath(QStringLiteral("site"));

    // The file dialog's views see the file system model through the dates proxy.
    CQtUiServices services;
    FileDialogRequest request;
    // The trailing "/" gives the file dialog a folder to start in, with no file name.
    request.initialPath = FromNativePath(dir.path().toStdString()) + "/";
    RunModal([&] { return services.FileDialog(request); }, [](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(qobject_cast<CFileDatesProxy*>(dialog->proxyModel()), nullptr);
        // Closes the dialog without choosing a file, once the proxy has been checked.
        dialog->reject();
    });

    // QFileSystemModel loads folders asynchronously, so a local event loop waits for
    // directoryLoaded on the temporary folder before indexes are read.
    QFileSystemModel files;
    QEventLoop loop;
    QObject::connect(&files, &QFileSystemModel::directoryLoaded, &loop, [&](const QString& path) {
        if (path == dir.path())
            loop.quit();
    });
    // Ten seconds without the signal end the loop anyway, and the assertion on the index then
    // fails.
    QTimer guard; // only ends a loop that would otherwise hang
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The connections are made before loading starts, so a directoryLoaded signal that arrives
    // early is not missed.
    files.setRootPath(dir.path());
    guard.start(10000);
    loop.exec();
    CFileDatesProxy proxy;
    proxy.setSourceModel(&files);
    const QModelIndex folder = proxy.mapFromSource(files.index(site));
    ASSERT_TRUE(folder.isValid());

    // In QFileSystemModel, column 2 is the type and column 3 the modification date; the proxy
    // replaces both with Japanese texts.
    EXPECT_EQ(proxy.data(folder.siblingAtColumn(2)).toString(), QStringLiteral("フォルダー"));
    const QDateTime modified = QFileInfo(site).lastModified();
    // The expected date is formatted explicitly with the Japanese short format, not with the
    // default locale.
    EXPECT_EQ(proxy.data(folder.siblingAtColumn(3)).toString(),
              QLocale(QLocale::Japanese, QLocale::Japan).toString(modified, QLocale::ShortFormat));
}

} // namespace
