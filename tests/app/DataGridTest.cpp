/*
 * Tests the data grid of a borehole sample by sending it synthetic Qt mouse and key events, so its
 * handling of clicks, key releases and the cell editor runs exactly as the events arrive. Each
 * test opens the sample that SetUp copied into a fresh folder and finds the grid view inside the
 * opened child window. It then checks the document, the program's data-set list, and the messages
 * and queued answers of the scripted UI. The helpers compute cell positions from the grid model's
 * header and row geometry. They send only key releases because the grid acts on a release, not on
 * a press.
 */
#include "support/ProgramTest.h"

#include "app/CDiscoDatView.h"
#include "app/CDiscoData.h"
#include "app/CMainFrame.h"
#include "app/CMdiChildFrame.h"
#include "app/CTavixanApp.h"
#include "data/CDataSetEntry.h"
#include "data/CDataSetList.h"
#include "data/CDataTable.h"
#include "data/CRealColumn.h"
#include "platform/CScriptedUi.h"
#include "platform/PathUtil.h"
#include "platform/qt/QtText.h"

#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

namespace {

// The started program in a folder of its own, with a copy of the small borehole sample.
class DataGridTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base setup runs first, and the sample is copied before StartProgram. The copy's path
        // is kept so that each test can open the same file.
        ProgramTest::SetUp();
        m_sample = CopySample("bh-small.tvq");
        StartProgram();
    }

    CDataSetList& List() { return Frame().GetDataSetList(); }
    // Yields null both for a null child and for a child with no grid view, so tests can check the
    // result with a single ASSERT_NE.
    static CDiscoDatView* ViewOf(CMdiChildFrame* child) { return child ? child->findChild<CDiscoDatView*>() : nullptr; }
    void Close(CMdiChildFrame* child)
    {
        child->close();
        // Flushes pending deferred deletions so the closed window is destroyed before the test
        // goes on to count the data-set list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void Click(QWidget* w, QPoint p, QEvent::Type type = QEvent::MouseButtonPress)
    {
        // The button and the held buttons are both the left one. The local point is in the
        // widget's coordinates and the global point is mapped from it. sendEvent delivers the
        // event synchronously.
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static void Release(QWidget* w, int key, bool autoRepeat = false)
    {
        // Only a release is sent. The autoRepeat flag lets a test send an auto-repeated release,
        // which the grid must ignore.
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(w, &e);
        QCoreApplication::processEvents(); // forwarded keys are handled after the editor's
    }
    static QPoint CellPoint(CDiscoDatView* view, int column, int row)
    {
        // The y value is header height + (row − first visible row) × row height + 3. With a header
        // 20 high, rows 18 high and row 0 first visible, row 1 gives 20 + 18 + 3 = 41. The +3 on
        // both axes keeps the point off the cell border.
        CDataGridModel& m = view->GetModel();
        return QPoint(m.GetHeader().GetColumnLeft(column) + 3,
                      m.GetHeaderHeight() + (row - m.GetFirstVisibleRow()) * m.GetRowHeight() + 3);
    }
    // Opens the editor on a cell, types the text and presses Enter in the editor.
    static void EditCell(CDiscoDatView* view, int column, int row, const char* text)
    {
        // Clicking selects the cell, and the Return release on the grid opens the editor. A
        // failing ASSERT here returns only from this helper, not from the calling test.
        Click(view, CellPoint(view, column, row));
        Release(view, Qt::Key_Return);
        ASSERT_TRUE(view->IsEditing());
        ASSERT_TRUE(view->GetEditor()->isVisibleTo(view));
        view->GetEditor()->setText(ToQString(text));
        Release(view->GetEditor(), Qt::Key_Return);
    }
    static double Depth(CDiscoData& doc, int record)
    {
        // Column 0 is the column the tests edit. Its values are read as reals through CRealColumn.
        return dynamic_cast<CRealColumn*>(doc.GetTable()->GetColumn(0))->GetValue(record);
    }

    // Path of the sample copy, set in SetUp.
    CString m_sample;
};

TEST_F(DataGridTest, EditSaveAndReopen)
{
    CMdiChildFrame* child = Frame().OpenDocumentFile(m_sample);
    CDiscoDatView* view = ViewOf(child);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsReady());
    CDiscoData& doc = view->GetDocument();
    // The opened window carries the data document's menu. It adds exactly one entry to the list,
    // and the sample has 150 records.
    EXPECT_EQ(child->GetMenuId(), UINT(IDR_DISCODATTYPE));
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_EQ(doc.GetTable()->GetRecordCount(), 150);
    EXPECT_FALSE(doc.IsModified());
    view->ActivateDataSet();
    // Activating the view makes its document's entry the current one in the list.
    EXPECT_EQ(List().GetCurrentEntry(), doc.GetEntry());

    // Commits 3.70 into record 1. The commit marks the document modified and moves the cursor on
    // to column 1.
    EditCell(view, 0, 1, "3.70");
    EXPECT_DOUBLE_EQ(Depth(doc, 1), 3.70);
    EXPECT_TRUE(doc.IsModified());
    // The edit goes on in the next cell; Esc ends it.
    EXPECT_TRUE(view->IsEditing());
    EXPECT_EQ(view->GetModel().GetCursorColumn(), 1);
    Release(view->GetEditor(), Qt::Key_Escape);
    EXPECT_FALSE(view->IsEditing());

    // Save is enabled because the document is modified. Saving clears the flag without showing any
    // message.
    EXPECT_TRUE(Frame().QueryCommandUI(ID_FILE_SAVE).IsEnabled());
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_SAVE));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(m_ui.MessageCount(), 0);
    Close(child);
    // Closing the window removes its entry from the list.
    EXPECT_EQ(List().GetCount(), 0);

    // Reopening the same path shows that the edited value reached the file and that the record
    // count is still 150.
    CDiscoDatView* again = ViewOf(Frame().OpenDocumentFile(m_sample));
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(Depth(again->GetDocument(), 1), 3.70);
    EXPECT_EQ(again->GetDocument().GetTable()->GetRecordCount(), 150);
}

TEST_F(DataGridTest, EnterThatClosesAMessageBoxOpensNoEditor)
{
    CDiscoDatView* view = ViewOf(Frame().OpenDocumentFile(m_sample));
    ASSERT_NE(view, nullptr);
    // A single click only selects the cell and does not start editing.
    Click(view, CellPoint(view, 0, 1));
    ASSERT_FALSE(view->IsEditing());

    // Enter closes a message box on its press; the release then comes to the grid.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Varndel"), QStringLiteral("OK?"), QMessageBox::Ok, &Frame());
    box.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &press);
    ASSERT_FALSE(box.isVisible());
    // The grid receives a release whose press went to the box, and it must not open the editor for
    // it.
    Release(view, Qt::Key_Return);
    EXPECT_FALSE(view->IsEditing());

    // Enter in the grid itself still opens the editor.
    QCoreApplication::sendEvent(view, &press);
    // A release that follows a press received by the grid does open the editor.
    Release(view, Qt::Key_Return);
    EXPECT_TRUE(view->IsEditing());
}

TEST_F(DataGridTest, InvalidCellValueIsRefusedInTheWindow)
{
    CDiscoDatView* view = ViewOf(Frame().OpenDocumentFile(m_sample));
    ASSERT_NE(view, nullptr);
    // "abc" is not a number for column 0, so the commit is refused. A message appears with the
    // column's name as its caption.
    EditCell(view, 0, 0, "abc");
    EXPECT_TRUE(m_ui.HasMessage("編集内容が不正です。"));
    EXPECT_EQ(m_ui.LastMessage().caption, "深度");
    EXPECT_TRUE(view->IsEditing());
    // The editor stays open with the bad text selected, ready to be typed over. The stored value
    // and the modified flag are unchanged.
    EXPECT_EQ(view->GetEditor()->selectedText(), QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(Depth(view->GetDocument(), 0), 3.01);
    EXPECT_FALSE(view->GetDocument().IsModified());
}

TEST_F(DataGridTest, AfterARefusedValueTheNextEnterCommits)
{
    CDiscoDatView* view = ViewOf(Frame().OpenDocumentFile(m_sample));
    ASSERT_NE(view, nullptr);
    EditCell(view, 0, 0, "abc");
    // Exactly one message comes from the refused value.
    ASSERT_EQ(m_ui.MessageCount(), 1);
    ASSERT_TRUE(view->IsEditing());

    // Enter closed the message on its press; its release, coming to the editor, is kept
    // from it.
    QWidget message;
    message.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The press goes to another shown widget, which is hidden before its release reaches the
    // editor. The release therefore commits nothing and raises no second message.
    QCoreApplication::sendEvent(&message, &press);
    message.hide();
    Release(view->GetEditor(), Qt::Key_Return);
    EXPECT_EQ(m_ui.MessageCount(), 1);

    // The value typed next goes in with the next Enter.
    view->GetEditor()->setText(QStringLiteral("4.20"));
    // A full press and release on the editor commits the new text: 4.20 is stored and the message
    // count stays at 1.
    QCoreApplication::sendEvent(view->GetEditor(), &press);
    Release(view->GetEditor(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Depth(view->GetDocument(), 0), 4.20);
    EXPECT_EQ(m_ui.MessageCount(), 1);
}

TEST_F(DataGridTest, KeysActOnReleaseOnceAndTabStaysInTheGrid)
{
    CDiscoDatView* view = ViewOf(Frame().OpenDocumentFile(m_sample));
    ASSERT_NE(view, nullptr);
    Click(view, CellPoint(view, 1, 0));
    ASSERT_EQ(view->GetModel().GetCursorColumn(), 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    EXPECT_EQ(view->GetModel().GetCursorColumn(), 1); // the press does nothing
    Release(view, Qt::Key_Tab, true);                 // an auto-repeated release neither
    EXPECT_EQ(view->GetModel().GetCursorColumn(), 1);
    Release(view, Qt::Key_Tab);
    // Only the plain release moves the cursor one column right. Focus stays in the grid instead of
    // moving to another widget.
    EXPECT_EQ(view->GetModel().GetCursorColumn(), 2);
}

TEST_F(DataGridTest, FailedSaveKeepsTheOldFileAndSaysSo)
{
    QFile file(QString::fromStdString(m_sample.c_str()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Keeps the file's bytes so the test can show that the failed save leaves them untouched.
    const QByteArray before = file.readAll();
    file.close();

    CDiscoDatView* view = ViewOf(Frame().OpenDocumentFile(m_sample));
    ASSERT_NE(view, nullptr);
    CDiscoData& doc = view->GetDocument();
    EditCell(view, 0, 0, "1.00");
    ASSERT_TRUE(doc.IsModified());
    // Leaves only owner read permission so that writing the file fails.
    QFile::setPermissions(QString::fromStdString(m_sample.c_str()), QFileDevice::ReadOwner);

    // The save reports failure with one message and leaves the document modified.
    EXPECT_FALSE(doc.OnFileSave());
    ASSERT_EQ(m_ui.MessageCount(), 1);
    EXPECT_NE(m_ui.LastMessage().text.Find("保存できません"), -1);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // Closing asks; the failed save keeps the window open.
    m_ui.QueueAnswer(IDYES);
    EXPECT_FALSE(doc.SaveModified());
    // Gives back owner write permission on the sample file.
    QFile::setPermissions(QString::fromStdString(m_sample.c_str()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(DataGridTest, TwoCopiesOfOneFileOpenAndCloseIndependently)
{
    CMdiChildFrame* first = Frame().OpenDocumentFile(m_sample);
    CMdiChildFrame* second = Frame().OpenDocumentFile(m_sample);
    CDiscoDatView* a = ViewOf(first);
    CDiscoDatView* b = ViewOf(second);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(List().GetCount(), 2);
    CDataSetEntry* entryB = b->GetDocument().GetEntry();
    EXPECT_NE(a->GetDocument().GetEntry(), entryB);
    // The two windows hold separate list entries even though their tables share an id.
    EXPECT_EQ(a->GetDocument().GetTable()->GetId(), b->GetDocument().GetTable()->GetId());

    // Each view makes its own copy current, though the ids are equal.
    b->ActivateDataSet();
    EXPECT_EQ(List().GetCurrentEntry(), entryB);
    a->ActivateDataSet();
    EXPECT_EQ(List().GetCurrentEntry(), a->GetDocument().GetEntry());

    EditCell(b, 0, 0, "2.50");
    // Closing the first window removes only its entry, and the edit made in the second window
    // stays.
    Close(first);
    ASSERT_EQ(List().GetCount(), 1);
    EXPECT_EQ(List().GetEntry(0), entryB);
    EXPECT_DOUBLE_EQ(Depth(b->GetDocument(), 0), 2.50);
    // The remaining window keeps working.
    Release(b->GetEditor(), Qt::Key_Escape);
    // A press at x 2 on row 0's line gives OnEditDelete a record to remove, so the count drops
    // from 150 to 149.
    b->GetModel().OnLButtonDown(2, CellPoint(b, 0, 0).y(), FALSE, FALSE);
    b->OnEditDelete();
    EXPECT_EQ(b->GetDocument().GetTable()->GetRecordCount(), 149);

    // The second document is modified, so closing it asks to save. No discards the changes.
    m_ui.QueueAnswer(IDNO);
    Close(second);
    EXPECT_EQ(List().GetCount(), 0);
}

TEST_F(DataGridTest, AppendAnotherDataFile)
{
    CDiscoDatView* view = ViewOf(Frame().OpenDocumentFile(m_sample));
    ASSERT_NE(view, nullptr);
    CDiscoData& doc = view->GetDocument();
    m_ui.QueueFile(m_sample);
    // Appending the sample to itself doubles the records to 300. The grid model holds 301 rows,
    // one more than the table.
    view->OnFileAppend();
    EXPECT_EQ(doc.GetTable()->GetRecordCount(), 300);
    EXPECT_EQ(view->GetModel().GetRows().GetCount(), 301);
    EXPECT_TRUE(doc.IsModified());

    // A file that cannot be read changes nothing.
    m_ui.QueueFile(m_folder + "missing.tvq");
    // A missing path is queued followed by a cancel, and neither changes the record count.
    m_ui.QueueFileCancel();
    view->OnFileAppend();
    EXPECT_EQ(doc.GetTable()->GetRecordCount(), 300);
}

} // namespace
