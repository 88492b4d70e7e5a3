// The Qt views of the template dialogs, opened through CQtUiServices and worked by a
// driver (RunModal) the way a user would.
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CFieldDefineBlock.h"
#include "data/COrientColumn.h"
#include "data/CRealColumn.h"
#include "data/CTemplateList.h"
#include "data/ui/CTemplateEditDlgView.h"
#include "data/ui/CTemplateSaveAsDlgView.h"
#include "data/ui/CTemplateSelectDlgView.h"
#include "data/ui/DataDialogViews.h"
#include "platform/FileAccess.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/DialogControls.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar> // completes the status bar CQtUiServices.h declares

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

namespace {

// Each test gets Qt services with the data dialog views registered and a fresh template folder
// under /tmp. TearDown restores the previous services and deletes the folder with every file
// written into it.
class TemplateDlgViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetUiServices(&qt);
        RegisterDataDialogViews(qt);
        // mkdtemp overwrites the trailing XXXXXX in place, so the template must be a writable
        // array. A null result means no folder was made, and the ASSERT ends SetUp.
        char tmpl[] = "/tmp/vrd_tplviewXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        // The folder is handed to the list with a trailing slash.
        list.SetTemplateFolder((m_dir + "/").c_str());
    }
    void TearDown() override
    {
        SetUiServices(m_previous);
        std::filesystem::remove_all(m_dir);
    }

    // Key sends a press with no release, straight to the target widget. This is enough for the
    // view to act on Return and Escape.
    static void Key(QWidget* target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // A registered .tvm template with a depth, an orientation and a "Form" column.
    void AddTvm(const char* name, const char* title)
    {
        // The Form column gets three categories. The editor view later lists only two, so the
        // first one, whose name is empty, is not shown.
        CDataTable table;
        table.SetTitle(title);
        table.AddColumn(CRealColumn("深度", 100));
        table.AddColumn(COrientColumn("走向傾斜", 101));
        CCategoryColumn form("Form", CCategoryColumn::kCodeForm);
        form.AddCategoryEx("", 0, -1);
        form.AddCategoryEx("平面", 0, 0);
        form.AddCategoryEx("波状", 0, 1);
        table.AddColumn(form);
        const std::string path = m_dir + "/" + name;
        CFile file;
        // Both writing steps are asserted. In a helper returning void, a failed ASSERT ends only
        // the helper, so the test goes on with whatever AddTvm managed to register.
        ASSERT_TRUE(file.Create(path.c_str()));
        ASSERT_TRUE(CFieldDefineBlock().Write(file, table, nullptr));
        CDataSetEntry entry;
        entry.info.SetPath(path.c_str());
        entry.info.SetAuxName(title);
        // The entry is registered under the file's full path and the given title. ChooseTemplate
        // later returns that path.
        list.Add(entry);
    }

    CQtUiServices qt;
    IUiServices* m_previous = nullptr;
    CTemplateList list;
    std::string m_dir;
};

} // namespace

TEST_F(TemplateDlgViews, SelectViewMovesTheCheckAndOkTakesTheChoice)
{
    AddTvm("a.tvm", "A");
    AddTvm("b.tvm", "B");
    // Default index 1 makes the second row current and checked when the view opens. Because that
    // row is the default, the button reads as the release label.
    list.SetDefaultIndex(1);
    CString path;
    const BOOL chosen = RunModal([&] { return list.ChooseTemplate(nullptr, &path, TRUE); }, [&](QWidget* modal) {
        auto* view = qobject_cast<CTemplateSelectDlgView*>(modal);
        ASSERT_NE(view, nullptr);
        auto* rows = Control<QListWidget>(view, IDC_TEMPLATE_LIST);
        auto* setDefault = Control<QPushButton>(view, IDC_TEMPLATE_SET_DEFAULT);
        auto* edit = Control<QPushButton>(view, IDC_TEMPLATE_EDIT);
        auto* ok = Control<QPushButton>(view, IDOK);
        ASSERT_TRUE(rows && setDefault && edit && ok) << "the view lacks a control";
        EXPECT_EQ(FromQString(view->windowTitle()), "不連続面ﾃﾞｰﾀﾃﾝﾌﾟﾚｰﾄ選択");
        EXPECT_TRUE(edit->isHidden());
        ASSERT_EQ(rows->count(), 2);
        EXPECT_EQ(rows->currentRow(), 1);
        EXPECT_EQ(rows->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(FromQString(setDefault->text()), "指定の解除(&R)");

        // Moving to row 0 relabels the button, and clicking it moves the check to row 0. OK then
        // returns row 0's path and leaves the list's default index at 0.
        rows->setCurrentRow(0);
        EXPECT_EQ(FromQString(setDefault->text()), "標準に指定(&D)");
        setDefault->click();
        EXPECT_EQ(rows->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(rows->item(1)->checkState(), Qt::Unchecked);
        ok->click();
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(std::string(path), m_dir + "/a.tvm");
    EXPECT_EQ(list.GetDefaultIndex(), 0);
}

TEST_F(TemplateDlgViews, EditorViewEditsInPlaceAndClosesWithoutSaving)
{
    AddTvm("a.tvm", "A");
    // LoadTemplateAt returns a table the test owns; the unique_ptr frees it after the dialog,
    // which only borrows it through m_table.
    std::unique_ptr<CDataTable> table(list.LoadTemplateAt(0));
    ASSERT_TRUE(table);
    CTemplateEditDlg dlg;
    dlg.m_list = &list;
    dlg.m_templateIndex = 0;
    dlg.m_table = table.get();
    bool openAfterKeys = false;
    // The file's bytes are captured before editing so the end of the test can show that closing
    // without saving left the file untouched.
    const std::string before = ReadBytes(m_dir + "/a.tvm");
    const int result = RunModal([&] { return dlg.DoModal(); }, [&](QWidget* modal) {
        auto* view = qobject_cast<CTemplateEditDlgView*>(modal);
        ASSERT_NE(view, nullptr);
        auto* columns = Control<QListWidget>(view, IDC_TEMPLATE_COLUMNS);
        auto* categories = Control<QListWidget>(view, IDC_TEMPLATE_CATEGORIES);
        auto* save = Control<QPushButton>(view, IDC_TEMPLATE_SAVE);
        auto* close = Control<QPushButton>(view, IDC_TEMPLATE_CLOSE);
        ASSERT_TRUE(columns && categories && save && close) << "the view lacks a control";
        EXPECT_EQ(FromQString(view->windowTitle()), "ﾃﾝﾌﾟﾚｰﾄ編集 ( a )");
        EXPECT_TRUE(save->isEnabled());
        EXPECT_FALSE(categories->isEnabled());

        // Choosing the Form column fills and enables the categories list, which is disabled while
        // the first column is current.
        columns->setCurrentRow(2); // "Form"
        ASSERT_EQ(categories->count(), 2);
        EXPECT_TRUE(categories->isEnabled());
        categories->setCurrentRow(1);
        // Emitting the double-click signal directly opens the in-place QLineEdit as a child of the
        // list, without synthesising mouse input.
        emit categories->itemDoubleClicked(categories->item(1));
        auto* editor = categories->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        editor->setText(ToQString("うねり"));
        // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand as typing
        // would emit it.
        emit editor->textEdited(editor->text());
        // Return commits the edit and hides the editor. List row 1 is category 2, because the
        // empty category is not listed, hence the "  2: " prefix and GetCategoryName(2) below.
        Key(view, Qt::Key_Return);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(FromQString(categories->item(1)->text()), "  2: うねり");
        // Escape after the commit must not close the view; openAfterKeys records that it stayed
        // open.
        Key(view, Qt::Key_Escape);
        openAfterKeys = view->isVisible();

        // Modified: closing asks; "No" closes without saving.
        RunModal([&] { close->click(); }, [](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(message, nullptr);
            message->button(QMessageBox::No)->click();
        });
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(openAfterKeys);
    // The edit lives in the in-memory table only: m_saved stays false and the file's bytes match
    // those read before.
    EXPECT_STREQ(dynamic_cast<CCategoryColumn*>(table->GetColumn(2))->GetCategoryName(2), "うねり");
    EXPECT_FALSE(dlg.m_saved);
    EXPECT_EQ(ReadBytes(m_dir + "/a.tvm"), before);
}

TEST_F(TemplateDlgViews, SaveAsViewTakesARowAndReturnsTheFileName)
{
    AddTvm("a.tvm", "A");
    CTemplateSaveAsDlg dlg;
    dlg.m_list = &list;
    const int result = RunModal([&] { return dlg.DoModal(); }, [&](QWidget* modal) {
        auto* view = qobject_cast<CTemplateSaveAsDlgView*>(modal);
        ASSERT_NE(view, nullptr);
        auto* rows = Control<QListWidget>(view, IDC_TEMPLATE_SAVE_AS_LIST);
        auto* name = Control<QLineEdit>(view, IDC_TEMPLATE_SAVE_AS_NAME);
        auto* ok = Control<QPushButton>(view, IDOK);
        ASSERT_TRUE(rows && name && ok) << "the view lacks a control";
        EXPECT_EQ(FromQString(view->windowTitle()), "名前を付けて保存");
        ASSERT_EQ(rows->count(), 1);
        // Selecting the only row copies its file name into the name edit.
        rows->setCurrentRow(0);
        EXPECT_EQ(FromQString(name->text()), "a.tvm");
        name->setText(QStringLiteral("new.txt"));
        // The typed "new.txt" comes back as "new.tvm", so the dialog replaces the typed extension
        // with the template one.
        ok->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_fileName, "new.tvm");
}
