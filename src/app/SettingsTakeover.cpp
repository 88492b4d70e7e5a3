/*
 * Copies a settings file, and the files of its template folder, from the program's folder to the
 * user's settings folder when only the old copy exists. Template files go first and the settings
 * file last. So a run that fails before the settings file is tried again on the next call, and
 * files already copied are skipped. Nothing in the old folder is removed or written.
 */
#include "app/SettingsTakeover.h"

#include "data/CIniFile.h"
#include "data/CTemplateList.h"
#include "platform/CString.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kTemplateFolder = "Template/";

// Copies a file; the target appears only once it is complete.
bool CopyWholeFile(const CString& from, const CString& to)
{
    CFile source;
    if (!source.OpenRead(from))
        return false;
    CSafeFileWriter target;
    if (!target.Open(to))
        return false;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        // The copy reads in 64 KiB blocks until Read returns 0.
        const int64_t n = source.Read(buffer.data(), int64_t(buffer.size()));
        if (n < 0)
            return false; // the writer removes its temporary file
        if (n == 0)
            break;
        // A short write ends the copy without Commit, so no target appears.
        if (target.Write(buffer.data(), n) != n)
            return false;
    }
    return target.Commit() != FALSE;
}

// The files of the old template folder that the new one lacks (sub-folders stay).
void CopyTemplateFiles(const CString& from, const CString& to)
{
    CFileFinder finder;
    if (!finder.FindFirst(from + "*"))
        return;
    std::error_code error;
    // Folder-creation errors are ignored; a copy into a folder that could not be made then just
    // fails.
    std::filesystem::create_directories(ToNativePath(to), error);
    do {
        if (finder.IsDirectory())
            continue;
        const CString target = to + finder.GetFileName();
        // Existing files in the new folder are never overwritten, and a failed copy is not
        // reported.
        if (!DoesFileExist(target))
            CopyWholeFile(finder.GetFilePath(), target);
    } while (finder.FindNext());
}

} // namespace

bool TakeOverSettingsBesideProgram(const char* programFolder, const char* settingsFolder, const char* fileName)
{
    if (!programFolder || !*programFolder || !settingsFolder || !*settingsFolder || !fileName)
        return false;
    // Both folders go through JoinPath before being compared and before fileName is appended; the
    // same folder refuses the takeover.
    const CString oldFolder = JoinPath(programFolder, "");
    const CString newFolder = JoinPath(settingsFolder, "");
    if (oldFolder == newFolder)
        return false;
    const CString oldFile = oldFolder + fileName;
    const CString newFile = newFolder + fileName;
    // An existing new settings file is never replaced here, so after one successful copy the
    // takeover does not repeat.
    if (DoesFileExist(newFile) || !DoesFileExist(oldFile))
        return false;
    CopyTemplateFiles(oldFolder + kTemplateFolder, newFolder + kTemplateFolder);
    if (!CopyWholeFile(oldFile, newFile))
        return false;
    CIniFile settings;
    settings.SetPath(newFile);
    // MoveProfileFolder works on the new copy only and is given both template folders; the old
    // settings file is not written.
    CTemplateList::MoveProfileFolder(settings, oldFolder + kTemplateFolder, newFolder + kTemplateFolder);
    return true;
}
