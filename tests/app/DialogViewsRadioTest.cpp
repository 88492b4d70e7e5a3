// Every radio group of every registered dialog and page view takes a click and the
// arrow keys, reaches the model through the data exchange, and shows the model's value
// when the view opens again. The views are the ones the program registers at start-up.
#include "support/QtTestApp.h"

#include "DepthGraphResources.h"
#include "NetsResources.h"
#include "app/AppDialogViews.h"
#include "depthgraphs/CApparentGraphPage.h"
#include "nets/CSGraphPage.h"
#include "platform/CPropertySheetModel.h"
#include "platform/CScriptedUi.h"
#include "platform/qt/CModelPageView.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStatusBar>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// The radio buttons of a view by the first id of their store group.
using Groups = std::map<int, std::vector<std::pair<int, QRadioButton*>>>;

Groups RadioGroups(const CDialogModel& model, QWidget* root)
{
    Groups groups;
    for (QRadioButton* radio : root->findChildren<QRadioButton*>()) {
        const QString name = radio->objectName();
        if (!name.startsWith(QStringLiteral("control")))
            continue;
        const int id = name.mid(7).toInt();
        const int group = model.Controls().RadioGroupOf(id);
        if (group == 0) {
            ADD_FAILURE() << "radio button " << id << " is no radio button of the model";
            continue;
        }
        groups[group].push_back({id, radio});
    }
    return groups;
}

bool HasRadioControls(const CDialogModel& model)
{
    for (int id : model.Controls().Ids())
        if (model.Controls().RadioGroupOf(id) != 0)
            return true;
    return false;
}

int CheckedId(const std::vector<std::pair<int, QRadioButton*>>& group)
{
    for (const auto& [id, radio] : group)
        if (radio->isChecked())
            return id;
    return 0;
}

void PressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// An opened view: the window, the widget that holds the model's controls, and the
// model whose store and data exchange they use.
struct OpenedView {
    std::unique_ptr<QDialog> window;
    QWidget* controls = nullptr;
};

// Clicks and arrow keys on every group; returns the choice each group was left with.
std::map<int, int> ExerciseGroups(CDialogModel& model, OpenedView& view, int& groupsChanged)
{
    std::map<int, int> chosen;
    view.window->show();
    QApplication::setActiveWindow(view.window.get());
    for (auto& [group, buttons] : RadioGroups(model, view.controls)) {
        SCOPED_TRACE(group);
        // The model's value shows.
        for (const auto& [id, radio] : buttons)
            EXPECT_EQ(radio->isChecked(), model.Controls().GetCheck(id) == BST_CHECKED) << id;

        // A click on another choice.
        QRadioButton* target = nullptr;
        int targetId = 0;
        for (const auto& [id, radio] : buttons)
            if (!target && !radio->isChecked() && radio->isEnabledTo(view.window.get()) &&
                radio->isVisibleTo(view.window.get())) {
                target = radio;
                targetId = id;
            }
        if (!target)
            continue; // no other choice is open to the user
        target->click();
        EXPECT_EQ(CheckedId(buttons), targetId);
        for (const auto& [id, radio] : buttons)
            EXPECT_EQ(model.Controls().GetCheck(id), id == targetId ? BST_CHECKED : BST_UNCHECKED) << id;
        // Through the data exchange into the model's field and back.
        EXPECT_TRUE(model.UpdateData(TRUE));
        EXPECT_TRUE(model.UpdateData(FALSE));
        EXPECT_EQ(model.Controls().GetCheck(targetId), BST_CHECKED);
        ++groupsChanged;
        chosen[group] = targetId;

        // The arrow keys move on to a neighbour, where there is one to move to.
        int open = 0;
        for (const auto& [id, radio] : buttons)
            open += radio->isEnabledTo(view.window.get()) && radio->isVisibleTo(view.window.get());
        if (open < 2)
            continue;
        target->setFocus();
        PressKey(target, Qt::Key_Down);
        if (CheckedId(buttons) == targetId)
            PressKey(target, Qt::Key_Up);
        const int moved = CheckedId(buttons);
        EXPECT_NE(moved, targetId) << "the arrow keys do not move the choice";
        EXPECT_EQ(model.Controls().GetCheck(moved), BST_CHECKED);
        EXPECT_TRUE(model.UpdateData(TRUE));
        chosen[group] = moved;
    }
    view.window->hide();
    return chosen;
}

void ExpectShown(CDialogModel& model, QWidget* controls, const std::map<int, int>& chosen)
{
    Groups groups = RadioGroups(model, controls);
    for (const auto& [group, id] : chosen) {
        SCOPED_TRACE(group);
        EXPECT_EQ(CheckedId(groups[group]), id);
    }
}

// What a fresh model lacks that its owner always fills in before it runs.
void Prepare(CDialogModel& model)
{
    switch (model.GetDialogId()) {
    case IDD_SGRAPH:
        static_cast<CSGraphPage&>(model).m_subInterval = 10;
        break;
    case IDD_APPARENT_GRAPH: {
        auto& page = static_cast<CApparentGraphPage&>(model);
        page.m_spacing = 20;
        page.m_width = 40.0;
        break;
    }
    default:
        break;
    }
}

class RegisteredViews : public ::testing::Test {
protected:
    RegisteredViews() { RegisterAllDialogViews(m_services); }

    OpenedView OpenDialog(CDialogModel& model)
    {
        model.BeginModal();
        model.OnInitDialog();
        OpenedView view;
        view.window.reset(m_services.CreateView(model, nullptr));
        view.controls = view.window.get();
        return view;
    }
    // A page opens under a sheet of its own, as the program shows it.
    OpenedView OpenPage(CPropertySheetModel& sheet)
    {
        sheet.BeginModal();
        sheet.OnInitDialog();
        OpenedView view;
        view.window.reset(m_services.CreateView(sheet, nullptr));
        auto* sheetView = qobject_cast<CPropertySheetView*>(view.window.get());
        view.controls = sheetView ? static_cast<QWidget*>(sheetView->PageView(0)) : nullptr;
        return view;
    }

    CScriptedUi m_ui; // messages of a failed exchange are recorded, never shown
    CQtUiServices m_services;
};

TEST_F(RegisteredViews, EveryRadioGroupTakesClicksAndArrowKeysAndReachesTheModel)
{
    int viewsWithRadios = 0;
    int groupsChanged = 0;
    for (UINT idd : m_services.GetDialogViewIds()) {
        SCOPED_TRACE(::testing::Message() << "dialog " << idd);
        std::unique_ptr<CDialogModel> model = m_services.MakeDialogModel(idd);
        if (!model) {
            ADD_FAILURE() << "no model can be made for the view of dialog " << idd;
            continue;
        }
        Prepare(*model);
        OpenedView view = OpenDialog(*model);
        if (model->IsEnded()) {
            // A dialog that needs more than a fresh model to open must not hide radios.
            EXPECT_FALSE(HasRadioControls(*model)) << "give dialog " << idd << " a setup in this test";
            continue;
        }
        ASSERT_NE(view.window, nullptr);
        if (RadioGroups(*model, view.controls).empty())
            continue;
        ++viewsWithRadios;
        const std::map<int, int> chosen = ExerciseGroups(*model, view, groupsChanged);
        model->UpdateData(TRUE);
        view.window.reset();
        OpenedView again = OpenDialog(*model);
        ExpectShown(*model, again.controls, chosen);
    }
    for (UINT idd : m_services.GetPageViewIds()) {
        SCOPED_TRACE(::testing::Message() << "page " << idd);
        std::unique_ptr<CPropertyPageModel> page = m_services.MakePageModel(idd);
        if (!page) {
            ADD_FAILURE() << "no model can be made for the view of page " << idd;
            continue;
        }
        Prepare(*page);
        std::map<int, int> chosen;
        {
            CPropertySheetModel sheet("ﾌﾟﾛﾊﾟﾃｨ");
            sheet.AddPage(page.get());
            OpenedView view = OpenPage(sheet);
            ASSERT_NE(view.controls, nullptr);
            if (RadioGroups(*page, view.controls).empty())
                continue;
            ++viewsWithRadios;
            chosen = ExerciseGroups(*page, view, groupsChanged);
            sheet.OnCommand(IDOK);
            EXPECT_TRUE(sheet.IsEnded());
        }
        CPropertySheetModel sheet("ﾌﾟﾛﾊﾟﾃｨ");
        sheet.AddPage(page.get());
        OpenedView again = OpenPage(sheet);
        ASSERT_NE(again.controls, nullptr);
        ExpectShown(*page, again.controls, chosen);
        sheet.OnCommand(IDCANCEL);
    }
    // The projection, axis and print pages have radio groups at the least.
    EXPECT_GE(viewsWithRadios, 3);
    EXPECT_GE(groupsChanged, 4);
}

} // namespace
