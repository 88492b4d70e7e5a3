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

    void SetMainWindow(QWidget* window) { m_mainWindow = window; }
    void SetStatusBar(QStatusBar* bar) { m_statusBar = bar; }

    void RegisterDialogView(UINT idd, DialogViewFactory factory);
    void RegisterPageView(UINT idd, PageViewFactory factory);

    template <class TView, class TModel>
    void RegisterDialogView(UINT idd)
    {
        RegisterDialogView(idd, [](CDialogModel& m, QWidget* parent) -> QDialog* {
            TModel* model = dynamic_cast<TModel*>(&m);
            return model ? new TView(*model, parent) : nullptr;
        });
    }
    template <class TView, class TModel>
    void RegisterPageView(UINT idd)
    {
        RegisterPageView(idd, [](CPropertyPageModel& m, QWidget* parent) -> CModelPageView* {
            TModel* model = dynamic_cast<TModel*>(&m);
            return model ? new TView(*model, parent) : nullptr;
        });
    }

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
    int PumpWaitingMessage() override;

private:
    // The active modal dialog, else the main window.
    QWidget* DialogParent() const;

    QPointer<QWidget> m_mainWindow;
    QPointer<QStatusBar> m_statusBar;
    std::map<UINT, DialogViewFactory> m_dialogViews;
    std::map<UINT, PageViewFactory> m_pageViews;
};
