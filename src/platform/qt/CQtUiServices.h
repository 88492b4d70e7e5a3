// The program's UI services: Qt message boxes, dialog views, the common dialogs, the
// main window's status bar and the system's default printer.
//
// Each subsystem's ui/ folder registers its views at start-up (static libraries drop
// self-registering objects, so registration is an explicit call):
//   services.RegisterDialogView<CFilterDlgView, CFilterDlg>(IDD_FILTER);
// A model without a registered view gets a generic form of its control store.
#pragma once

#include "platform/CPropertyPageModel.h"
#include "platform/UiServices.h"

#include <QPointer>
#include <QStatusBar>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

class CModelPageView;
class QDialog;
class QWidget;

// "Text (*.txt)" / "*.txt;*.text" -> "Text (*.txt *.text)" in the form Qt expects.
QStringList ToQtNameFilters(const std::vector<FileFilter>& filters);

class CQtUiServices : public IUiServices {
public:
    // A factory may return nullptr to fall back to the generic view.
    using DialogViewFactory = std::function<QDialog*(CDialogModel&, QWidget* parent)>;
    using PageViewFactory = std::function<CModelPageView*(CPropertyPageModel&, QWidget* parent)>;
    using DialogModelMaker = std::function<std::unique_ptr<CDialogModel>()>;
    using PageModelMaker = std::function<std::unique_ptr<CPropertyPageModel>()>;

    void SetMainWindow(QWidget* window) { m_mainWindow = window; }
    void SetStatusBar(QStatusBar* bar) { m_statusBar = bar; }

    // maker (optional) makes a fresh model of the kind the view shows.
    void RegisterDialogView(UINT idd, DialogViewFactory factory, DialogModelMaker maker = {});
    void RegisterPageView(UINT idd, PageViewFactory factory, PageModelMaker maker = {});

    template <class TView, class TModel>
    void RegisterDialogView(UINT idd)
    {
        DialogModelMaker maker;
        if constexpr (std::is_default_constructible_v<TModel>)
            maker = [] { return std::unique_ptr<CDialogModel>(new TModel); };
        RegisterDialogView(
            idd,
            [](CDialogModel& m, QWidget* parent) -> QDialog* {
                TModel* model = dynamic_cast<TModel*>(&m);
                return model ? new TView(*model, parent) : nullptr;
            },
            std::move(maker));
    }
    template <class TView, class TModel>
    void RegisterPageView(UINT idd)
    {
        PageModelMaker maker;
        if constexpr (std::is_default_constructible_v<TModel>)
            maker = [] { return std::unique_ptr<CPropertyPageModel>(new TModel); };
        RegisterPageView(
            idd,
            [](CPropertyPageModel& m, QWidget* parent) -> CModelPageView* {
                TModel* model = dynamic_cast<TModel*>(&m);
                return model ? new TView(*model, parent) : nullptr;
            },
            std::move(maker));
    }

    // The ids with a registered view, in ascending order.
    std::vector<UINT> GetDialogViewIds() const;
    std::vector<UINT> GetPageViewIds() const;
    // A fresh model of the kind registered for the id, where it can be made without
    // arguments; null otherwise (tests that go through every registered view).
    std::unique_ptr<CDialogModel> MakeDialogModel(UINT idd) const;
    std::unique_ptr<CPropertyPageModel> MakePageModel(UINT idd) const;
    // The registered view of a page; null without one.
    CModelPageView* CreatePageView(CPropertyPageModel& page, QWidget* parent) const;

    // The view DoModal would show for the model (the caller owns it). The model's
    // OnInitDialog must have run.
    QDialog* CreateView(CDialogModel& dialog, QWidget* parent);

    int MessageBox(const char* text, const char* caption, UINT flags) override;
    void SetStatusText(const char* text) override;
    int DoModal(CDialogModel& dialog) override;
    int FileDialog(FileDialogRequest& request) override;
    int FontDialog(LOGFONT& font, COLORREF& color, DWORD flags) override;
    int ColorDialog(COLORREF& color, DWORD flags) override;
    CString GetDefaultPrinterName() override;
    BOOL OpenWithDesktop(const char* path) override;
    int PumpWaitingMessage() override;

private:
    // The active modal dialog, else the main window.
    QWidget* DialogParent() const;

    QPointer<QWidget> m_mainWindow;
    QPointer<QStatusBar> m_statusBar;
    std::map<UINT, DialogViewFactory> m_dialogViews;
    std::map<UINT, PageViewFactory> m_pageViews;
    std::map<UINT, DialogModelMaker> m_dialogModels;
    std::map<UINT, PageModelMaker> m_pageModels;
};
