/*
 * Finds the user guide and shows it. The program folder and up to two folders above it are
 * searched for docs/guide.html, then the installed copy is tried. The guide opens through the
 * desktop, else in the program's own viewer window, and a message box reports a missing or
 * unreadable guide.
 */
#include "app/UserGuide.h"

#include "app/CGuideViewer.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"

#include <QString>

namespace {

constexpr const char* kGuide = "docs/guide.html";
constexpr const char* kInstalledGuide = "/usr/share/doc/varndel/guide.html";

} // namespace

CString FindUserGuide(const char* programFolder)
{
    const CString folder = programFolder ? programFolder : "";
    for (const char* up : {"", "../", "../../"}) {
        const CString path = JoinPath(folder, CString(up) + kGuide);
        // With an empty or null program folder, no relative path is tried, so only the installed
        // copy can be found.
        if (!folder.IsEmpty() && DoesFileExist(path))
            return GetFullPath(path);
    }
    return DoesFileExist(kInstalledGuide) ? CString(kInstalledGuide) : CString();
}

BOOL ShowUserGuide(const char* programFolder, QWidget* owner)
{
    const CString guide = FindUserGuide(programFolder);
    CString text;
    if (guide.IsEmpty())
        text = "ﾕｰｻﾞｰｶﾞｲﾄﾞ (docs/guide.html) が見つかりません。";
    else if (GetUiServices().OpenWithDesktop(guide) ||
             CGuideViewer::Show(QString::fromStdString(ToNativePath(guide)), owner))
        return TRUE;
    else
        text.Format("ﾕｰｻﾞｰｶﾞｲﾄﾞを表示できません。\n%s", guide.c_str());
    // Reached only on failure; both the missing-guide and the cannot-show cases end here and
    // return FALSE.
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
