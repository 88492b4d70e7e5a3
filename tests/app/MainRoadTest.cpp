// The program driven end to end as a user drives it: commands through the main frame,
// mouse events on the page view, keys on the grid, and dialogs answered by scripts.
#include "support/ProgramTest.h"

#include "app/CDiscoDatView.h"
#include "app/CDiscoData.h"
#include "app/CMainFrame.h"
#include "app/CMdiChildFrame.h"
#include "app/CTavixDocFrame.h"
#include "app/CTavixDocView.h"
#include "app/CTavixanApp.h"
#include "data/CDataSetDlg.h"
#include "data/CDataSetList.h"
#include "data/CDataSetRefList.h"
#include "data/CDataTable.h"
#include "data/CRealColumn.h"
#include "document/CDocItemText.h"
#include "pageview/CPageSortDlg.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "pageview/DocItemLocSheet.h"
#include "nets/CPaiDiagram.h"
#include "platform/CScriptedUi.h"
#include "platform/PathUtil.h"
#include "platform/qt/QtText.h"

#include "DataResources.h"
#include "DocumentResources.h"
#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

namespace {

// The program started in a folder of its own with copies of the two borehole samples.
class MainRoadTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        for (const char* name : {"bh-small.tvq", "bh-large.tvq"})
            CopySample(name);
        CTavixDocView::Install();
        StartProgram();
        Frame().resize(1200, 900);
        Frame().show();
    }
    void TearDown() override
    {
        if (m_app && m_app->GetMainFrame()) {
            for (CMdiChildFrame* child : Frame().GetChildren())
                if (auto* analysis = dynamic_cast<CTavixDocFrame*>(child))
                    analysis->GetDocument().SetModifiedFlag(FALSE);
            m_ui.QueueAnswer(IDNO);
            m_ui.QueueAnswer(IDNO);
            Frame().CloseAllDocuments();
        }
        ProgramTest::TearDown();
    }

    // File Open with the file chosen in the open dialog.
    CMdiChildFrame* OpenThroughMenu(const CString& path)
    {
        m_ui.QueueFile(path);
        EXPECT_TRUE(Frame().OnCommand(ID_FILE_OPEN));
        QApplication::processEvents();
        return Frame().GetActiveChild();
    }
    CTavixDocView* NewAnalysis()
    {
        EXPECT_TRUE(Frame().OnCommand(ID_FILE_NEW_ANALYSIS));
        QApplication::processEvents();
        return ViewOf(Frame().GetActiveChild());
    }
    static CTavixDocView* ViewOf(CMdiChildFrame* child)
    {
        auto* frame = dynamic_cast<CTavixDocFrame*>(child);
        return frame ? dynamic_cast<CTavixDocView*>(frame->widget()) : nullptr;
    }
    void Activate(CMdiChildFrame* child)
    {
        Frame().GetMdiArea()->setActiveSubWindow(child);
        QApplication::processEvents();
    }

    // --- The page view's mouse
    static QPoint Device(CTavixDocView* view, POINT page)
    {
        const POINT d = view->GetScreenContext().PageToDevice(page);
        return QPoint(d.x, d.y);
    }
    static void Mouse(CTavixDocView* view, QEvent::Type type, QPoint at)
    {
        const bool move = type == QEvent::MouseMove;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)),
                          move ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    static void Click(CTavixDocView* view, QPoint at)
    {
        Mouse(view, QEvent::MouseButtonPress, at);
        Mouse(view, QEvent::MouseButtonRelease, at);
    }
    static void Drag(CTavixDocView* view, QPoint from, QPoint to)
    {
        Mouse(view, QEvent::MouseButtonPress, from);
        Mouse(view, QEvent::MouseMove, from + (to - from) / 2);
        Mouse(view, QEvent::MouseMove, to);
        Mouse(view, QEvent::MouseButtonRelease, to);
    }
    // 100 % with the page point centre in the middle of the view.
    static void ShowAt100(CTavixDocView* view, POINT centre)
    {
        view->GetCurrentPage()->SetZoom(100);
        view->GetCurrentPage()->SetViewCenter(centre);
        view->ApplyZoom();
    }
    // The pole-diagram tool, then a click at the page point.
    CPaiDiagram* PlacePoleDiagram(CTavixDocView* view, POINT at)
    {
        EXPECT_TRUE(Frame().OnCommand(ID_PLACE_PAI));
        EXPECT_EQ(view->GetToolMode(), CPageViewCore::kToolPlace);
        CTavixDocPage* page = view->GetCurrentPage();
        const int before = page->GetItemCount();
        Click(view, Device(view, at));
        if (page->GetItemCount() != before + 1)
            return nullptr;
        return dynamic_cast<CPaiDiagram*>(page->GetItem(before));
    }

    // --- The grid's keys
    static void Release(QWidget* w, int key)
    {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
        QCoreApplication::processEvents();
    }

    static QPoint CellPoint(CDiscoDatView* view, int column, int row)
    {
        CDataGridModel& m = view->GetModel();
        return QPoint(m.GetHeader().GetColumnLeft(column) + 3,
                      m.GetHeaderHeight() + (row - m.GetFirstVisibleRow()) * m.GetRowHeight() + 3);
    }
    // A click on the cell, Enter opens the editor, the text typed, Enter in the editor.
    static void EditCell(CDiscoDatView* view, int column, int row, const char* text)
    {
        const QPoint at = CellPoint(view, column, row);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &release);
        Release(view, Qt::Key_Return);
        ASSERT_TRUE(view->IsEditing());
        view->GetEditor()->setText(ToQString(text));
        Release(view->GetEditor(), Qt::Key_Return);
    }
    static double Depth(const CDataTable& table, int record)
    {
        const auto* depth = dynamic_cast<const CRealColumn*>(table.GetColumn(0));
        return depth ? depth->GetValue(record) : -1.0;
    }

    // Pixels neither paper white nor background inside the page rectangle, as painted.
    static int InkInside(CTavixDocView* view, const RECT& page)
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        view->viewport()->render(&image);
        const QRect area = QRect(Device(view, POINT{page.left, page.top}), Device(view, POINT{page.right, page.bottom}))
                               .intersected(image.rect());
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                ink += c != 0xFFFFFF && c != 0xFFFFD0;
            }
        return ink;
    }

    static CPaiDiagram* PoleDiagramOn(CTavixDocPage* page)
    {
        for (int i = 0; page && i < page->GetItemCount(); ++i)
            if (auto* pai = dynamic_cast<CPaiDiagram*>(page->GetItem(i)))
                return pai;
        return nullptr;
    }
};

TEST_F(MainRoadTest, PoleDiagramIsPlacedMovedLocatedAndKeptThroughSaveAndOpen)
{
    // A registered data set: the small borehole open in its data window.
    CMdiChildFrame* data = OpenThroughMenu(Path("bh-small.tvq"));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(Frame().GetDataSetList().GetCount(), 1);
    ASSERT_NE(Frame().GetDataSetList().GetCurrentTable(), nullptr);

    CTavixDocView* view = NewAnalysis();
    ASSERT_NE(view, nullptr);
    ShowAt100(view, POINT{10000, 10000});
    CTavixDocument& doc = *view->GetDocument();

    CPaiDiagram* pai = PlacePoleDiagram(view, POINT{8000, 9000});
    ASSERT_NE(pai, nullptr);
    EXPECT_EQ(pai->GetTypeCode(), CTavixDocItem::kTypePaiDiagram);
    EXPECT_EQ(view->GetSelectedItem(), pai);
    EXPECT_EQ(pai->GetCenter(), (POINT{8000, 9000}));
    ASSERT_NE(pai->GetDataSource().GetTable(), nullptr);
    int shown = 0, total = 0;
    pai->GetDataCount(&shown, &total);
    EXPECT_EQ(total, 150);
    EXPECT_EQ(shown, 150);
    EXPECT_TRUE(doc.IsModified());

    // The tracker moves it 20 mm right and 10 mm down; the centre (its anchor) snaps down
    // to the 1 mm grid, so the drag aims at the middle of a grid step.
    const QPoint inside = Device(view, pai->GetCenter());
    const QPoint offset = Device(view, POINT{10050, 10050}) - Device(view, POINT{8000, 9000});
    Drag(view, inside, inside + offset);
    EXPECT_EQ(pai->GetCenter(), (POINT{10000, 10000}));
    EXPECT_EQ(view->GetTracker().GetPageRect(), pai->GetRect());

    // The location sheet puts its position at (30 mm, 40 mm).
    ASSERT_TRUE(Frame().QueryCommandUI(ID_ITEM_LOCATION).IsEnabled());
    m_ui.OnDialog<DocItemLocSheet>([](DocItemLocSheet& s) {
        s.LocPage().SetDlgItemText(IDC_DOCITEM_LOC_X, "30");
        s.LocPage().SetDlgItemText(IDC_DOCITEM_LOC_Y, "40");
        s.PressButton(IDOK);
    });
    const SIZE size = pai->GetSize();
    ASSERT_TRUE(Frame().OnCommand(ID_ITEM_LOCATION));
    EXPECT_EQ(pai->GetPosition(), (POINT{3000, 4000}));
    EXPECT_EQ(pai->GetSize(), size);
    const RECT placed = pai->GetRect();
    const POINT centre = pai->GetCenter();

    // A second page, then the two swapped: the diagram's page goes second.
    CTavixDocPage* first = view->GetCurrentPage();
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_ADD));
    ASSERT_EQ(doc.GetPageCount(), 2);
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_PREV));
    ASSERT_EQ(view->GetCurrentPage(), first);
    m_ui.OnDialog<CPageSortDlg>([](CPageSortDlg& d) {
        d.PressButton(IDC_PAGE_DOWN);
        d.PressButton(IDOK);
    });
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_ORDER));
    EXPECT_EQ(doc.GetPage(1), first);
    EXPECT_EQ(doc.GetPage(0)->GetItemCount(), 0);

    // Saved under a name, closed, opened again.
    const CString saved = Path("road.tvp");
    m_ui.QueueFile(saved);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_SAVE));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_CLOSE));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Frame().GetChildren().size(), 1u);

    CTavixDocView* again = ViewOf(OpenThroughMenu(saved));
    ASSERT_NE(again, nullptr);
    CTavixDocument& reopened = *again->GetDocument();
    ASSERT_EQ(reopened.GetPageCount(), 2);
    EXPECT_EQ(reopened.GetPage(0)->GetItemCount(), 0);
    CPaiDiagram* back = PoleDiagramOn(reopened.GetPage(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRect(), placed);
    EXPECT_EQ(back->GetCenter(), centre);
    EXPECT_EQ(back->GetPosition(), (POINT{3000, 4000}));
    back->GetDataCount(&shown, &total);
    EXPECT_EQ(total, 150);
    EXPECT_EQ(shown, 150);
    EXPECT_EQ(m_ui.MessageCount(), 0) << m_ui.LastMessage().text.c_str();
}

TEST_F(MainRoadTest, DataEditedSavedDrawnWithASecondDataSetAndReopened)
{
    // The small borehole: depth of record 1 edited in the grid and saved.
    CMdiChildFrame* small = OpenThroughMenu(Path("bh-small.tvq"));
    CDiscoDatView* grid = small ? small->findChild<CDiscoDatView*>() : nullptr;
    ASSERT_NE(grid, nullptr);
    EditCell(grid, 0, 1, "3.70");
    ASSERT_TRUE(grid->IsEditing()); // the edit goes on in the next cell
    Release(grid->GetEditor(), Qt::Key_Escape);
    ASSERT_FALSE(grid->IsEditing());
    ASSERT_TRUE(grid->GetDocument().IsModified());
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_SAVE));
    EXPECT_FALSE(grid->GetDocument().IsModified());

    // The large borehole opens too; its window is the last activated.
    CMdiChildFrame* large = OpenThroughMenu(Path("bh-large.tvq"));
    ASSERT_TRUE(large && large != small && large->findChild<CDiscoDatView*>());
    CDataSetList& sets = Frame().GetDataSetList();
    ASSERT_EQ(sets.GetCount(), 2);
    const CDataTable* largeTable = sets.GetCurrentTable();
    ASSERT_NE(largeTable, nullptr);
    EXPECT_EQ(largeTable->GetRecordCount(), 2000);

    // A new analysis document; the small borehole's window activated before the page is
    // drawn on makes its data set current.
    CTavixDocView* view = NewAnalysis();
    ASSERT_NE(view, nullptr);
    CMdiChildFrame* analysis = Frame().GetActiveChild();
    Activate(small);
    EXPECT_EQ(sets.GetCurrentTable(), grid->GetDocument().GetTable());
    Activate(analysis);
    ASSERT_EQ(Frame().GetActiveChild(), analysis);
    ShowAt100(view, POINT{10000, 10000});

    CPaiDiagram* pai = PlacePoleDiagram(view, POINT{10050, 10050});
    ASSERT_NE(pai, nullptr);
    ASSERT_EQ(pai->GetDataSource().GetDataSetRefs()->GetCount(), 1);
    int shown = 0, total = 0;
    pai->GetDataCount(&shown, &total);
    EXPECT_EQ(total, 150);

    // The data-set dialog adds the large borehole to the diagram.
    ASSERT_TRUE(Frame().QueryCommandUI(ID_ITEM_DATASET).IsEnabled());
    bool added = false;
    m_ui.OnDialog<CDataSetDlg>([&](CDataSetDlg& d) {
        const int row = d.Controls().FindStringExact(IDC_DATASET_AVAILABLE, "BH-7 不連続面観察");
        EXPECT_EQ(row, 1);
        d.Controls().SetCurSel(IDC_DATASET_AVAILABLE, row);
        d.OnNotify(IDC_DATASET_AVAILABLE, LBN_SELCHANGE);
        EXPECT_EQ(d.GetDlgItemText(IDC_DATASET_STATUS), " 利用可");
        added = d.Controls().IsEnabled(IDC_DATASET_ADD_TO_GRAPH);
        d.PressButton(IDC_DATASET_ADD_TO_GRAPH);
        d.PressButton(IDOK);
    });
    m_ui.QueueAnswer(IDYES); // add the data to the graph
    m_ui.QueueAnswer(IDYES); // a fresh filter over both data sets (the old one covers
                             // the small borehole's ranges only)
    ASSERT_TRUE(Frame().OnCommand(ID_ITEM_DATASET));
    EXPECT_TRUE(added);
    ASSERT_EQ(pai->GetDataSource().GetDataSetRefs()->GetCount(), 2);
    pai->GetDataCount(&shown, &total);
    EXPECT_EQ(total, 2150);
    EXPECT_EQ(shown, 2150);
    unsigned categorised = 0;
    for (int i = 0; i < CPaiDiagram::kCategories; ++i)
        categorised += pai->GetCategoryCount(i);
    EXPECT_GT(categorised, 0u);
    unsigned counts[CPaiDiagram::kCategories];
    for (int i = 0; i < CPaiDiagram::kCategories; ++i)
        counts[i] = pai->GetCategoryCount(i);

    // The page saved under a name; every window closed.
    const CString saved = Path("poles.tvp");
    m_ui.QueueFile(saved);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_SAVE));
    ASSERT_FALSE(view->GetDocument()->IsModified());
    const int messages = m_ui.MessageCount();
    ASSERT_TRUE(Frame().CloseAllDocuments());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_ui.MessageCount(), messages); // nothing was left unsaved
    EXPECT_EQ(sets.GetCount(), 0);

    // Both files again: the data keeps its edit, the diagram its two data sets.
    CMdiChildFrame* dataAgain = OpenThroughMenu(Path("bh-small.tvq"));
    CDiscoDatView* data = dataAgain ? dataAgain->findChild<CDiscoDatView*>() : nullptr;
    ASSERT_NE(data, nullptr);
    EXPECT_DOUBLE_EQ(Depth(*data->GetDocument().GetTable(), 1), 3.70);
    CTavixDocView* page = ViewOf(OpenThroughMenu(saved));
    ASSERT_NE(page, nullptr);
    CPaiDiagram* back = PoleDiagramOn(page->GetCurrentPage());
    ASSERT_NE(back, nullptr);
    const CDataSetRefList* refs = back->GetDataSource().GetDataSetRefs();
    ASSERT_EQ(refs->GetCount(), 2);
    EXPECT_EQ(refs->GetMissingCount(), 0);
    EXPECT_STREQ(refs->GetTable(0)->GetTitle(), "BH-1 不連続面観察");
    EXPECT_STREQ(refs->GetTable(1)->GetTitle(), "BH-7 不連続面観察");
    back->GetDataCount(&shown, &total);
    EXPECT_EQ(total, 2150);
    EXPECT_EQ(shown, 2150);
    const CDataTable* merged = back->GetDataSource().GetTable();
    ASSERT_NE(merged, nullptr);
    EXPECT_DOUBLE_EQ(Depth(*merged, 1), 3.70);
    EXPECT_DOUBLE_EQ(Depth(*merged, 150), Depth(*refs->GetTable(1), 0));
    for (int i = 0; i < CPaiDiagram::kCategories; ++i)
        EXPECT_EQ(back->GetCategoryCount(i), counts[i]) << i;
    ASSERT_NE(back->GetInfoBox(), nullptr);
    EXPECT_EQ(back->GetInfoBox()->GetText().Find("データ数：2150/2150\n"), 0);

    // The window paints the net with its poles.
    ShowAt100(page, back->GetCenter());
    EXPECT_GT(InkInside(page, back->GetCircleRect()), 500);
}

} // namespace
