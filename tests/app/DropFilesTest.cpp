#include "support/ProgramTest.h"

#include "app/CDiscoDatView.h"
#include "app/CDiscoData.h"
#include "app/CMainFrame.h"
#include "app/CMdiChildFrame.h"
#include "app/CTavixanApp.h"
#include "platform/CScriptedUi.h"
#include "platform/PathUtil.h"
#include "platform/qt/QtText.h"

#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

// The started program in a folder of its own, with a copy of the small borehole sample
// under a Japanese name (the dropped path must reach the opener as CP932).
class DropFilesTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        CopySample("bh-small.tvq", ToQString("ボーリング孔.tvq"));
        m_sample = m_dir.filePath(ToQString("ボーリング孔.tvq"));
        m_text = m_dir.filePath(QStringLiteral("notes.txt"));
        QFile text(m_text);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a borehole\n");
        text.close();
        StartProgram();
    }

    // A drag over `target` that ends in a drop, sent as the window system sends it: the
    // drag enter goes up from the widget under the mouse to the first that takes it, and
    // the drop goes to that one. True when the drop was accepted.
    bool Drop(const QList<QUrl>& urls, QWidget* target = nullptr)
    {
        QMimeData data;
        data.setUrls(urls);
        if (!Enter(&data, target ? target : &Frame()))
            return false;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        QCoreApplication::sendEvent(&Frame(), &drop);
        return drop.isAccepted();
    }
    // A drag that enters and leaves again; true when the window would take its drop.
    bool DragOver(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        const bool accepted = Enter(&data, &Frame());
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&Frame(), &leave);
        return accepted;
    }
    static bool Enter(QMimeData* data, QWidget* target)
    {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QCoreApplication::sendEvent(target, &enter);
        return enter.isAccepted();
    }

    QString m_sample;
    QString m_text;
};

TEST_F(DropFilesTest, DroppedDataFileOpensInADataWindow)
{
    // Dropped on the empty client area: nothing there takes drops, so the frame does.
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(m_sample)}, Frame().GetMdiArea()->viewport()));
    EXPECT_EQ(m_ui.MessageCount(), 0);
    ASSERT_EQ(Frame().GetChildren().size(), 1u);
    auto* view = Frame().GetChildren()[0]->findChild<CDiscoDatView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Frame().GetActiveChild(), Frame().GetChildren()[0]);
    EXPECT_EQ(view->GetDocument().GetPathName(), m_folder + "ボーリング孔.tvq");
}

TEST_F(DropFilesTest, DroppedFileOfAnotherKindShowsTheInvalidFileMessage)
{
    // Only the local files of a drop count; a web address is passed over.
    ASSERT_TRUE(Drop({QUrl(QStringLiteral("https://example.com/a.tvq")), QUrl::fromLocalFile(m_text)}));
    ASSERT_EQ(m_ui.MessageCount(), 1);
    EXPECT_EQ(m_ui.LastMessage().text, LoadShellString(IDS_INVALID_FILE));
    EXPECT_EQ(m_ui.LastMessage().caption, LoadShellString(AFX_IDS_APP_TITLE));
    EXPECT_TRUE(Frame().GetChildren().empty());

    // Several files open one after the other; the bad one does not stop the rest.
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(m_text), QUrl::fromLocalFile(m_sample)}));
    EXPECT_EQ(m_ui.MessageCount(), 2);
    EXPECT_EQ(Frame().GetChildren().size(), 1u);
}

TEST_F(DropFilesTest, OnlyDragsCarryingLocalFilesAreTaken)
{
    struct Case {
        const char* name;
        QList<QUrl> urls;
        bool accepted;
    };
    const Case cases[] = {
        {"local file", {QUrl::fromLocalFile(m_sample)}, true},
        {"web address and local file", {QUrl(QStringLiteral("https://example.com/a.tvq")), QUrl::fromLocalFile(m_text)}, true},
        {"web address only", {QUrl(QStringLiteral("https://example.com/a.tvq"))}, false},
        {"no urls", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DragOver(c.urls), c.accepted);
    }
    // A drop without local files opens nothing and says nothing.
    EXPECT_FALSE(Drop({QUrl(QStringLiteral("https://example.com/a.tvq"))}));
    EXPECT_TRUE(Frame().GetChildren().empty());
    EXPECT_EQ(m_ui.MessageCount(), 0);
}

} // namespace
