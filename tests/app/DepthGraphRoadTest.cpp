// The depth graphs in the program: placed from the 作図 menu on a page linked to the small
// sample borehole, drawn in the page view and into the page bitmap, configured through
// their sheets from the 操作 menu, saved and opened again.
#include "support/DialogControls.h"
#include "support/ModalDriver.h"
#include "support/ProgramTest.h"

#include "app/AppDialogViews.h"
#include "app/CMdiChildFrame.h"
#include "app/CTavixDocFrame.h"
#include "app/CTavixDocView.h"
#include "depthgraphs/CAcmCountGraph.h"
#include "depthgraphs/CAcmWidthGraph.h"
#include "depthgraphs/CAcmWidthPropSheet.h"
#include "depthgraphs/CApparentGraph.h"
#include "depthgraphs/CAvtdGraph.h"
#include "depthgraphs/CDisperGraph.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/qt/CModelPageView.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"

#include "DepthGraphResources.h"
#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <functional>
#include <string>

namespace {

// Install is called before StartProgram. The frame is then sized and shown so the view has a real
// viewport to render into and to receive clicks.
class DepthGraphRoadTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        CopySample("bh-small.tvq");
        CTavixDocView::Install();
        StartProgram();
        Frame().resize(1200, 900);
        Frame().show();
    }
    void TearDown() override
    {
        // Guards against a setup that stopped before the program or its frame existed.
        if (m_app && m_app->GetMainFrame()) {
            for (CMdiChildFrame* child : Frame().GetChildren())
                if (auto* analysis = dynamic_cast<CTavixDocFrame*>(child))
                    analysis->GetDocument().SetModifiedFlag(FALSE);
            m_ui.QueueAnswer(IDNO);
            // Two No answers are queued for any save prompts that are still asked while everything
            // closes.
            m_ui.QueueAnswer(IDNO);
            Frame().CloseAllDocuments();
        }
        ProgramTest::TearDown();
    }

    static CTavixDocView* ViewOf(CMdiChildFrame* child)
    {
        auto* frame = dynamic_cast<CTavixDocFrame*>(child);
        // Yields null for child frames that are not analysis frames, or when the frame's widget is
        // not the view.
        return frame ? dynamic_cast<CTavixDocView*>(frame->widget()) : nullptr;
    }
    CMdiChildFrame* Open(const CString& path)
    {
        // The queued path answers the open command's file prompt. Processing events lets the new
        // window become the active child.
        m_ui.QueueFile(path);
        EXPECT_TRUE(Frame().OnCommand(ID_FILE_OPEN));
        QApplication::processEvents();
        return Frame().GetActiveChild();
    }
    static QPoint Device(CTavixDocView* view, POINT page)
    {
        // Converts page units to viewport pixels through the view's screen context.
        const POINT d = view->GetScreenContext().PageToDevice(page);
        return QPoint(d.x, d.y);
    }
    static void Click(CTavixDocView* view, QPoint at)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The press reports the left button held and the release reports none, matching the
            // state a real mouse gives. Both events go to the viewport.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
            QMouseEvent event(type, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
    }
    // The action of the command in the analysis document's menu at index (3 作図, 4 操作),
    // brought up to date as the menu shows it; null when the menu has no such entry.
    QAction* MenuAction(int menu, UINT command)
    {
        QMenu* popup = Frame().GetSubMenu(IDR_TAVIXATYPE, menu);
        QAction* action = Frame().GetAction(command);
        // Yields null when the action does not exist or is not in that popup. UpdateCommandUI
        // refreshes the enabled state that callers check next.
        if (!popup || !action || !popup->actions().contains(action))
            return nullptr;
        Frame().UpdateCommandUI();
        return action;
    }
    static constexpr int kDrawMenu = 3;
    static constexpr int kItemMenu = 4;

    // The 作図 entry arms the tool, the click places the graph.
    CTavixDocItem* PlaceFromMenu(CTavixDocView* view, UINT command, POINT at)
    {
        QAction* action = MenuAction(kDrawMenu, command);
        EXPECT_NE(action, nullptr) << "作図 has no entry " << command;
        if (!action)
            return nullptr;
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(view->GetToolMode(), CPageViewCore::kToolPlace);
        CTavixDocPage* page = view->GetCurrentPage();
        const int before = page->GetItemCount();
        Click(view, Device(view, at));
        // New items are appended, so the placed graph sits at index `before`. For example, a page
        // with 2 items gets its new item at index 2. If the count did not rise by exactly one, the
        // result is null.
        return page->GetItemCount() == before + 1 ? page->GetItem(before) : nullptr;
    }
    // Pixels neither white nor the view's background inside the page rectangle.
    static int InkInside(CTavixDocView* view, const RECT& page)
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        // Filling the image with white first keeps unpainted pixels from counting as ink.
        image.fill(Qt::white);
        view->viewport()->render(&image);
        // The rectangle's corners are mapped to pixels and clipped to the image, so any part
        // scrolled off screen is ignored.
        const QRect area = QRect(Device(view, POINT{page.left, page.top}), Device(view, POINT{page.right, page.bottom}))
                               .intersected(image.rect());
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                // The mask drops the alpha byte so that only the colour is compared.
                const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                ink += c != 0xFFFFFF && c != 0xFFFFD0;
            }
        return ink;
    }
    // ﾌｧｲﾙ > ﾋﾞｯﾄﾏｯﾌﾟ出力 of the current page into the test folder; the image read back.
    QImage PageImage(const char* name)
    {
        const CString path = Path(name);
        m_ui.QueueFile(path);
        EXPECT_TRUE(Frame().OnCommand(ID_PAGE_BITMAP));
        // The bitmap command confirms with this message. The test checks it before loading the
        // file.
        EXPECT_STREQ(m_ui.LastMessage().text.c_str(), "ﾍﾟｰｼﾞｲﾒｰｼﾞを保存しました。");
        QImage image;
        // A failed load leaves the image null. Callers check for that before counting.
        EXPECT_TRUE(image.load(QString::fromStdString(path.str()))) << name;
        return image;
    }
    // Pixels other than white inside a page rectangle of an A4 portrait page image.
    static int InkIn(const QImage& image, const RECT& r)
    {
        // The page width, 21000 units, spans the image. A 2100-pixel image gives 0.1 pixel per
        // unit, so a rectangle from x 6000 to 8000 covers pixels 600 to 799.
        const double perUnit = image.width() / 21000.0;
        int ink = 0;
        // Both loops stop at the image edges so that a rectangle reaching past the page cannot
        // read outside the image.
        for (int y = int(r.top * perUnit); y < int(r.bottom * perUnit) && y < image.height(); ++y)
            for (int x = int(r.left * perUnit); x < int(r.right * perUnit) && x < image.width(); ++x)
                ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return ink;
    }
};

TEST_F(DepthGraphRoadTest, GraphsArePlacedDrawnConfiguredSavedAndOpenedAgain)
{
    ASSERT_NE(Open(Path("bh-small.tvq")), nullptr);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_NEW_ANALYSIS));
    QApplication::processEvents();
    CTavixDocView* view = ViewOf(Frame().GetActiveChild());
    ASSERT_NE(view, nullptr);
    // Zoom 50 centred at this point keeps the graphs placed below inside the viewport.
    view->GetCurrentPage()->SetZoom(50);
    view->GetCurrentPage()->SetViewCenter(POINT{10500, 14850});
    view->ApplyZoom();

    // The width graph is placed at the clicked point and selected, with one series value for each
    // of the sample's 150 records.
    auto* width = dynamic_cast<CAcmWidthGraph*>(PlaceFromMenu(view, ID_PLACE_ACM_WIDTH, POINT{6000, 3000}));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetPosition(), (POINT{6000, 3000}));
    EXPECT_TRUE(width->IsDataReady());
    EXPECT_EQ(width->GetMainSeries().GetCount(), 150);
    EXPECT_EQ(view->GetSelectedItem(), width);
    auto* count = dynamic_cast<CAcmCountGraph*>(PlaceFromMenu(view, ID_PLACE_ACM_COUNT, POINT{8000, 6000}));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetMainSeries().GetTotal(), 150);
    CTavixDocument& doc = *view->GetDocument();
    EXPECT_TRUE(doc.IsModified());
    QApplication::processEvents();
    // The thresholds show that the graph and the count graph's legend were drawn, not just an
    // empty frame.
    EXPECT_GT(InkInside(view, width->GetRect()), 500);
    EXPECT_GT(InkInside(view, count->GetLegend()->GetRect()), 50);

    // 操作 > ﾌﾟﾛﾊﾟﾃｨ on the selected graph: it lies down.
    view->SelectItem(width);
    // The handler runs when the sheet opens. It picks the horizontal direction and presses OK, and
    // the graph stores that choice as direction 3.
    m_ui.OnDialog<CAcmWidthPropSheet>([](CAcmWidthPropSheet& s) {
        s.m_graphPage.Controls().SetCurSel(IDC_ACM_GRAPH_DIRECTION, CAcmGraphPage::kHorizontal);
        s.PressButton(IDOK);
    });
    ASSERT_TRUE(Frame().QueryCommandUI(ID_ITEM_PROPERTIES).IsEnabled());
    ASSERT_TRUE(Frame().OnCommand(ID_ITEM_PROPERTIES));
    EXPECT_EQ(width->GetDirection(), 3);
    QApplication::processEvents();
    EXPECT_GT(InkInside(view, width->GetRect()), 500);

    // The page bitmap shows both graphs.
    const QImage image = PageImage("page.bmp");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(InkIn(image, width->GetRect()), 300);

    // Saved, closed and opened again: both graphs with their data.
    const CString saved = Path("graphs.tvp");
    // The queued path answers the save prompt of this first save. After closing, the deferred
    // deletions are flushed before the file is opened again.
    m_ui.QueueFile(saved);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_SAVE));
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_CLOSE));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CTavixDocView* again = ViewOf(Open(saved));
    ASSERT_NE(again, nullptr);
    CTavixDocPage* page = again->GetDocument()->GetPage(0);
    ASSERT_EQ(page->GetItemCount(), 2);
    // Items come back in the order they were placed: the width graph first, then the count graph.
    auto* w = dynamic_cast<CAcmWidthGraph*>(page->GetItem(0));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetDirection(), 3);
    EXPECT_EQ(w->GetMainSeries().GetCount(), 150);
    EXPECT_NE(dynamic_cast<CAcmCountGraph*>(page->GetItem(1)), nullptr);
}

// --- The orientation diagrams, one road for each: the 作図 entry, the type it places, one
// value typed on the first page of its sheet and where that value shows in the model.
struct RoadCase {
    const char* name;
    UINT command;
    int typeCode;
    int control;
    const char* typed;
    // Reads the case's value from the item. It yields -1 when the item is of another type, so the
    // equality check fails.
    std::function<double(CTavixDocItem&)> value;
    // The stored form can differ from what was typed: Disper's 2.4 reads back as a radius of 120.
    double expected;
};

const RoadCase kRoadCases[] = {
    {"Disper", ID_PLACE_DISPER, CTavixDocItem::kTypeDisperGraph, IDC_DISPER_SIZE, "2.4",
     [](CTavixDocItem& item) {
         auto* graph = dynamic_cast<CDisperGraph*>(&item);
         return graph ? double(graph->GetSymbolRadius()) : -1.0;
     },
     120.0},
    {"Avtd", ID_PLACE_AVTD, CTavixDocItem::kTypeAvtdGraph, IDC_AVTD_INTERVAL, "2.5",
     [](CTavixDocItem& item) {
         auto* graph = dynamic_cast<CAvtdGraph*>(&item);
         return graph ? graph->GetDepthInterval() : -1.0;
     },
     2.5},
    {"Apparent", ID_PLACE_APPARENT, CTavixDocItem::kTypeApparentGraph, IDC_APPARENT_AZIMUTH, "250",
     [](CTavixDocItem& item) {
         auto* graph = dynamic_cast<CApparentGraph*>(&item);
         return graph ? graph->GetAzimuth() : -1.0;
     },
     250.0},
};

// Runs the same road once for each entry of kRoadCases.
class DepthGraphRoadTable : public DepthGraphRoadTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    // Typing as the user does: the field's text selected, erased, then the keys.
    static void Type(QLineEdit* edit, const char* text)
    {
        edit->setFocus();
        // Selecting all and then sending a Backspace erases the old text the way a user would.
        edit->selectAll();
        QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(edit, &erase);
        for (const QChar c : ToQString(text)) {
            // Key code 0 with the character as the event text makes the line edit insert that
            // character.
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &key);
        }
    }
    // 操作 > ﾌﾟﾛﾊﾟﾃｨ with the program's own dialog views: the sheet opens on screen, the
    // case's value is typed on its first page and OK pressed.
    void ConfigureOnSheet(const RoadCase& c)
    {
        CQtUiServices services;
        // Real dialog views replace the scripted UI for this call only. Restore's destructor puts
        // back the previous services even when an ASSERT returns early.
        RegisterAllDialogViews(services);
        struct Restore {
            IUiServices* previous;
            ~Restore() { SetUiServices(previous); }
        } restore{SetUiServices(&services)};
        QAction* properties = MenuAction(kItemMenu, ID_ITEM_PROPERTIES);
        ASSERT_NE(properties, nullptr);
        ASSERT_TRUE(properties->isEnabled());
        // The first callable triggers the command. The second receives the modal widget it opens
        // and drives that widget.
        RunModal([&] { properties->trigger(); }, [&](QWidget* modal) {
            auto* sheet = qobject_cast<CPropertySheetView*>(modal);
            ASSERT_NE(sheet, nullptr) << "the properties command opened no property sheet";
            sheet->Tabs()->setCurrentIndex(0);
            auto* edit = Control<QLineEdit>(sheet->PageView(0), c.control);
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(edit->isEnabled());
            Type(edit, c.typed);
            auto* buttons = sheet->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
    }
};

TEST_P(DepthGraphRoadTable, PlacedDrawnConfiguredSavedAndOpenedAgain)
{
    const RoadCase& c = GetParam();
    ASSERT_NE(Open(Path("bh-small.tvq")), nullptr);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_NEW_ANALYSIS));
    QApplication::processEvents();
    CTavixDocView* view = ViewOf(Frame().GetActiveChild());
    ASSERT_NE(view, nullptr);
    view->GetCurrentPage()->SetZoom(50);
    view->GetCurrentPage()->SetViewCenter(POINT{10500, 14850});
    view->ApplyZoom();

    // The item must be of the case's type, selected, and marking the document modified.
    CTavixDocItem* item = PlaceFromMenu(view, c.command, POINT{3000, 3000});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTypeCode(), c.typeCode);
    EXPECT_EQ(view->GetSelectedItem(), item);
    EXPECT_TRUE(view->GetDocument()->IsModified());
    QApplication::processEvents();
    EXPECT_GT(InkInside(view, item->GetRect()), 500);
    // The bitmap taken before configuring is the baseline that the configured drawing must differ
    // from.
    const QImage placed = PageImage("placed.bmp");
    ASSERT_FALSE(placed.isNull());
    EXPECT_GT(InkIn(placed, item->GetRect()), 300);

    // The value must differ beforehand so that the later equality proves the sheet changed it.
    EXPECT_NE(c.value(*item), c.expected);
    ConfigureOnSheet(c);
    EXPECT_EQ(c.value(*item), c.expected);
    const QImage configured = PageImage("configured.bmp");
    EXPECT_GT(InkIn(configured, item->GetRect()), 300);
    EXPECT_TRUE(configured != placed) << "the new value does not show in the drawing";

    // The rectangle, item count and index are recorded before closing because `item` belongs to
    // the closed document.
    const RECT rect = item->GetRect();
    const int items = view->GetCurrentPage()->GetItemCount();
    // The index is found by searching the page, and it is -1 when the item is absent.
    const int index = [&] {
        for (int i = 0; i < items; ++i)
            if (view->GetCurrentPage()->GetItem(i) == item)
                return i;
        return -1;
    }();
    ASSERT_GE(index, 0);
    const CString saved = Path("graph.tvp");
    m_ui.QueueFile(saved);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_SAVE));
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_CLOSE));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    CTavixDocView* again = ViewOf(Open(saved));
    ASSERT_NE(again, nullptr);
    CTavixDocPage* page = again->GetDocument()->GetPage(0);
    // The reopened page must hold the same number of items. The item at the recorded index must
    // keep its type, rectangle and configured value.
    ASSERT_EQ(page->GetItemCount(), items);
    CTavixDocItem* reopened = page->GetItem(index);
    EXPECT_EQ(reopened->GetTypeCode(), c.typeCode);
    const RECT r = reopened->GetRect();
    // Wrapping the coordinates in std::array lets the rectangles be compared field by field in one
    // check.
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{rect.left, rect.top, rect.right, rect.bottom}));
    EXPECT_EQ(c.value(*reopened), c.expected);
    const QImage drawn = PageImage("reopened.bmp");
    // The reopened page must render to exactly the same bitmap as the configured one.
    EXPECT_TRUE(drawn == configured) << "the opened page draws differently";
}

// Each case's name becomes the test's suffix, for example
// OrientationDiagrams/DepthGraphRoadTable.PlacedDrawnConfiguredSavedAndOpenedAgain/Disper.
INSTANTIATE_TEST_SUITE_P(OrientationDiagrams, DepthGraphRoadTable, ::testing::ValuesIn(kRoadCases),
                         [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

} // namespace
