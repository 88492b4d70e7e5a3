// The count and rose diagrams as the program handles them: placed on a page of an
// analysis document, drawn into a page image, moved, saved, reopened, and configured
// through their property sheets' Qt views by clicks on the real widgets.
#include "nets/DiagramTestData.h"
#include "NetsResources.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "document/ui/CAttrComboBox.h"
#include "nets/CCntDiagram.h"
#include "nets/CRoseDiagram.h"
#include "nets/ui/CContourPageView.h"
#include "nets/ui/NetsDialogViews.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/DialogControls.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

// The program's Qt services, except that a modal dialog does not wait for a user: its
// view is made, the test's script clicks it, and what the clicks did ends it (a view left
// open counts as cancelled). Message boxes are noted and answered with their first button.
class ClickingUi : public CQtUiServices {
public:
    // Registers the nets dialog views before installing itself, so that CreateView in DoModal
    // finds a view for each nets sheet; the services that were in force are kept for the
    // destructor to put back.
    ClickingUi()
    {
        RegisterNetsDialogViews(*this);
        m_previous = SetUiServices(this);
    }
    // Restores the services replaced in the constructor, so instances must be destroyed in the
    // reverse order of their creation.
    ~ClickingUi() override { SetUiServices(m_previous); }

    // Runs BeginModal and OnInitDialog as a real modal loop would; a dialog that ends itself
    // during init returns its result without a view ever being built.
    int DoModal(CDialogModel& dialog) override
    {
        dialog.BeginModal();
        dialog.OnInitDialog();
        if (dialog.IsEnded())
            return dialog.GetResult();
        // The view has no parent and belongs to the unique_ptr, so it is destroyed when DoModal
        // returns, after the result has been read.
        std::unique_ptr<QDialog> view(CreateView(dialog, nullptr));
        if (m_script)
            m_script(*qobject_cast<CPropertySheetView*>(view.get()));
        // A script that never calls accept, or one that stops early on a failed ASSERT, leaves the
        // dialog open, and it then ends as IDCANCEL.
        if (!dialog.IsEnded())
            dialog.EndDialog(IDCANCEL);
        return dialog.GetResult();
    }
    // Records each message in call order, with a null text stored as an empty string, and answers
    // with FirstButtonResult(flags) so the caller continues as if the first button were pressed.
    int MessageBox(const char* text, const char* caption, UINT flags) override
    {
        messages.emplace_back(text ? text : "");
        return FirstButtonResult(flags);
    }

    // The script stays in force for every later DoModal until it is replaced, so one script can
    // serve nested or repeated dialogs.
    void Script(std::function<void(CPropertySheetView&)> script) { m_script = std::move(script); }

    // Messages accumulate across all dialogs run through this instance and are never cleared.
    std::vector<std::string> messages;

private:
    IUiServices* m_previous = nullptr;
    std::function<void(CPropertySheetView&)> m_script;
};

// The page view of the tab, shown as a click on the tab shows it.
QWidget* ShowTab(CPropertySheetView& view, int index)
{
    view.Tabs()->setCurrentIndex(index);
    return view.PageView(index);
}

// Builds 100 records from a fixed seed, so the diagrams see the same data on every run. Each pair
// has one record of category 1 near 60 with a third field near 35, and one of category 2 near 250
// with a third field near 60, each offset by -5..5. The modulo keeps the second field within
// 0..359; for example, 60-5 gives 55 and 250+5 gives 255.
std::vector<DiagramRec> TwoClusters()
{
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> spread(-5, 5);
    std::vector<DiagramRec> records;
    for (int i = 0; i < 50; ++i) {
        records.push_back(DiagramRec{1.0 + i, (60 + spread(rng) + 360) % 360, 35 + spread(rng), 1});
        records.push_back(DiagramRec{1.5 + i, (250 + spread(rng) + 360) % 360, 60 + spread(rng), 2});
    }
    return records;
}

// Pixels other than white inside the page rectangle of an A4 page image at 96 dpi.
int InkIn(CTavixDocItem& item, const RECT& page)
{
    // The image starts white, so any pixel the item draws in another colour counts as ink.
    QImage image(794, 1123, QImage::Format_RGB32);
    image.fill(Qt::white);
    RECT device{};
    {
        // The block ends the device context before the pixels are read. The page rectangle is
        // converted to device pixels through the same context the item drew with.
        CQtDC dc(&image);
        CDrawContext context(&dc);
        item.Draw(&dc, context);
        device = context.PageToDeviceRect(page);
    }
    int ink = 0;
    // The loops are clamped to the image bounds, so any part of the rectangle that lies off the
    // image adds nothing. The mask drops the alpha byte before the comparison with white.
    for (int y = std::max(0, int(device.top)); y < std::min(image.height(), int(device.bottom)); ++y)
        for (int x = std::max(0, int(device.left)); x < std::min(image.width(), int(device.right)); ++x)
            ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return ink;
}

template <class T>
T* FirstOf(CTavixDocPage* page)
{
    // Returns the first item in page order whose dynamic type is T, or nullptr when the page is
    // null or holds no such item.
    for (int i = 0; page && i < page->GetItemCount(); ++i)
        if (auto* item = dynamic_cast<T*>(page->GetItem(i)))
            return item;
    return nullptr;
}

class CountRoseDiagramsTest : public DiagramDataTest {};

TEST_F(CountRoseDiagramsTest, PlacedDrawnMovedSavedReopenedAndConfigured)
{
    // The 100 registered records are what both diagrams read, so the pole count and the rose total
    // each come to 100.
    Register(MakeDiagramTable(TwoClusters()));
    CTavixDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.AddPage());
    ASSERT_NE(doc.GetPage(0), nullptr);
    CTavixDocPage& page = *doc.GetPage(0);
    ASSERT_EQ(page.CreateItemAt(CTavixDocItem::kTypeCntDiagram, 0, POINT{7000, 8000}, SIZE{0, 0}), 0);
    // The rose is given a 10000-wide size and reports a radius of half that, 5000; the count
    // diagram is given a zero size.
    ASSERT_EQ(page.CreateItemAt(CTavixDocItem::kTypeRoseDiagram, 0, POINT{14000, 20000}, SIZE{10000, 10000}), 1);
    auto* count = dynamic_cast<CCntDiagram*>(page.GetItem(0));
    auto* rose = dynamic_cast<CRoseDiagram*>(page.GetItem(1));
    ASSERT_NE(count, nullptr);
    ASSERT_NE(rose, nullptr);
    EXPECT_EQ(rose->GetRadius(), 5000);
    EXPECT_EQ(count->GetGrid().GetPoleCount(), 100);
    EXPECT_EQ(rose->GetDrawer().GetTotal(), 100);

    // Drawn: the net with its symbols and the rose with its petals put ink on the page.
    count->SetShowContours(TRUE);
    EXPECT_GT(InkIn(*count, count->GetRect()), 500);
    EXPECT_GT(InkIn(*rose, rose->GetRect()), 500);
    EXPECT_GT(InkIn(*count, count->GetContourLegend()->GetRect()), 50);
    EXPECT_GT(InkIn(*rose, rose->GetLegend()->GetRect()), 50);

    // Moved: the boxes and legends go along.
    const POINT legendAt = rose->GetLegend()->GetPosition();
    // Moving the rose from (14000, 20000) to (15000, 21000) is a shift of +1000 on both axes, and
    // its legend is expected to move by the same amount.
    rose->SetPosition(POINT{15000, 21000});
    EXPECT_EQ(rose->GetLegend()->GetPosition(), (POINT{legendAt.x + 1000, legendAt.y + 1000}));
    count->SetPosition(POINT{8000, 8500});
    // These values are taken after both moves, so the reopened document is compared against the
    // moved positions, not the positions at placement.
    const RECT countRect = count->GetRect();
    const RECT roseRect = rose->GetRect();
    const POINT contourAt = count->GetContourLegend()->GetPosition();

    // Saved and reopened: the same places, counts and levels.
    const std::string path = (m_dir / "count-rose.tvp").string();
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str())) << doc.GetErrorText().c_str();
    CTavixDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str())) << reopened.GetErrorText().c_str();
    // FirstOf finds the items by class rather than by index, so the check does not depend on the
    // saved item order.
    auto* count2 = FirstOf<CCntDiagram>(reopened.GetPage(0));
    auto* rose2 = FirstOf<CRoseDiagram>(reopened.GetPage(0));
    ASSERT_NE(count2, nullptr);
    ASSERT_NE(rose2, nullptr);
    EXPECT_EQ(count2->GetRect(), countRect);
    EXPECT_EQ(rose2->GetRect(), roseRect);
    EXPECT_EQ(count2->GetContourLegend()->GetPosition(), contourAt);
    EXPECT_TRUE(count2->GetShowContours());
    EXPECT_EQ(count2->GetGrid().GetPoleCount(), 100);
    for (int i = 0; i < CCountGrid::kPointCount; ++i)
        ASSERT_EQ(count2->GetGrid().GetCount(i), count->GetGrid().GetCount(i)) << i;
    EXPECT_EQ(count2->GetLevelCount(), count->GetLevelCount());
    EXPECT_EQ(rose2->GetInfoBox()->GetText(), rose->GetInfoBox()->GetText());
    EXPECT_EQ(rose2->GetLegend()->CellText(1, 1), rose->GetLegend()->CellText(1, 1));

    // Configured through the sheets' views.
    ClickingUi ui;
    // The count diagram's sheet has 10 tabs, with the count page at index 8. After the number and
    // then the percent radio are clicked, both symbol mode and by-count end up off. Tab 9 is shown
    // before the accept.
    ui.Script([](CPropertySheetView& view) {
        ASSERT_EQ(view.Tabs()->count(), 10);
        EXPECT_EQ(view.Tabs()->tabText(8), ToQString("ｶｳﾝﾄﾀﾞｲｱｸﾞﾗﾑ"));
        QWidget* countPage = ShowTab(view, 8);
        Control<QRadioButton>(countPage, IDC_COUNT_NUMBER)->click();
        Control<QRadioButton>(countPage, IDC_COUNT_PERCENT)->click();
        ShowTab(view, 9);
        view.accept();
    });
    // OnProperties returns true once the script has accepted the sheet.
    EXPECT_TRUE(count2->OnProperties(nullptr));
    EXPECT_FALSE(count2->IsSymbolMode());
    EXPECT_FALSE(count2->IsByCount());
    EXPECT_EQ(count2->GetCountLegend()->GetColumnCount(), 1);

    // The first accept, with angle 30 under the current scale, raises one message box; the sheet
    // stays open, so the scale is set to 100 and the sheet is accepted a second time.
    ui.Script([](CPropertySheetView& view) {
        ASSERT_EQ(view.Tabs()->count(), 4);
        QWidget* rosePage = ShowTab(view, 3);
        Control<QCheckBox>(rosePage, IDC_ROSE_FILLED)->click();
        // A wider grouping angle needs a larger display scale than the one in force.
        Control<QLineEdit>(rosePage, IDC_ROSE_ANGLE)->setText(QStringLiteral("30"));
        view.accept();
        Control<QLineEdit>(rosePage, IDC_ROSE_SCALE)->setText(QStringLiteral("100"));
        view.accept();
    });
    EXPECT_TRUE(rose2->OnProperties(nullptr));
    EXPECT_TRUE(rose2->IsFilled());
    EXPECT_EQ(rose2->GetGroupingAngle(), 30);
    // With a 30-degree grouping angle there are 360 / 30 = 12 classes.
    EXPECT_EQ(rose2->GetDrawer().GetClassCount(), 12);
    EXPECT_DOUBLE_EQ(rose2->GetDisplayScale(), 100.0);
    ASSERT_EQ(ui.messages.size(), 1u);
    // An rfind at position 0 that returns 0 means the message begins with the expected text.
    EXPECT_EQ(ui.messages[0].rfind(CString("ｸﾞﾙｰﾋﾟﾝｸﾞ角度30度での表示ｽｹｰﾙは").str(), 0), 0u) << ui.messages[0];
}

class SheetViewsTest : public DiagramDataTest {
protected:
    void SetUp() override
    {
        // Registering the table in SetUp means every diagram placed in these tests is created
        // linked to the 100 records.
        DiagramDataTest::SetUp();
        Register(MakeDiagramTable(TwoClusters()));
    }
    template <class T>
    T* Place(int type)
    {
        // Places the item on the test's own page, which does not belong to a document. Place
        // returns nullptr when the created item is not a T.
        const int index = m_page.CreateItemAt(type, 0, POINT{10000, 10000}, SIZE{0, 0});
        return dynamic_cast<T*>(m_page.GetItem(index));
    }
    CTavixDocPage m_page;
};

TEST_F(SheetViewsTest, CountPageRadioGroupsAndCheckBoxWorkByClick)
{
    auto* d = Place<CCntDiagram>(CTavixDocItem::kTypeCntDiagram);
    ASSERT_NE(d, nullptr);
    ClickingUi ui;
    // Symbols start checked. The last click in the radio group is on numbers, so symbol mode ends
    // up off, and since percent is never clicked, by-count stays on. The single click on the shown
    // box turns it off.
    ui.Script([](CPropertySheetView& view) {
        QWidget* page = ShowTab(view, 8);
        ASSERT_NE(page, nullptr);
        auto* symbols = Control<QRadioButton>(page, IDC_COUNT_SYMBOL);
        auto* numbers = Control<QRadioButton>(page, IDC_COUNT_NUMBER);
        ASSERT_NE(symbols, nullptr);
        ASSERT_NE(numbers, nullptr);
        EXPECT_TRUE(symbols->isChecked());
        numbers->click();
        EXPECT_FALSE(symbols->isChecked());
        symbols->click();
        numbers->click();
        Control<QCheckBox>(page, IDC_COUNT_SHOWN)->click();
        view.accept();
    });
    EXPECT_TRUE(d->OnProperties(nullptr));
    EXPECT_FALSE(d->IsSymbolMode());
    EXPECT_TRUE(d->IsByCount());
    EXPECT_FALSE(d->GetShowCounts());
}

TEST_F(SheetViewsTest, ContourPageChecksEditsAndPreview)
{
    auto* d = Place<CCntDiagram>(CTavixDocItem::kTypeCntDiagram);
    ASSERT_NE(d, nullptr);
    // Automatic levels are turned off first so that the level edits start out enabled and the
    // click on the auto box can be seen greying them out.
    d->SetAutoLevels(FALSE);
    ClickingUi ui;
    int previewInk = -1;
    ui.Script([&](CPropertySheetView& view) {
        auto* page = qobject_cast<CContourPageView*>(ShowTab(view, 9));
        ASSERT_NE(page, nullptr);
        auto* level1 = Control<QLineEdit>(page, IDC_CONTOUR_LEVEL1);
        auto* level6 = Control<QLineEdit>(page, IDC_CONTOUR_LEVEL6);
        ASSERT_NE(level1, nullptr);
        EXPECT_TRUE(level1->isEnabled());
        EXPECT_TRUE(level6->isEnabled());
        // Automatic levels on: the edits grey out.
        Control<QCheckBox>(page, IDC_CONTOUR_AUTO)->click();
        EXPECT_FALSE(level1->isEnabled());
        // Three lines, taken when the edit is left.
        auto* lines = Control<QLineEdit>(page, IDC_CONTOUR_LINES);
        lines->setText(QStringLiteral("3"));
        // setText does not emit editingFinished, so the signal is sent by hand to make the page
        // take the count. With 3 lines, level 3 is filled in and level 4 is left empty.
        emit lines->editingFinished();
        EXPECT_TRUE(Control<QLineEdit>(page, IDC_CONTOUR_LEVEL3)->text().size() > 0);
        EXPECT_TRUE(Control<QLineEdit>(page, IDC_CONTOUR_LEVEL4)->text().isEmpty());
        Control<QCheckBox>(page, IDC_CONTOUR_SHOWN)->click();
        // The symbol key of the classes is painted in the preview frame.
        QImage image(page->Preview()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        page->Preview()->render(&image);
        previewInk = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 2; x + 2 < image.width(); ++x)
                previewInk += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF && y > 2 && y + 2 < image.height();
        view.accept();
    });
    EXPECT_TRUE(d->OnProperties(nullptr));
    EXPECT_GT(previewInk, 20);
    EXPECT_TRUE(d->GetAutoLevels());
    EXPECT_TRUE(d->GetShowContours());
    EXPECT_EQ(d->GetLevelCount(), 3);
}

TEST_F(SheetViewsTest, CountDisplayPageHidesTheLegends)
{
    auto* d = Place<CCntDiagram>(CTavixDocItem::kTypeCntDiagram);
    ASSERT_NE(d, nullptr);
    ClickingUi ui;
    ui.Script([](CPropertySheetView& view) {
        // Tab 2 is the count display page. Clicking the two legend boxes hides both legends while
        // the info box stays visible.
        QWidget* page = ShowTab(view, 2);
        Control<QCheckBox>(page, IDC_CNT_DISP_COUNT_LEGEND)->click();
        Control<QCheckBox>(page, IDC_CNT_DISP_CONTOUR_LEGEND)->click();
        view.accept();
    });
    EXPECT_TRUE(d->OnProperties(nullptr));
    EXPECT_FALSE(d->GetCountLegend()->IsVisible());
    EXPECT_FALSE(d->GetContourLegend()->IsVisible());
    EXPECT_TRUE(d->GetInfoBox()->IsVisible());
}

TEST_F(SheetViewsTest, RosePagesWorkByClick)
{
    auto* d = Place<CRoseDiagram>(CTavixDocItem::kTypeRoseDiagram);
    ASSERT_NE(d, nullptr);
    ClickingUi ui;
    ui.Script([](CPropertySheetView& view) {
        EXPECT_EQ(view.Tabs()->tabText(3), ToQString("ﾛｰｽﾞﾀﾞｲｱｸﾞﾗﾑ"));
        // A rose has no radial sub-axis type.
        auto* radial = Control<QRadioButton>(ShowTab(view, 0), IDC_SGRAPH_SUB_RADIAL);
        ASSERT_NE(radial, nullptr);
        EXPECT_FALSE(radial->isEnabled());
        QWidget* rose = ShowTab(view, 3);
        Control<QCheckBox>(rose, IDC_ROSE_DIP_CLASSES)->click();
        auto* color = Control<CAttrComboBox>(rose, IDC_ROSE_DIP_COLOR1);
        ASSERT_NE(color, nullptr);
        // COLOR3 is checked after the dip-classes click; it must be visible within the rose page.
        EXPECT_TRUE(Control<QWidget>(rose, IDC_ROSE_DIP_COLOR3)->isVisibleTo(rose));
        // Selecting entry 9 in the first dip colour makes the fill of dip class 0
        // CColorCombo::TableColor(9), which is checked after the sheet is accepted.
        color->setCurrentIndex(9);
        QWidget* disp = ShowTab(view, 2);
        Control<QCheckBox>(disp, IDC_ROSE_DISP_LEGEND)->click();
        view.accept();
    });
    EXPECT_TRUE(d->OnProperties(nullptr));
    EXPECT_TRUE(d->GetDipClasses());
    EXPECT_FALSE(d->GetLegend()->IsVisible());
    CFillAttr fill;
    d->GetDrawer().GetDipFill(0, fill);
    EXPECT_EQ(fill.GetColor(), CColorCombo::TableColor(9));
}

} // namespace
