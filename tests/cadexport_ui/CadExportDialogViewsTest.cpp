// The Qt views of the export dialog and the file-exists prompt, driven by clicks and
// keys on their widgets: the SXF group only in the SXF dialogs, the range radios and the
// file name, the page edits read on OK, and a prompt that only OK can end.
#include "cadexport/ui/CCadExportDlgView.h"
#include "cadexport/ui/CFileExistsDlgView.h"
#include "cadexport/ui/CadExportDialogViews.h"
#include "platform/CScriptedUi.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/FileBytes.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>
#include <memory>

namespace {

template <class T>
T* Control(QWidget& view, int id)
{
    // The lookup relies on each view naming its widgets "control" followed by the resource id; a
    // missing widget gives null, which is why the tests assert before using a result.
    return view.findChild<T*>(QStringLiteral("control%1").arg(id));
}

void Key(QWidget* target, int key, const QString& text = QString())
{
    // A press and its release are both delivered straight to the target with sendEvent, so the
    // widget has handled the key before Key returns and no event loop has to run.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// Types the text into the widget key by key.
void Type(QWidget* target, const QString& text)
{
    // Each character becomes its own key code plus the character as event text. For example '5'
    // gives Qt::Key_5, and 'u' gives Qt::Key_U with text "u", so lowercase letters survive.
    target->setFocus();
    for (QChar c : text)
        Key(target, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c));
}

// The dialog as the export command fills it, opened as the UI services open it.
std::unique_ptr<CCadExportDlg> OpenExportDialog(int kind, BOOL graph = FALSE)
{
    auto dlg = std::make_unique<CCadExportDlg>();
    // The fields are set before BeginModal and OnInitDialog, so initialisation and the view see
    // the values the export command would supply.
    dlg->m_kind = kind;
    dlg->m_fileName = "/tmp/plan.tvp";
    dlg->m_pageCount = 4;
    dlg->m_graphAvailable = graph;
    dlg->m_author = "山田";
    dlg->m_organization = "調査部";
    dlg->m_range = 0;
    dlg->BeginModal();
    dlg->OnInitDialog();
    return dlg;
}

TEST(CadExportDialogViews, BothDialogsHaveTheirViews)
{
    CQtUiServices services;
    RegisterCadExportDialogViews(services);
    const std::vector<UINT> ids = services.GetDialogViewIds();
    // Registration must yield exactly these two ids, export dialog first.
    EXPECT_EQ(ids, (std::vector<UINT>{IDD_CAD_EXPORT, IDD_CAD_FILE_EXISTS}));
    CCadExportDlg dlg;
    dlg.BeginModal();
    dlg.OnInitDialog();
    // The export dialog id has to produce the export view class and not a generic dialog.
    std::unique_ptr<QDialog> view(services.CreateView(dlg, nullptr));
    EXPECT_NE(dynamic_cast<CCadExportDlgView*>(view.get()), nullptr);
}

TEST(CadExportDialogViews, TheDxfDialogIsShorterWithoutTheSxfGroup)
{
    CScriptedUi ui;
    int heights[2] = {0, 0};
    // Kind 0 is the DXF dialog and kind 1 is the SXF one, as the expected titles and file
    // extensions show.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        auto dlg = OpenExportDialog(kind);
        CCadExportDlgView view(*dlg);
        view.show();
        QApplication::processEvents();
        EXPECT_EQ(view.windowTitle(), ToQString(kind ? "SXFﾌｧｲﾙ作成" : "DXFﾌｧｲﾙ作成"));
        auto* group = Control<QGroupBox>(view, IDC_CAD_SXF_GROUP);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->isVisible(), kind != 0);
        auto* author = Control<QLineEdit>(view, IDC_CAD_AUTHOR);
        ASSERT_NE(author, nullptr);
        EXPECT_EQ(author->text(), ToQString("山田"));
        EXPECT_EQ(Control<QLineEdit>(view, IDC_CAD_FILE_NAME)->text(),
                  QString::fromLatin1(kind ? "/tmp/plan.p21" : "/tmp/plan.dxf"));
        heights[kind] = view.height();
    }
    // The hidden SXF group must also give up its space, so the DXF view comes out shorter.
    EXPECT_LT(heights[0], heights[1]);
}

TEST(CadExportDialogViews, ClicksChooseTheRangeAndOkReadsThePageEdits)
{
    CScriptedUi ui;
    // Passing graph as TRUE is what enables the graph radio checked below.
    auto dlg = OpenExportDialog(1, TRUE);
    CCadExportDlgView view(*dlg);
    view.show();
    QApplication::processEvents();

    auto* graph = Control<QRadioButton>(view, IDC_CAD_RANGE_GRAPH);
    auto* pages = Control<QRadioButton>(view, IDC_CAD_RANGE_PAGES);
    auto* name = Control<QLineEdit>(view, IDC_CAD_FILE_NAME);
    ASSERT_TRUE(graph && pages && name);
    EXPECT_TRUE(graph->isEnabled());
    graph->click();
    // Choosing the graph range disables the file name, and choosing the pages range enables it
    // again. The radios are exclusive, so pages clears graph.
    EXPECT_FALSE(name->isEnabled());
    pages->click();
    EXPECT_TRUE(name->isEnabled());
    EXPECT_FALSE(graph->isChecked());

    auto* from = Control<QLineEdit>(view, IDC_CAD_PAGE_FROM);
    auto* to = Control<QLineEdit>(view, IDC_CAD_PAGE_TO);
    ASSERT_TRUE(from && to);
    EXPECT_EQ(from->text(), QStringLiteral("1"));
    // Selecting all first makes the typed "5" replace the initial "1" rather than join it.
    from->selectAll();
    Type(from, QStringLiteral("5"));
    Type(to, QStringLiteral("2"));
    auto* frame = Control<QCheckBox>(view, IDC_CAD_PAPER_FRAME);
    ASSERT_NE(frame, nullptr);
    // The click toggles the frame box, so m_paperFrame ending FALSE means it started checked.
    frame->click();
    auto* organization = Control<QLineEdit>(view, IDC_CAD_ORGANIZATION);
    organization->clear();
    Type(organization, QStringLiteral("Survey"));

    Control<QPushButton>(view, IDOK)->click();
    ASSERT_TRUE(dlg->IsEnded());
    EXPECT_EQ(dlg->GetResult(), IDOK);
    // The page edits are read only when OK is pressed, so these are the values OK stores, not what
    // the edits showed while typing.
    EXPECT_EQ(dlg->m_range, CCadExportDlg::kRangePages);
    EXPECT_EQ(dlg->m_firstPage, 2);
    EXPECT_EQ(dlg->m_lastPage, 4);
    EXPECT_FALSE(dlg->m_paperFrame);
    EXPECT_EQ(dlg->m_organization, "Survey");
    EXPECT_EQ(dlg->m_fileName, "/tmp/plan.p21");
}

TEST(CadExportDialogViews, TheBrowseButtonPutsTheChosenNameIntoTheEdit)
{
    CScriptedUi ui;
    auto dlg = OpenExportDialog(0);
    CCadExportDlgView view(*dlg);
    view.show();
    // The queued name answers the file chooser that the browse button opens. Its ".txt" is
    // replaced by the DXF extension.
    ui.QueueFile("/tmp/other.txt");
    auto* browse = Control<QToolButton>(view, IDC_CAD_FILE_REF);
    ASSERT_NE(browse, nullptr);
    browse->click();
    EXPECT_EQ(Control<QLineEdit>(view, IDC_CAD_FILE_NAME)->text(), QStringLiteral("/tmp/other.dxf"));
    // With no graph available, the graph radio stays disabled whatever file is chosen.
    EXPECT_FALSE(Control<QRadioButton>(view, IDC_CAD_RANGE_GRAPH)->isEnabled());
}

TEST(CadExportDialogViews, TheFileExistsPromptEndsOnlyThroughOk)
{
    CScriptedUi ui;
    const std::string path = (std::filesystem::temp_directory_path() / "vrd_cadview_01.sfc").string();
    // Writing a byte makes the path really exist, as the prompt expects.
    WriteBytes(path, "x");
    CFileExistsDlg dlg;
    dlg.m_fileName = path.c_str();
    // An answer of 2 preselects the skip radio.
    dlg.m_answer = 2;
    dlg.BeginModal();
    dlg.OnInitDialog();
    CFileExistsDlgView view(dlg);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.windowTitle(), ToQString("SXFﾌｧｲﾙ作成"));
    // The label shows only the file name, not its directory.
    EXPECT_EQ(Control<QLabel>(view, IDC_FILE_EXISTS_NAME)->text(), QStringLiteral("vrd_cadview_01.sfc"));
    EXPECT_TRUE(Control<QRadioButton>(view, IDC_FILE_EXISTS_SKIP)->isChecked());

    // Neither Escape nor a close request may end the prompt: the dialog stays unended and the view
    // visible.
    Key(&view, Qt::Key_Escape);
    view.close();
    QApplication::processEvents();
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_TRUE(view.isVisible());

    Control<QRadioButton>(view, IDC_FILE_EXISTS_ABORT)->click();
    Control<QPushButton>(view, IDOK)->click();
    ASSERT_TRUE(dlg.IsEnded());
    // OK stores the radio checked at that moment, here abort, and then hides the view.
    EXPECT_EQ(dlg.m_answer, CFileExistsDlg::kAbort);
    EXPECT_FALSE(view.isVisible());
    // The temporary file is removed so later runs start without it.
    std::filesystem::remove(path);
}

} // namespace
