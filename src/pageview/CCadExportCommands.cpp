/*
 * Runs the CAD export commands. DoCadExport shows the export dialog and stores the settings it
 * confirms in the document and the shell. It then makes a job and hands it to ExportCadPages or
 * ExportCadSelectedGraph; each draws items through the job's draw context, ends the page, checks
 * for errors and saves. m_running, held by RunningScope for the run, blocks a second run started
 * while Pump lets the interface handle events. m_cancel, set by RequestCancel during those events,
 * is read after each Pump and after each handled page.
 */
#include "pageview/CCadExportCommands.h"

#include "cadexport/CCadExportDlg.h"
#include "cadexport/CCadExportJob.h"
#include "cadexport/CFileExistsDlg.h"
#include "cadexport/CSxfWriter.h"
#include "cadexport/CadExportKinds.h"
#include "common/Helpers.h"
#include "data/ShellServices.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocItem.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "pageview/IDocCommandView.h"
#include "platform/CWnd.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"

#include <new>

namespace {

// Clears the running flag however the run ends.
class RunningScope {
public:
    // Starting a run also clears any earlier cancel request, so an old Esc cannot stop the new
    // run.
    RunningScope(BOOL& running, bool& cancel) : m_running(running)
    {
        m_running = TRUE;
        cancel = false;
    }
    // Every return out of DoCadExport after the scope is made resets m_running through this
    // destructor.
    ~RunningScope() { m_running = FALSE; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    BOOL& m_running;
};

// The SXF text lines the job's last save cut to fit their records.
int CutTexts(const CCadExportJob& job)
{
    // Zero when the job holds no SXF writer.
    const CSxfWriter* sxf = job.GetSxfWriter();
    return sxf ? sxf->GetCutTextCount() : 0;
}

// The files a run wrote: the first, and "～ last" on a line of its own when there were
// more.
CString WrittenRange(const CString& first, const CString& last)
{
    // Example: "a_01.dxf" and "a_03.dxf" give "a_01.dxf\n～ a_03.dxf". A single file, or two empty
    // strings when nothing was written, come back unchanged.
    return first == last ? first : first + "\n～ " + last;
}

} // namespace

void CCadExportCommands::OnFileDxfExport()
{
    DoCadExport(kCadExportDxf);
}

void CCadExportCommands::OnFileSxfP21Export()
{
    DoCadExport(kCadExportSxfP21);
}

void CCadExportCommands::OnFileSxfSfcExport()
{
    DoCadExport(kCadExportSxfSfc);
}

CString CCadExportCommands::MakePagePath(const char* basePath, int page, int kind)
{
    CString path;
    // Page 7 becomes "_07", while page 100 keeps all three digits because %02d only pads. The
    // format supplies the dot before the kind's extension.
    path.Format("%s_%02d.%s", ReplacePathExtension(basePath, "").c_str(), page, GetCadExportExtension(kind));
    return path;
}

void CCadExportCommands::Message(const char* format, const char* label, const char* path)
{
    CString text;
    // format takes the label through its %s.
    text.Format(format, label);
    // A null or empty path, as WrittenRange gives for a run that saved nothing, adds no second
    // line.
    if (path && *path) {
        // Which file it was, on a line of its own.
        text += "\n";
        text += path;
    }
    GetUiServices().MessageBox(text, kInfoCaption, MB_OK);
}

bool CCadExportCommands::Pump()
{
    // RequestCancel can run among the events handled here, so the flag is read only after the
    // pump.
    GetUiServices().PumpWaitingMessage();
    return m_cancel;
}

void CCadExportCommands::RequestCancel()
{
    // Outside a run the request is dropped, so it cannot linger until the next run.
    if (m_running)
        m_cancel = true;
}

BOOL CCadExportCommands::CanExportSelectedGraph()
{
    if (!m_view.IsItemSelected())
        return FALSE;
    CTavixDocItem* item = m_view.GetSelectedItem();
    // Only top-level items qualify: a missing item or one with a parent gives FALSE.
    if (!item || item->GetParentItem())
        return FALSE;
    const int category = item->GetCategory();
    return category == CTavixDocItem::kCategoryRound || category == CTavixDocItem::kCategoryRect ? TRUE : FALSE;
}

std::unique_ptr<CCadExportJob> CCadExportCommands::CreateCadExportJob(int kind)
{
    CTavixDocument* doc = m_view.GetCommandDocument();
    if (!doc)
        return nullptr;
    // With nothrow new, a failed allocation gives null, which DoCadExport reports as kJobFailed,
    // instead of throwing.
    std::unique_ptr<CCadExportJob> job(new (std::nothrow) CCadExportJob);
    if (!job)
        return nullptr;
    job->SetKind(kind);
    IShellServices& shell = GetShellServices();
    // The shell's author data has already been updated from the dialog by DoCadExport, so the job
    // gets the values just confirmed.
    job->SetSxfAuthorInfo(shell.GetSxfAuthor().c_str(), shell.GetSxfOrganization().c_str());
    const SIZE paper = doc->GetPaperSize();
    // A failed Open also returns null, and the unique_ptr frees the job.
    if (!job->Open(m_view.GetCommandWnd(), paper.cx, paper.cy, doc->GetCadPaperFrame(), TRUE))
        return nullptr;
    return job;
}

void CCadExportCommands::DoCadExport(int kind)
{
    CTavixDocument* doc = m_view.GetCommandDocument();
    // The running check keeps an export started by an event handled during Pump from entering
    // while one runs.
    if (!doc || m_running)
        return;
    kind = NormalizeCadExportKind(kind);
    CWnd* wnd = m_view.GetCommandWnd();
    // The dialog belongs to the command window's dialog owner when there is a window, otherwise to
    // no owner.
    std::unique_ptr<CCadExportDlg> dlg(new (std::nothrow) CCadExportDlg(wnd ? wnd->GetDialogOwner() : nullptr));
    if (!dlg)
        return;
    IShellServices& shell = GetShellServices();
    dlg->m_kind = kind;
    dlg->m_view = wnd;
    dlg->m_documentFolder = GetPathDirectory(doc->GetPathName());
    dlg->m_fileName = doc->GetCadBasePath();
    dlg->m_graphFileName = doc->GetCadGraphPath();
    dlg->m_paperFrame = doc->GetCadPaperFrame();
    dlg->m_pageCount = doc->GetPageCount();
    dlg->m_graphAvailable = CanExportSelectedGraph();
    dlg->m_author = shell.GetSxfAuthor();
    dlg->m_organization = shell.GetSxfOrganization();
    dlg->m_range = CCadExportDlg::kRangeAll;
    // Every field is filled from the document and shell first, with the range set to all pages.
    // Cancelling leaves document and shell unchanged.
    if (dlg->DoModal() != IDOK)
        return;

    // The confirmed paper frame and author data are stored before the job is made, since
    // CreateCadExportJob reads both back from the document and the shell.
    doc->SetCadPaperFrame(dlg->m_paperFrame);
    shell.SetSxfAuthorInfo(dlg->m_author.c_str(), dlg->m_organization.c_str());

    // The scope starts after the dialog, so only making the job, drawing and saving count as the
    // run.
    RunningScope running(m_running, m_cancel);
    std::unique_ptr<CCadExportJob> job = CreateCadExportJob(kind);
    if (!job) {
        GetUiServices().MessageBox(kJobFailed, kInfoCaption, MB_OK);
        return;
    }
    switch (dlg->m_range) {
    case CCadExportDlg::kRangeAll:
    case CCadExportDlg::kRangePages:
        // The base path goes into the document first because ExportCadPages reads it back from
        // there to name each file.
        doc->SetCadBasePath(dlg->m_fileName.c_str());
        ExportCadPages(*job, dlg->m_firstPage, dlg->m_lastPage);
        break;
    case CCadExportDlg::kRangeGraph:
        // Likewise, ExportCadSelectedGraph saves to the document's graph path, so that path is
        // stored first.
        doc->SetCadGraphPath(dlg->m_graphFileName.c_str());
        ExportCadSelectedGraph(*job);
        break;
    default: {
        doc->SetCadBasePath(dlg->m_fileName.c_str());
        // Any other range exports the current page only; the document's index counts from 0 and
        // page numbers here from 1, so index 4 exports page 5.
        const int current = doc->GetCurrentPageIndex() + 1;
        ExportCadPages(*job, current, current);
        break;
    }
    }
}

CCadExportCommands::RunResult CCadExportCommands::ExportCadPages(CCadExportJob& job, int first, int last)
{
    CTavixDocument* doc = m_view.GetCommandDocument();
    CDrawContext* context = job.GetDrawContext();
    if (!doc || !context)
        return kRunFailed;
    const int kind = job.GetKind();
    const char* label = GetCadExportLabel(kind);
    CDC* dc = job.GetDC();
    const CString base = doc->GetCadBasePath();

    RunResult result = kRunDone;
    // The answer starts as overwrite and carries each page's choice into the next prompt.
    int answer = CFileExistsDlg::kOverwrite;
    int cutTexts = 0;
    CString firstWritten, lastWritten;
    // Events waiting before the first item are handled too; a cancel among them ends the run
    // before anything is drawn.
    if (Pump())
        result = kRunStopped;
    for (int p = first; result == kRunDone && p <= last; ++p) {
        CTavixDocPage* page = doc->GetPage(p - 1);
        if (!page) {
            // A missing page or item is recorded as a CAD error, so the check after EndPage fails
            // the run with kDataFailed.
            context->CheckCadResult(0);
        } else {
            const int count = page->GetItemCount();
            for (int j = 0; j < count; ++j) {
                CTavixDocItem* item = page->GetItem(j);
                if (!item) {
                    context->CheckCadResult(0);
                    continue;
                }
                CString status;
                status.Format(kProgress, p, j + 1, count);
                GetUiServices().SetStatusText(status);
                if (Pump()) {
                    result = kRunStopped;
                    break;
                }
                item->Draw(dc, *context);
            }
            // A stop among the items leaves the page without EndPage and unsaved.
            if (result != kRunDone)
                break;
        }
        // The page is ended before its errors are checked and before it is saved.
        job.EndPage();
        if (context->HasCadErrors()) {
            Message(kDataFailed, label);
            result = kRunFailed;
            break;
        }
        CString path = MakePagePath(base, p, kind);
        BOOL abort = FALSE;
        // ConfirmCadOverwrite may rename path. A skipped page is neither saved nor counted: pages
        // 1 to 3 with page 2 skipped give "_01" to "_03".
        if (ConfirmCadOverwrite(path, answer, abort)) {
            if (!job.Save(path)) {
                Message(kFileFailed, label, path);
                result = kRunFailed;
                break;
            }
            // The count of cut texts adds up over all saved pages.
            cutTexts += CutTexts(job);
            if (firstWritten.IsEmpty())
                firstWritten = path;
            lastWritten = path;
        }
        // Checked after the page is handled, so a page saved before an abort, or before an Esc
        // caught in the prompt's pump, is kept; a stop shows no message.
        if (abort || m_cancel) {
            result = kRunStopped;
            break;
        }
        // The next page gets a writer of its own; after the last page there is none to
        // prepare, so a run that wrote every page cannot end as a failure here.
        if (p < last && !job.NextPage(doc->GetPaperSize().cx, doc->GetPaperSize().cy, doc->GetCadPaperFrame(), TRUE)) {
            Message(kDataFailed, label);
            result = kRunFailed;
            break;
        }
    }
    // Runs however the loop ended, replacing the last progress text with the cut count or an empty
    // status.
    ShowCutTexts(cutTexts);
    if (result == kRunDone)
        Message(kFileDone, label, WrittenRange(firstWritten, lastWritten));
    return result;
}

void CCadExportCommands::ShowCutTexts(int count)
{
    CString status;
    if (count > 0)
        status.Format(kTextsCut, count);
    GetUiServices().SetStatusText(status);
}

BOOL CCadExportCommands::ConfirmCadOverwrite(CString& path, int& answer, BOOL& abort)
{
    // No file at the path means it is written without asking.
    if (!CheckFileExists(path))
        return TRUE;
    CWnd* wnd = m_view.GetCommandWnd();
    std::unique_ptr<CFileExistsDlg> prompt(new (std::nothrow) CFileExistsDlg(wnd ? wnd->GetDialogOwner() : nullptr));
    // If the prompt cannot be made, the page is skipped rather than the run aborted.
    if (!prompt)
        return FALSE;
    prompt->m_fileName = path;
    prompt->m_answer = answer;
    prompt->m_view = wnd;
    prompt->DoModal();
    // Events waiting after the prompt closes are handled here; a cancel among them is seen by
    // ExportCadPages once this returns.
    Pump();
    answer = prompt->m_answer;
    switch (answer) {
    case CFileExistsDlg::kRename:
        path = prompt->m_fileName;
        return TRUE;
    case CFileExistsDlg::kSkip:
        return FALSE;
    case CFileExistsDlg::kAbort:
        abort = TRUE;
        return FALSE;
    // Overwrite, and any other answer, writes to the path unchanged.
    default:
        return TRUE;
    }
}

CCadExportCommands::RunResult CCadExportCommands::ExportCadSelectedGraph(CCadExportJob& job)
{
    CTavixDocument* doc = m_view.GetCommandDocument();
    CDrawContext* context = job.GetDrawContext();
    if (!doc || !context)
        return kRunFailed;
    const char* label = GetCadExportLabel(job.GetKind());
    CTavixDocItem* item = m_view.GetSelectedItem();
    // With nothing selected a CAD error is recorded, so the run ends with kDataFailed instead of
    // saving.
    if (item)
        item->Draw(job.GetDC(), *context);
    else
        context->CheckCadResult(0);
    job.EndPage();
    if (context->HasCadErrors()) {
        Message(kDataFailed, label);
        return kRunFailed;
    }
    const CString path = doc->GetCadGraphPath();
    if (!job.Save(path)) {
        Message(kFileFailed, label, path);
        return kRunFailed;
    }
    // Unlike ExportCadPages, this sets the status bar only when some text was cut, and otherwise
    // leaves it as it was.
    if (const int cut = CutTexts(job))
        ShowCutTexts(cut);
    Message(kFileDone, label, path);
    return kRunDone;
}
