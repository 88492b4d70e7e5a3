/*
 * Carries out the program's user-interface requests with Qt widgets: message boxes, modal dialogs
 * built from dialog models, and the file, font and colour choosers. Dialog and property-page views
 * are looked up by dialog id in tables filled through RegisterDialogView and RegisterPageView.
 * When no view fits, CreateView falls back to a property-sheet view or a generic layout. Each
 * dialog opened here is parented by DialogParent, which prefers an open modal widget over the main
 * window. Results come back as Windows-style codes such as IDOK and IDCANCEL.
 */
#include "platform/qt/CQtUiServices.h"

#include "platform/CPropertySheetModel.h"
#include "platform/PathUtil.h"
#include "platform/cp932.h"
#include "platform/qt/CFileDatesProxy.h"
#include "platform/qt/CModelDialogView.h"
#include "platform/qt/CQtFontDialog.h"
#include "platform/qt/CModelPageView.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/QtText.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

// Example: a filter named "Bitmap" with patterns "*.bmp;*.dib" gives "Bitmap (*.bmp *.dib)", since
// Qt separates patterns with spaces. A name "Text (*.txt)" with patterns "*.txt" is kept as it
// stands, and an empty name gives the patterns alone.
QStringList ToQtNameFilters(const std::vector<FileFilter>& filters)
{
    QStringList result;
    for (const FileFilter& f : filters) {
        QString patterns = ToQString(f.patterns.str());
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        QString name = ToQString(f.name.str()).trimmed();
        // Qt takes the patterns from the last parentheses; names such as
        // "Text (*.txt)" already end with them.
        if (name.endsWith(QLatin1Char(')')) && name.contains(QLatin1Char('(')) &&
            name.mid(name.lastIndexOf(QLatin1Char('(')) + 1).chopped(1).simplified() == patterns)
            result << name;
        else
            result << (name.isEmpty() ? patterns : name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return result;
}

// Registering an id again replaces both its factory and its model maker.
void CQtUiServices::RegisterDialogView(UINT idd, DialogViewFactory factory, DialogModelMaker maker)
{
    m_dialogViews[idd] = std::move(factory);
    m_dialogModels[idd] = std::move(maker);
}

void CQtUiServices::RegisterPageView(UINT idd, PageViewFactory factory, PageModelMaker maker)
{
    m_pageViews[idd] = std::move(factory);
    m_pageModels[idd] = std::move(maker);
}

std::vector<UINT> CQtUiServices::GetDialogViewIds() const
{
    std::vector<UINT> ids;
    for (const auto& entry : m_dialogViews)
        ids.push_back(entry.first);
    return ids;
}

std::vector<UINT> CQtUiServices::GetPageViewIds() const
{
    std::vector<UINT> ids;
    for (const auto& entry : m_pageViews)
        ids.push_back(entry.first);
    return ids;
}

// Null when the id was never registered or its maker is empty.
std::unique_ptr<CDialogModel> CQtUiServices::MakeDialogModel(UINT idd) const
{
    auto it = m_dialogModels.find(idd);
    return it != m_dialogModels.end() && it->second ? it->second() : nullptr;
}

std::unique_ptr<CPropertyPageModel> CQtUiServices::MakePageModel(UINT idd) const
{
    auto it = m_pageModels.find(idd);
    return it != m_pageModels.end() && it->second ? it->second() : nullptr;
}

// Null when no page view is registered for the page's dialog id.
CModelPageView* CQtUiServices::CreatePageView(CPropertyPageModel& page, QWidget* parent) const
{
    auto it = m_pageViews.find(page.GetDialogId());
    return it == m_pageViews.end() ? nullptr : it->second(page, parent);
}

QWidget* CQtUiServices::DialogParent() const
{
    // A modal widget already open is preferred, so a nested dialog stacks over it rather than over
    // the main window.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_mainWindow.data();
}

int CQtUiServices::MessageBox(const char* text, const char* caption, UINT flags)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONEXCLAMATION: icon = QMessageBox::Warning; break;
    case MB_ICONASTERISK: icon = QMessageBox::Information; break;
    default: break;
    }
    // Buttons in the order of the Windows box; the default is counted in that order.
    std::vector<QMessageBox::StandardButton> order;
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: order = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case MB_ABORTRETRYIGNORE: order = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
    case MB_YESNOCANCEL: order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case MB_YESNO: order = {QMessageBox::Yes, QMessageBox::No}; break;
    case MB_RETRYCANCEL: order = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    default: order = {QMessageBox::Ok}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (auto b : order)
        buttons |= b;

    QMessageBox box(icon, ToQString(caption), ToQString(text), buttons, DialogParent());
    // The MB_DEFMASK bits count buttons from 0: MB_DEFBUTTON2 gives 1, so MB_YESNOCANCEL |
    // MB_DEFBUTTON2 makes No the default. An index past the last button falls back to the first.
    const size_t def = (flags & MB_DEFMASK) >> 8;
    box.setDefaultButton(order[def < order.size() ? def : 0]);
    // The button matching this close result becomes the escape button, and the value is also
    // returned when no button was clicked; with MB_YESNO and a close result of IDNO, Escape
    // answers No.
    const int closeResult = DefaultCloseResult(flags);
    for (auto b : order) {
        const bool isClose = (b == QMessageBox::Ok && closeResult == IDOK) || (b == QMessageBox::Cancel && closeResult == IDCANCEL) ||
                             (b == QMessageBox::No && closeResult == IDNO) || (b == QMessageBox::Abort && closeResult == IDABORT);
        if (isClose)
            box.setEscapeButton(b);
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return closeResult;
    }
}

void CQtUiServices::SetStatusText(const char* text)
{
    if (m_statusBar)
        m_statusBar->showMessage(ToQString(text));
}

QDialog* CQtUiServices::CreateView(CDialogModel& dialog, QWidget* parent)
{
    auto it = m_dialogViews.find(dialog.GetDialogId());
    // Dialog id 0 never uses a registered factory, and a factory that returns null falls through
    // to the generic views below.
    if (it != m_dialogViews.end() && dialog.GetDialogId() != 0)
        if (QDialog* view = it->second(dialog, parent))
            return view;
    // A property sheet gets a sheet view whose pages come from the page-view table through
    // CreatePageView.
    if (auto* sheet = dynamic_cast<CPropertySheetModel*>(&dialog)) {
        auto pages = [this](CPropertyPageModel& page, QWidget* parent) { return CreatePageView(page, parent); };
        return new CPropertySheetView(*sheet, pages, parent);
    }
    auto* view = new CModelDialogView(dialog, parent);
    view->BuildGenericLayout();
    return view;
}

int CQtUiServices::DoModal(CDialogModel& dialog)
{
    // The model runs OnInitDialog before any view exists; if that ends the dialog, its result is
    // returned and no window is shown.
    dialog.BeginModal();
    dialog.OnInitDialog();
    if (dialog.IsEnded())
        return dialog.GetResult();
    // The unique_ptr deletes the view when DoModal returns.
    std::unique_ptr<QDialog> view(CreateView(dialog, DialogParent()));
    view->exec();
    if (!dialog.IsEnded())
        dialog.EndDialog(IDCANCEL); // closed from outside (the program quitting)
    return dialog.GetResult();
}

int CQtUiServices::FileDialog(FileDialogRequest& request)
{
    QFileDialog dialog(DialogParent(), ToQString(request.title.str()));
    // Qt's own dialog shows its dates in the program's language, as its other texts.
    dialog.setProxyModel(new CFileDatesProxy(&dialog));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (request.open)
        dialog.setFileMode((request.flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    if (!(request.flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.defaultExt.IsEmpty())
        dialog.setDefaultSuffix(ToQString(request.defaultExt.str()));

    const QStringList filters = ToQtNameFilters(request.filters);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // request.filterIndex counts from 1; 0 or a number past the list selects the first filter,
        // so 3 with two filters selects the first.
        const int index = request.filterIndex - 1;
        dialog.selectNameFilter(filters.at(index >= 0 && index < filters.size() ? index : 0));
    }

    const CString start = GetFileDialogStartPath(request);
    if (!start.IsEmpty()) {
        const QString initial = QString::fromStdString(ToNativePath(start));
        const QFileInfo info(initial);
        if (info.isDir()) {
            dialog.setDirectory(initial);
        } else {
            if (!info.path().isEmpty())
                dialog.setDirectory(info.path());
            // A pattern such as "*.bmp" as the initial name only narrows the list on
            // Windows, as the name filters do here; in Qt's name box it would become
            // the name of the file saved.
            if (!info.fileName().contains(u'*') && !info.fileName().contains(u'?'))
                dialog.selectFile(info.fileName());
        }
    }

    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return IDCANCEL;
    request.paths.clear();
    for (const QString& file : files)
        request.paths.push_back(FromNativePath(file.toStdString()));
    // With multiple selection, path holds the first file and paths holds them all.
    request.path = request.paths.front();
    if (!filters.isEmpty())
        request.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    // The folder of the first chosen file is passed to SetFileDialogFolder.
    SetFileDialogFolder(GetPathDirectory(request.path));
    return IDOK;
}

int CQtUiServices::FontDialog(LOGFONT& font, COLORREF& color, DWORD flags)
{
    CQtFontDialog dialog(font, color, (flags & CF_EFFECTS) != 0, DialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    font = dialog.GetLogFont();
    // The font is always written back, but the colour only with CF_EFFECTS, the only case in which
    // the dialog shows a colour button.
    if (flags & CF_EFFECTS)
        color = dialog.GetColor();
    return IDOK;
}

// The flags are ignored; only the red, green and blue channels pass through.
int CQtUiServices::ColorDialog(COLORREF& color, DWORD)
{
    const QColor initial(GetRValue(color), GetGValue(color), GetBValue(color));
    const QColor chosen = QColorDialog::getColor(initial, DialogParent());
    if (!chosen.isValid())
        return IDCANCEL;
    color = RGB(chosen.red(), chosen.green(), chosen.blue());
    return IDOK;
}

BOOL CQtUiServices::OpenWithDesktop(const char* path)
{
    // A null or empty path returns FALSE without calling Qt.
    if (!path || !*path)
        return FALSE;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(ToNativePath(path)))) ? TRUE : FALSE;
}

CString CQtUiServices::GetDefaultPrinterName()
{
    return CString(FromQString(QPrinterInfo::defaultPrinterName()));
}

int CQtUiServices::PumpWaitingMessage()
{
    // One pass over the events already waiting (QCoreApplication::processEvents without
    // its loop), so that it tells whether anything was handled and never blocks.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // Without an event dispatcher for this thread, this returns 0.
    return dispatcher && dispatcher->processEvents(QEventLoop::AllEvents) ? 1 : 0;
}
