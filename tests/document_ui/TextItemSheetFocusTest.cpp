// The text item's dialog opens with the cursor in its text, ready for typing.
#include "document/CDocItemText.h"
#include "document/DocItemTextSheet.h"
#include "document/ui/DocItemTextPageView.h"
#include "document/ui/DocumentDialogViews.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextCursor>

#include <memory>

namespace {

TEST(TextItemSheet, OpensWithTheCursorInTheText)
{
    CQtUiServices services;
    RegisterDocumentDialogViews(services);
    CDocItemText item;
    item.SetText("孔口\r\n標高");
    DocItemTextSheet sheet("ﾃｷｽﾄ");
    sheet.LoadFrom(item);
    sheet.BeginModal();
    sheet.OnInitDialog();
    std::unique_ptr<QDialog> dialog(services.CreateView(sheet, nullptr));
    auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    auto* page = qobject_cast<DocItemTextPageView*>(view->PageView(0));
    ASSERT_NE(page, nullptr);
    view->show();
    QApplication::setActiveWindow(view);
    EXPECT_EQ(QApplication::focusWidget(), page->TextEdit());
    // The text stays as it is; the cursor waits at its end.
    EXPECT_FALSE(page->TextEdit()->textCursor().hasSelection());
    EXPECT_TRUE(page->TextEdit()->textCursor().atEnd());
    view->reject();
}

} // namespace
