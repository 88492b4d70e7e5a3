/*
 * Drives two document dialogs end to end through the Qt UI services. Each model is loaded and put
 * into its modal state, and CreateView builds the matching Qt view. The test then changes that
 * view's controls as a user would, and accept() sends the choices back to the model, which the
 * test reads. A global gtest environment creates one QApplication before any test runs, but only
 * if none exists yet, so the widgets always have an application.
 */
#include "DocumentResources.h"
#include "document/CColorCombo.h"
#include "document/CDocItemText.h"
#include "document/CLineDlg.h"
#include "document/DocItemTextSheet.h"
#include "document/ui/CAttrComboBox.h"
#include "document/ui/CLineDlgView.h"
#include "document/ui/DocItemTextBgPageView.h"
#include "document/ui/DocItemTextPageView.h"
#include "document/ui/DocumentDialogViews.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/DialogControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>

#include <memory>

namespace {

class LineTextQtApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        // argc and argv are static because QApplication keeps references to them for as long as it
        // lives, so locals of SetUp would leave it pointing at dead storage.
        static int argc = 1;
        static char name[] = "test_document_ui";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QApplication>(argc, argv);
    }
    // m_app is empty when another QApplication already existed, so only an application this
    // environment made is destroyed.
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
// gtest takes ownership of the environment. The pointer is kept only so that registration runs
// during static initialisation, before main starts the tests.
const auto* const g_lineTextApp = ::testing::AddGlobalTestEnvironment(new LineTextQtApp);

TEST(LineTextViews, OpenThroughTheUiServicesAndWriteBackToTheModels)
{
    CQtUiServices services;
    RegisterDocumentDialogViews(services);

    // The line dialog.
    CLineDlg line;
    CPenAttr pen;
    pen.Set(PS_DOT, 3, CColorCombo::TableColor(9));
    line.SetPen(pen);
    // Both dialogs follow the same order: the model enters its modal state and is initialised
    // before a view is created for it.
    line.BeginModal();
    line.OnInitDialog();
    std::unique_ptr<QDialog> lineView(services.CreateView(line, nullptr));
    ASSERT_NE(qobject_cast<CLineDlgView*>(lineView.get()), nullptr);
    EXPECT_EQ(lineView->windowTitle(), ToQString("ﾗｲﾝ設定"));
    auto* width = Control<CAttrComboBox>(lineView.get(), IDC_PEN_WIDTH);
    ASSERT_NE(width, nullptr);
    ASSERT_NE(Control<CAttrComboBox>(lineView.get(), IDC_PEN_STYLE), nullptr);
    ASSERT_NE(Control<CAttrComboBox>(lineView.get(), IDC_PEN_COLOR), nullptr);
    // Width 3 sits at index 1 of the list 1, 3, 5. Index 2 therefore picks width 5, which GetPen
    // reports once accept has written it back, while the style stays PS_DOT.
    EXPECT_EQ(width->currentIndex(), 1); // 1, 3, 5
    width->setCurrentIndex(2);
    lineView->accept();
    EXPECT_EQ(line.GetResult(), IDOK);
    line.GetPen(pen);
    EXPECT_EQ(pen.GetWidth(), 5);
    EXPECT_EQ(pen.GetStyle(), PS_DOT);

    // The text sheet with its two pages.
    CDocItemText item;
    item.SetText("a\r\nb");
    DocItemTextSheet sheet("ﾌﾟﾛﾊﾟﾃｨ");
    sheet.LoadFrom(item);
    sheet.BeginModal();
    sheet.OnInitDialog();
    std::unique_ptr<QDialog> sheetDialog(services.CreateView(sheet, nullptr));
    auto* sheetView = qobject_cast<CPropertySheetView*>(sheetDialog.get());
    ASSERT_NE(sheetView, nullptr);
    ASSERT_EQ(sheetView->Tabs()->count(), 2);
    EXPECT_EQ(sheetView->Tabs()->tabText(1), ToQString("背景"));

    auto* textView = qobject_cast<DocItemTextPageView*>(sheetView->PageView(0));
    ASSERT_NE(textView, nullptr);
    // The model's "\r\n" shows as a single "\n" in the editor; after StoreTo, the edited "x\ny"
    // comes back as "x\r\ny".
    EXPECT_EQ(textView->TextEdit()->toPlainText(), QStringLiteral("a\nb"));
    textView->TextEdit()->setPlainText(QStringLiteral("x\ny"));
    auto* align = Control<QComboBox>(textView, IDC_DOCITEM_TEXT_ALIGN);
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->count(), 3);
    align->setCurrentIndex(2);

    sheetView->Tabs()->setCurrentIndex(1);
    auto* bgView = qobject_cast<DocItemTextBgPageView*>(sheetView->PageView(1));
    ASSERT_NE(bgView, nullptr);
    auto* frameWidth = Control<CAttrComboBox>(bgView, IDC_PEN_WIDTH);
    ASSERT_NE(frameWidth, nullptr);
    // The background page keeps the frame-width control under its ID but hides it, so lookup by ID
    // still finds it.
    EXPECT_TRUE(frameWidth->isHidden());
    auto* pattern = Control<CAttrComboBox>(bgView, IDC_FILL_PATTERN);
    ASSERT_NE(pattern, nullptr);
    pattern->setCurrentIndex(1); // solid

    sheetView->accept();
    EXPECT_EQ(sheet.GetResult(), IDOK);
    // accept() only updates the sheet; StoreTo copies the sheet's text, alignment and fill into
    // the item that the checks below read.
    sheet.StoreTo(item);
    EXPECT_EQ(item.GetText(), "x\r\ny");
    EXPECT_EQ(item.GetAlignment(), 2);
    EXPECT_EQ(item.GetFill().GetStyle(), BS_SOLID);
}

} // namespace
