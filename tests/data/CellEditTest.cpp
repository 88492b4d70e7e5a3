// The grid's cell editor without a window: what it keeps, what an attached window is told,
// the keys it leaves to the grid, and a cell's text by the column kind.
#include "data/CCategoryColumn.h"
#include "data/CCellEdit.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTextColumn.h"
#include "data/GridKeys.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The calls a window gets, one line each.
class RecordingWindow : public ICellEditWindow {
public:
    void MoveWindow(const RECT& r) override
    {
        calls.push_back("move " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                        std::to_string(r.right) + "," + std::to_string(r.bottom));
    }
    void ShowWindow(BOOL show) override { calls.push_back(show ? "show" : "hide"); }
    void SetWindowText(const char* text, BOOL all) override
    {
        calls.push_back(std::string("text ") + text + (all ? " (all)" : ""));
    }
    void SetFocus() override { calls.push_back("focus"); }

    // Calls in the order the editor made them. Tests compare the whole list, so both order and
    // wording count: a text call without select-all has no " (all)" ending.
    std::vector<std::string> calls;
};

// Before Create, SetText and Open leave no trace. After Create the editor holds an empty text, is
// hidden and has the rect 0,0,24,48.
TEST(CellEdit, KeepsNothingBeforeCreateAndStartsHiddenAndEmpty)
{
    CCellEdit edit;
    edit.SetText("x", TRUE);
    EXPECT_EQ(edit.GetText(), "");
    edit.Open(RECT{1, 2, 3, 4}, "y");
    EXPECT_FALSE(edit.IsVisible());

    ASSERT_TRUE(edit.Create());
    EXPECT_TRUE(edit.IsCreated());
    EXPECT_EQ(edit.GetText(), "");
    EXPECT_FALSE(edit.IsVisible());
    EXPECT_EQ(edit.GetRect(), (RECT{0, 0, 24, 48}));
    edit.SetText("abc", TRUE);
    edit.SetText(nullptr, FALSE); // ignored
    EXPECT_EQ(edit.GetText(), "abc");
    EXPECT_TRUE(edit.IsAllSelected());
    // OnTextEdited stands for typing in the window: it replaces the text and drops the select-all
    // state that SetText(..., TRUE) set.
    edit.OnTextEdited("abcd");
    EXPECT_EQ(edit.GetText(), "abcd");
    EXPECT_FALSE(edit.IsAllSelected());
}

TEST(CellEdit, TheWindowMirrorsEveryChangeButWhatItTyped)
{
    CCellEdit edit;
    ASSERT_TRUE(edit.Create());
    RecordingWindow window;
    edit.SetWindow(&window);
    // Attaching a window pushes the editor's state at once: its rect, its current empty text
    // without select-all, then hide.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"move 0,0,24,48", "text ", "hide"}));

    window.calls.clear();
    // Open sends move, text with all selected, then show. OnTextEdited sends nothing because the
    // window already holds what was typed, but SetText of the same text is still sent, so the list
    // has six calls.
    edit.Open(RECT{10, 20, 70, 40}, "1.50");
    edit.OnTextEdited("2");
    edit.SetText("2", TRUE);
    edit.SetFocus();
    edit.Close();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"move 10,20,70,40", "text 1.50 (all)", "show", "text 2 (all)",
                                                      "focus", "hide"}));
    EXPECT_EQ(edit.GetRect(), (RECT{10, 20, 70, 40}));

    // Once detached, calls still change the kept text but reach no window, so the count stays at
    // six.
    edit.SetWindow(nullptr);
    edit.SetText("3");
    EXPECT_EQ(window.calls.size(), 6u);
    EXPECT_EQ(edit.GetText(), "3");
}

TEST(CellEdit, TabEnterAndEscAreTheGrids)
{
    // These three keys go to the grid; key 0, letters, arrows, Delete, Home and PageDown stay with
    // the editor.
    for (int key : {int(kGridKeyTab), int(kGridKeyEnter), int(kGridKeyEsc)})
        EXPECT_TRUE(CCellEdit::PassesKeyToGrid(key)) << key;
    for (int key : {0, int('A'), int(kGridKeyLeft), int(kGridKeyDelete), int(kGridKeyHome), int(kGridKeyPageDown)})
        EXPECT_FALSE(CCellEdit::PassesKeyToGrid(key)) << key;
}

// One record of each kind; the text a cell shows in the editor, and what the editor's text
// does to it.
TEST(CellEdit, CellTextGoesByTheColumnKind)
{
    CScriptedUi ui;
    // The format pairs fit the shown texts: 1.5 with {3, 2} is expected as "1.50", and 2.0 with
    // {1, 1} as "2.0".
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 2});
    COrientColumn orient("走向傾斜", 101);
    CPositiveColumn aperture("開口幅", 105, NumberFormatPair{1, 1});
    CCategoryColumn sort("Sort", 104);
    sort.AddCategory("A");
    sort.AddCategory("B");
    CTextColumn memo("備考");
    std::vector<CDataColumn*> columns{&depth, &orient, &aperture, &sort, &memo};
    for (CDataColumn* c : columns)
        ASSERT_EQ(c->AddRow(), 0);
    depth.SetValue(0, 1.5);
    orient.SetValue(0, COrientation(30, 45));
    aperture.SetValue(0, 2.0);
    // The category cell holds a record code, and its expected text is that code, "1", not a
    // category name.
    sort.SetRecordCode(0, 1);
    memo.SetValue(0, "メモ");

    struct Case {
        CDataColumn* column;
        const char* shown;
        const char* good;
        const char* refused; // null: every text is taken
    } cases[] = {
        {&depth, "1.50", "2.25", "abc"},
        {&orient, "N30E 45SE", "N40W 30SW", "N95E 10SE"},
        {&aperture, "2.0", "0.5", "-1"},
        {&sort, "1", "2", "x"},
        {&memo, "メモ", "何でも", nullptr},
    };
    // For each kind: the shown text; then a good text that must store without any message and read
    // back as given; then a refused text that must return FALSE, raise exactly one message and
    // keep the good value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column->GetName().c_str());
        EXPECT_EQ(CCellEdit::CellText(c.column, 0), c.shown);
        // Resetting the scripted UI makes each case count only its own messages.
        ui.Reset();
        EXPECT_TRUE(CCellEdit::StoreCellText(c.column, 0, c.good));
        EXPECT_EQ(ui.MessageCount(), 0);
        EXPECT_EQ(CCellEdit::CellText(c.column, 0), c.good);
        if (!c.refused)
            continue;
        EXPECT_FALSE(CCellEdit::StoreCellText(c.column, 0, c.refused));
        EXPECT_EQ(ui.MessageCount(), 1);
        EXPECT_EQ(CCellEdit::CellText(c.column, 0), c.good); // unchanged
    }
    // A null column gives an empty text, and storing into it reports success.
    EXPECT_EQ(CCellEdit::CellText(nullptr, 0), "");
    EXPECT_TRUE(CCellEdit::StoreCellText(nullptr, 0, "x"));
}

} // namespace
