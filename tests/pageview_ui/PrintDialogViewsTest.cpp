// The Qt views of the two print settings dialogs and the printer setup, worked through
// clicks and keys on their widgets: every control reaches the model.
#include "document/CTavixDocument.h"
#include "pageview/CDataPrintSetDlg.h"
#include "pageview/CDocPrintSetDlg.h"
#include "pageview/CPrinterSetupDlg.h"
#include "pageview/ui/CDataPrintSetDlgView.h"
#include "pageview/ui/CDocPrintSetDlgView.h"
#include "pageview/ui/CPrinterSetupDlgView.h"
#include "pageview/ui/PageViewDialogViews.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar> // completes the status bar CQtUiServices.h declares
#include <QTimer>

#include <cstring>

namespace {

// Fixture that installs the Qt UI services for each test and restores the previous ones
// afterwards, so the DoModal calls below open the registered Qt views as their active modal
// widget.
class PrintDialogViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUiServices hands back the services it replaced; TearDown puts them back so later
        // tests see what was there before.
        m_previous = SetUiServices(&qt);
        RegisterPageViewDialogViews(qt);
    }
    void TearDown() override { SetUiServices(m_previous); }

    template <class T>
    static T* Control(QWidget* view, int id)
    {
        // Views name each control "control" followed by its numeric id; a null result means the
        // view lacks that control, which every test checks before using any.
        return view->findChild<T*>(QStringLiteral("control%1").arg(id));
    }
    static void Key(QWidget* w, int key, const QString& text = QString())
    {
        // Sends a press and a matching release straight to the given widget, synchronously; with
        // key 0 and a text, the widget receives that character as typed input, which is how Type
        // works.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    // Selects all of the edit's text and types the new one.
    static void Type(QLineEdit* edit, const char* text)
    {
        // Focus and a full selection make the first typed character replace the old text instead
        // of being inserted into it.
        edit->setFocus();
        edit->selectAll();
        // Each byte becomes one QChar, so the texts typed here are plain ASCII such as "-1" and
        // "12.345".
        for (const char* p = text; *p; ++p)
            Key(edit, 0, QString(QChar(*p)));
    }

    // Installed in SetUp and used for the whole test.
    CQtUiServices qt;
    // Null until SetUp stores the services that were in place.
    IUiServices* m_previous = nullptr;
};

// The font button reaches the model (the font dialog itself is the UI services').
class CountingDocPrintSetDlg : public CDocPrintSetDlg {
public:
    // Counts the font button's command and stops it there; every other command, OK included, goes
    // on to the base dialog so validation and the fields behave as usual.
    BOOL OnCommand(int id) override
    {
        if (id == IDC_DOCPRINT_FONT) {
            ++fontPresses;
            return TRUE;
        }
        return CDocPrintSetDlg::OnCommand(id);
    }
    // Read after DoModal: one click of the font button must give exactly 1.
    int fontPresses = 0;
};

TEST_F(PrintDialogViews, DocumentPrintSettingsViewSetsEveryField)
{
    CTavixDocument doc;
    // A new document supplies the defaults the view is checked against: page number on, format 0,
    // position 1, height 20, color printing.
    ASSERT_TRUE(doc.OnNewDocument());
    CountingDocPrintSetDlg dlg;
    dlg.LoadFromDocument(doc);
    // Written inside the timer callback and read only after DoModal has returned.
    bool openAfterBadHeight = false;
    // A zero-delay single shot fires once DoModal's event loop runs, so the active modal widget is
    // the view; every path through the callback after the cast closes the view, through done or
    // OK, so DoModal returns.
    QTimer::singleShot(0, [&] {
        auto* view = qobject_cast<CDocPrintSetDlgView*>(QApplication::activeModalWidget());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(FromQString(view->windowTitle()), "ﾄﾞｷｭﾒﾝﾄ印刷設定");
        auto* number = Control<QCheckBox>(view, IDC_DOCPRINT_PAGE_NUMBER);
        auto* format = Control<QComboBox>(view, IDC_DOCPRINT_FORMAT);
        auto* position = Control<QComboBox>(view, IDC_DOCPRINT_POSITION);
        auto* height = Control<QLineEdit>(view, IDC_DOCPRINT_OFFSET);
        auto* mono = Control<QRadioButton>(view, IDC_DOCPRINT_MONO);
        auto* color = Control<QRadioButton>(view, IDC_DOCPRINT_COLOR);
        auto* font = Control<QPushButton>(view, IDC_DOCPRINT_FONT);
        auto* ok = Control<QPushButton>(view, IDOK);
        // Closing with IDCANCEL makes DoModal return, so the test fails rather than waiting on an
        // open dialog.
        if (!number || !format || !position || !height || !mono || !color || !font || !ok) {
            ADD_FAILURE() << "the view lacks a control";
            view->done(IDCANCEL);
            return;
        }
        EXPECT_TRUE(number->isChecked());
        EXPECT_EQ(format->count(), 2);
        EXPECT_EQ(format->currentIndex(), 0);
        EXPECT_EQ(position->currentIndex(), 1);
        EXPECT_EQ(FromQString(position->itemText(0)), "左寄せ");
        EXPECT_EQ(height->text(), QStringLiteral("20"));
        EXPECT_TRUE(color->isChecked());

        // Each step moves one default: number off, format 0 to 1 and position 1 to 2 by one Down
        // key each, mono instead of color, and one font press.
        number->click();
        format->setFocus();
        // Down on a focused combo box moves to the next item without opening its popup.
        Key(format, Qt::Key_Down);
        position->setFocus();
        Key(position, Qt::Key_Down);
        mono->click();
        font->click();
        // A negative height: the message box is answered by the test's timer below.
        Type(height, "-1");
        // Queued before OK is clicked, this fires while the message box's modal loop runs and
        // presses Return on whatever modal widget is active, closing the box so the click can
        // return.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                Key(box, Qt::Key_Return);
        });
        ok->click();
        // Read before the second OK, which is the one that closes the view.
        openAfterBadHeight = view->isVisible();
        // The check below expects 1235 for this, which is 12.345 in hundredths with 1234.5 rounded
        // up.
        Type(height, "12.345");
        ok->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(openAfterBadHeight);
    EXPECT_EQ(dlg.fontPresses, 1);
    // The view's changes stay in the dialog object until this copies them into the document.
    dlg.StoreToDocument(doc);
    EXPECT_FALSE(doc.IsPrintPageNumber());
    EXPECT_EQ(doc.GetPageNumberFormat(), 1);
    EXPECT_EQ(doc.GetPageNumberPosition(), 2);
    // 0 is what choosing the mono button stores.
    EXPECT_EQ(doc.GetPrintColor(), 0);
    EXPECT_EQ(doc.GetPageNumberOffset(), 1235);
}

TEST_F(PrintDialogViews, DataListPrintSettingsViewTakesTheChecksAndRunsThePageSetup)
{
    PrinterPageSetup setup;
    // With a device mode present, the paper label shows its form name after one space, as checked
    // below.
    setup.hasDevMode = true;
    std::strcpy(setup.devMode.dmFormName, "A3");
    CDataPrintSetDlg dlg;
    // The dialog reads the setup through this pointer; it is a local of the test, so it lasts
    // through DoModal.
    dlg.m_pageSetup = &setup;
    int pageSetups = 0;
    // Run when the page setup button is pressed; it counts each run and returns TRUE.
    dlg.m_runPageSetup = [&] {
        ++pageSetups;
        return TRUE;
    };
    QTimer::singleShot(0, [&] {
        auto* view = qobject_cast<CDataPrintSetDlgView*>(QApplication::activeModalWidget());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(FromQString(view->windowTitle()), "ﾃﾞｰﾀﾘｽﾄ印刷設定");
        auto* paper = Control<QLabel>(view, IDC_DATAPRINT_PAPER);
        auto* name = Control<QCheckBox>(view, IDC_DATAPRINT_FILE_NAME);
        auto* title = Control<QCheckBox>(view, IDC_DATAPRINT_TITLE);
        auto* comment = Control<QCheckBox>(view, IDC_DATAPRINT_COMMENT);
        auto* pageSetup = Control<QPushButton>(view, IDC_DATAPRINT_PAGE_SETUP);
        auto* ok = Control<QPushButton>(view, IDOK);
        if (!paper || !name || !title || !comment || !pageSetup || !ok) {
            ADD_FAILURE() << "the view lacks a control";
            view->done(IDCANCEL);
            return;
        }
        EXPECT_EQ(paper->text(), QStringLiteral(" A3"));
        EXPECT_TRUE(name->isChecked() && title->isChecked() && comment->isChecked());
        // Only the comment check is turned off, so after OK the other two stay true.
        comment->click();
        pageSetup->click();
        ok->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(pageSetups, 1);
    EXPECT_TRUE(dlg.m_printFileName);
    EXPECT_TRUE(dlg.m_printTitle);
    EXPECT_FALSE(dlg.m_printComment);
}

// The orientation buttons turn the paper the view shows, the paper list and the printer
// list take keys, and the choice reaches the model.
TEST_F(PrintDialogViews, PrinterSetupViewTurnsThePaperAndTakesPrinterAndPaper)
{
    // Sizes are in tenths of a millimetre: A4's 2100 x 2970 shows as "210 x 297 mm", and Letter's
    // 2159 as "215.9".
    const CPrinterSetupDlg::Paper a3{"A3", 2970, 4200}, a4{"A4", 2100, 2970}, a5{"A5", 1480, 2100},
        letter{"Letter", 2159, 2794};
    CPrinterSetupDlg dlg;
    // The second printer's true flag is what GetChosenPrinter()->file reports at the end; the
    // first printer has no A5 and the second no Letter.
    dlg.SetPrinters({{"Office Laser", false, {a4, a3, letter}}, {"PDF ﾌｧｲﾙ", true, {a3, a4, a5}}});
    // The first printer, its first paper (A4) and orientation 0, which the view shows as portrait.
    dlg.m_printer = 0;
    dlg.m_paper = 0;
    dlg.m_orientation = 0;
    QTimer::singleShot(0, [&] {
        auto* view = qobject_cast<CPrinterSetupDlgView*>(QApplication::activeModalWidget());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(FromQString(view->windowTitle()), "ﾌﾟﾘﾝﾀの設定");
        auto* printer = Control<QComboBox>(view, IDC_PRINTSETUP_PRINTER);
        auto* paper = Control<QComboBox>(view, IDC_PRINTSETUP_PAPER);
        auto* size = Control<QLabel>(view, IDC_PRINTSETUP_PAPER_SIZE);
        auto* portrait = Control<QRadioButton>(view, IDC_PRINTSETUP_PORTRAIT);
        auto* landscape = Control<QRadioButton>(view, IDC_PRINTSETUP_LANDSCAPE);
        auto* ok = Control<QPushButton>(view, IDOK);
        if (!printer || !paper || !size || !portrait || !landscape || !ok) {
            ADD_FAILURE() << "the view lacks a control";
            view->done(IDCANCEL);
            return;
        }
        EXPECT_EQ(printer->currentText(), QStringLiteral("Office Laser"));
        EXPECT_EQ(paper->currentText(), QStringLiteral("A4"));
        EXPECT_TRUE(portrait->isChecked());
        EXPECT_EQ(size->text(), QStringLiteral("210 x 297 mm"));

        landscape->click();
        EXPECT_EQ(size->text(), QStringLiteral("297 x 210 mm"));
        paper->setFocus();
        // Two Down keys go from A4 past A3 to Letter, the third paper of the first printer.
        Key(paper, Qt::Key_Down);
        Key(paper, Qt::Key_Down);
        EXPECT_EQ(paper->currentText(), QStringLiteral("Letter"));
        // Landscape Letter puts 2794 first: "279.4 x 215.9 mm"; a zero tenth is dropped, as "210"
        // shows.
        EXPECT_EQ(size->text(), QStringLiteral("279.4 x 215.9 mm"));
        portrait->click();
        EXPECT_FALSE(landscape->isChecked());
        EXPECT_EQ(size->text(), QStringLiteral("215.9 x 279.4 mm"));

        // PDF output has no Letter: its first paper is chosen.
        printer->setFocus();
        // The next printer rebuilds the paper list; Letter is not among its three papers, so the
        // first, A3, is chosen and portrait stays, giving 297 x 420.
        Key(printer, Qt::Key_Down);
        ASSERT_EQ(paper->count(), 3);
        EXPECT_EQ(paper->itemText(2), QStringLiteral("A5"));
        EXPECT_EQ(paper->currentText(), QStringLiteral("A3"));
        EXPECT_EQ(size->text(), QStringLiteral("297 x 420 mm"));
        landscape->click();
        EXPECT_EQ(size->text(), QStringLiteral("420 x 297 mm"));
        ok->click();
    });
    // ASSERT, so the pointer checks below run only when the dialog was accepted.
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(dlg.GetChosenPrinter(), nullptr);
    EXPECT_TRUE(dlg.GetChosenPrinter()->file);
    ASSERT_NE(dlg.GetChosenPaper(), nullptr);
    EXPECT_EQ(dlg.GetChosenPaper()->name.str(), "A3");
    EXPECT_TRUE(dlg.IsLandscape());
}

} // namespace
