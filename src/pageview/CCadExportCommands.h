// The CAD export commands of the page view: 32854 DXF, 32855 SXF STEP (.p21) and 32856
// SXF feature comment (.sfc). Each opens the export dialog, then draws the chosen pages
// (or the selected graph) through an export job, one file per page named from the base
// name and the page number ("plan_01.dxf", ..., "plan_100.dxf"), asks what to do with a
// file that exists, and ends with one message titled "info" that names the full path of
// the file written (or of the first and the last), or of the file that failed.
//
// While pages are drawn the status bar shows "ﾍﾟｰｼﾞ [ p ]  ｸﾞﾗﾌ ( j / n )" and the user
// interface handles its waiting events between items, so the windows keep painting;
// RequestCancel (the page view's Esc key) stops the run before the next item, without a
// message, keeping the files already written. The status bar is cleared at the end, or
// says how many SXF text lines were cut to fit their text features.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <memory>

class CCadExportJob;
class IDocCommandView;

class CCadExportCommands {
public:
    static constexpr const char* kInfoCaption = "info";
    static constexpr const char* kJobFailed = "作業用メモリ確保失敗";
    static constexpr const char* kDataFailed = "%sデータ作成失敗";
    static constexpr const char* kFileFailed = "%sファイル作成失敗";
    static constexpr const char* kFileDone = "%sファイルを作成しました";
    static constexpr const char* kProgress = "ﾍﾟｰｼﾞ [ %d ]  ｸﾞﾗﾌ ( %d / %d )";
    // Left in the status bar after a run whose SXF text lines did not fit the 256 bytes
    // a text feature holds and were cut at a character boundary.
    static constexpr const char* kTextsCut = "256ﾊﾞｲﾄを超える文字列 %d 行を切り詰めました";

    // How a run ended.
    enum RunResult { kRunDone = 0, kRunFailed = 1, kRunStopped = 2 };

    explicit CCadExportCommands(IDocCommandView& view) : m_view(view) {}

    // The three commands are always enabled.
    void OnFileDxfExport();
    void OnFileSxfP21Export();
    void OnFileSxfSfcExport();

    // The whole command for kind 0, 1 or 2: the dialog, the settings it confirms (the
    // document's CAD paths and paper frame, the shell's SXF author data), the job and
    // the pages or the selected graph. Nothing while a run is going on.
    void DoCadExport(int kind);
    // Pages first to last (numbered from 1) of the document, each into its own file
    // named from the document's CAD base path.
    RunResult ExportCadPages(CCadExportJob& job, int first, int last);
    // TRUE when the page is to be written to path: no file is there, or the prompt's
    // answer says so (a new name comes back in path). answer carries the previous
    // answer into the prompt; "作成中断" sets abort.
    BOOL ConfirmCadOverwrite(CString& path, int& answer, BOOL& abort);
    // The selected item alone into the document's CAD graph path.
    RunResult ExportCadSelectedGraph(CCadExportJob& job);
    // A job for the kind, opened on the document's paper and paper frame with the
    // shell's SXF author data; null when it cannot be made.
    std::unique_ptr<CCadExportJob> CreateCadExportJob(int kind);
    // A round net or rectangular graph is selected (not active) and has no parent item.
    BOOL CanExportSelectedGraph();

    // "base_NN.ext": base is the path without its extension, the page number has at
    // least two digits.
    static CString MakePagePath(const char* basePath, int page, int kind);

    BOOL IsRunning() const { return m_running; }
    // Stops a running export before its next item; nothing when none runs.
    void RequestCancel();

private:
    void Message(const char* format, const char* label, const char* path = nullptr);
    // The status text after a run: empty, or kTextsCut with the count of cut lines.
    static void ShowCutTexts(int count);
    // Lets the user interface handle its waiting events; TRUE when the run is to stop.
    bool Pump();

    IDocCommandView& m_view;
    BOOL m_running = FALSE;
    bool m_cancel = false;
};
