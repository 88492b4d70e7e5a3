// The page and item commands run through the main frame on a real analysis window.
#include "support/DialogControls.h"
#include "support/ProgramTest.h"

#include "app/CMainFrame.h"
#include "app/CTavixDocFrame.h"
#include "app/CTavixDocView.h"
#include "app/CTavixanApp.h"
#include "pageview/CPageSortDlg.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "pageview/DocItemLocSheet.h"
#include "pageview/ui/CPageSortDlgView.h"
#include "pageview/ui/DocItemLocPageView.h"
#include "document/ui/DocumentDialogViews.h"
#include "pageview/ui/PageViewDialogViews.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/CScriptedUi.h"
#include "platform/PathUtil.h"
#include "platform/qt/QtText.h"

#include "DocumentResources.h"
#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

// Starts the program and opens one new analysis window, keeping its frame and page view for each
// test.
class PageCommandsAppTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartProgram();
        CTavixDocView::Install();
        // The cast fails, and the assertion ends SetUp, when the new child is not an analysis
        // frame.
        m_child = dynamic_cast<CTavixDocFrame*>(Frame().OnFileNewAnalysis());
        ASSERT_NE(m_child, nullptr);
        // The view is looked for among the frame's descendants first, with the frame's own widget
        // as a fallback.
        m_view = m_child->findChild<CTavixDocView*>();
        if (!m_view)
            m_view = dynamic_cast<CTavixDocView*>(m_child->widget());
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override
    {
        // Clears the modified flag before the base teardown runs; the check covers a SetUp that
        // stopped before m_child was set.
        if (m_child)
            m_child->GetDocument().SetModifiedFlag(FALSE);
        ProgramTest::TearDown();
    }

    CTavixDocument& Doc() { return m_child->GetDocument(); }
    // Command UI is refreshed first, so the action's state matches the current pages and
    // selection.
    bool Enabled(UINT id)
    {
        Frame().UpdateCommandUI();
        return Frame().GetAction(id)->isEnabled();
    }
    std::string Title() const { return m_child->GetTitleText().str(); }

    CTavixDocFrame* m_child = nullptr;
    CTavixDocView* m_view = nullptr;
};

TEST_F(PageCommandsAppTest, PagesAreAddedMovedAndDeletedThroughTheMenu)
{
    // With a single page only Add is enabled; Prev, Next, Jump, Delete and Order are all disabled.
    EXPECT_EQ(Title(), "無題 - [ ﾍﾟｰｼﾞ 1 ]");
    EXPECT_TRUE(Enabled(ID_PAGE_ADD));
    for (UINT id : {ID_PAGE_PREV, ID_PAGE_NEXT, ID_PAGE_JUMP, ID_PAGE_DELETE, ID_PAGE_ORDER})
        EXPECT_FALSE(Enabled(id)) << id;

    // The added page becomes current, as the title's page number shows.
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_ADD));
    ASSERT_EQ(Doc().GetPageCount(), 2);
    EXPECT_EQ(Title(), "無題 - [ ﾍﾟｰｼﾞ 2 ]");
    EXPECT_FALSE(Enabled(ID_PAGE_NEXT));
    EXPECT_TRUE(Enabled(ID_PAGE_PREV));

    CTavixDocPage* first = Doc().GetPage(0);
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_PREV));
    EXPECT_EQ(Doc().GetCurrentPage(), first);
    EXPECT_EQ(Title(), "無題 - [ ﾍﾟｰｼﾞ 1 ]");

    // The first page moves down and the dialog is left with Esc: the page stays on
    // screen and the title shows its new number.
    m_ui.OnDialog<CPageSortDlg>([](CPageSortDlg& d) {
        // The move takes effect on the button press, and cancelling afterwards does not undo it,
        // as the checks below show.
        d.PressButton(IDC_PAGE_DOWN);
        d.OnCancel();
    });
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_ORDER));
    EXPECT_EQ(Doc().GetPage(1), first);
    EXPECT_EQ(Doc().GetCurrentPage(), first);
    EXPECT_EQ(m_view->GetCurrentPage(), first);
    EXPECT_EQ(Title(), "無題 - [ ﾍﾟｰｼﾞ 2 ]");

    // The delete confirmation is answered Yes before the command runs.
    m_ui.QueueAnswer(IDYES);
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_DELETE));
    ASSERT_EQ(Doc().GetPageCount(), 1);
    // After the current page is deleted, the document and the view both move to the remaining
    // page, whose number is now 1.
    EXPECT_NE(Doc().GetCurrentPage(), first);
    EXPECT_EQ(m_view->GetCurrentPage(), Doc().GetCurrentPage());
    EXPECT_EQ(Title(), "無題 - [ ﾍﾟｰｼﾞ 1 ]");
    EXPECT_FALSE(Enabled(ID_PAGE_DELETE));
}

TEST_F(PageCommandsAppTest, ItemCommandsWorkOnTheSelectedItem)
{
    CTavixDocPage* page = Doc().GetCurrentPage();
    ASSERT_NE(page, nullptr);
    // A plain item 20 × 10 mm in size, placed at (10 mm, 10 mm); page units are hundredths of a
    // millimetre.
    auto* item = new CTavixDocItem;
    item->SetRect(RECT{1000, 1000, 3000, 2000});
    ASSERT_GE(page->AddItem(item), 0);
    // With the flag cleared, the later IsModified check shows that the location command itself
    // modified the document.
    Doc().SetModifiedFlag(FALSE);

    EXPECT_FALSE(Enabled(ID_ITEM_LOCATION));
    ASSERT_TRUE(m_view->SelectItem(item));
    EXPECT_TRUE(Enabled(ID_ITEM_LOCATION));
    EXPECT_TRUE(Enabled(ID_ITEM_DELETE));
    EXPECT_FALSE(Enabled(ID_ITEM_DATASET)); // a plain item has no data link

    // Only X changes, to 50 mm, which is 5000 units; the width stays 2000.
    m_ui.OnDialog<DocItemLocSheet>([](DocItemLocSheet& s) {
        s.LocPage().SetDlgItemText(IDC_DOCITEM_LOC_X, "50");
        s.PressButton(IDOK);
    });
    ASSERT_TRUE(Frame().OnCommand(ID_ITEM_LOCATION));
    EXPECT_EQ(item->GetPosition().x, 5000);
    EXPECT_EQ(item->GetSize().cx, 2000);
    EXPECT_TRUE(Doc().IsModified());

    // Deleting the item also clears the selection, and that disables the command again.
    ASSERT_TRUE(Frame().OnCommand(ID_ITEM_DELETE));
    EXPECT_EQ(page->GetItemCount(), 0);
    EXPECT_EQ(m_view->GetSelectedItem(), nullptr);
    EXPECT_FALSE(Enabled(ID_ITEM_DELETE));
}

// The dialog views are built directly from the Qt UI services, without a main frame.
TEST(PageDialogViews, SortButtonsReorderTheDocumentAndLocationHasNoApply)
{
    CQtUiServices services;
    RegisterDocumentDialogViews(services);
    RegisterPageViewDialogViews(services);

    CTavixDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(doc.AddPage());
    CTavixDocPage* last = doc.GetPage(2);
    CPageSortDlg sort;
    // The first argument chooses the page the list starts on, so the list opens at row 2, as
    // checked below.
    sort.SetDocument(2, &doc);
    sort.BeginModal();
    sort.OnInitDialog();
    std::unique_ptr<QDialog> sortView(services.CreateView(sort, nullptr));
    ASSERT_NE(qobject_cast<CPageSortDlgView*>(sortView.get()), nullptr);
    EXPECT_EQ(sortView->windowTitle(), ToQString("ﾍﾟｰｼﾞ並べ替え"));
    auto* list = Control<QListWidget>(sortView.get(), IDC_PAGE_LIST);
    auto* up = Control<QPushButton>(sortView.get(), IDC_PAGE_UP);
    auto* down = Control<QPushButton>(sortView.get(), IDC_PAGE_DOWN);
    ASSERT_TRUE(list && up && down);
    EXPECT_EQ(list->currentRow(), 2);
    // Down is disabled on this row because the selected page is the last one in the list.
    EXPECT_FALSE(down->isEnabled());
    // Up reorders the document at once and not only the list, and the moved row keeps its original
    // page label.
    up->click();
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(list->item(1)->text(), ToQString("ﾍﾟｰｼﾞ 3"));
    EXPECT_TRUE(down->isEnabled());
    EXPECT_EQ(doc.GetPage(1), last);
    Control<QPushButton>(sortView.get(), IDOK)->click();
    EXPECT_EQ(sort.GetResult(), IDOK);
    // OK makes the moved page the document's current page.
    EXPECT_EQ(doc.GetCurrentPage(), last);

    CTavixDocItem item;
    item.SetHandleMask(0xA0); // width only
    item.SetRect(RECT{0, 0, 1000, 2000});
    DocItemLocSheet sheet("位置／ｻｲｽﾞ");
    sheet.LocPage().LoadFromItem(&item);
    sheet.BeginModal();
    sheet.OnInitDialog();
    std::unique_ptr<QDialog> sheetDialog(services.CreateView(sheet, nullptr));
    auto* sheetView = qobject_cast<CPropertySheetView*>(sheetDialog.get());
    ASSERT_NE(sheetView, nullptr);
    EXPECT_EQ(sheetView->Tabs()->tabText(0), ToQString("位置とｻｲｽﾞ"));
    auto* locView = qobject_cast<DocItemLocPageView*>(sheetView->PageView(0));
    ASSERT_NE(locView, nullptr);
    int shownButtons = 0; // OK and Cancel only
    for (QPushButton* button : sheetView->findChildren<QPushButton*>())
        shownButtons += button->isVisibleTo(sheetView);
    EXPECT_EQ(shownButtons, 2);
    auto* width = Control<QLineEdit>(locView, IDC_DOCITEM_LOC_WIDTH);
    auto* height = Control<QLineEdit>(locView, IDC_DOCITEM_LOC_HEIGHT);
    ASSERT_TRUE(width && height);
    // The width is shown in millimetres, so 1000 units read as "10", and only the width field is
    // enabled under this handle mask.
    EXPECT_EQ(width->text(), QStringLiteral("10"));
    EXPECT_TRUE(width->isEnabled());
    EXPECT_FALSE(height->isEnabled());
    // 25.5 mm is stored as 2550 units, and the disabled height stays at 2000.
    width->setText(QStringLiteral("25.5"));
    sheetView->accept();
    ASSERT_EQ(sheet.GetResult(), IDOK);
    // After the sheet closes, the page's fields are copied to the item explicitly.
    sheet.LocPage().StoreToItem(&item);
    EXPECT_EQ(item.GetSize().cx, 2550);
    EXPECT_EQ(item.GetSize().cy, 2000);
}

} // namespace
