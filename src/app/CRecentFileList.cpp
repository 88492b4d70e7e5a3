/*
 * Keeps the recent paths in a vector, newest first and capped at kSize. It copies them to and from
 * one QSettings group under the keys File1 to FileN, and builds the menu names from the stored
 * paths on demand.
 */
#include "app/CRecentFileList.h"

#include "platform/PathUtil.h"
#include "platform/qt/QtText.h"

#include <QSettings>

#include <cstring>

namespace {
const char kGroup[] = "Recent File List";
constexpr int kMaxDisplay = 60;
} // namespace

CString CRecentFileList::GetPath(int index) const
{
    return index >= 0 && index < GetCount() ? m_paths[size_t(index)] : CString();
}

CString CRecentFileList::GetDisplayName(int index) const
{
    CString path = GetPath(index);
    // strlen counts bytes, not characters: a 70-byte path ending in "/report.txt" is shown as
    // ".../report.txt".
    if (int(std::strlen(path)) > kMaxDisplay) {
        // ".../name": the folder is what gives way.
        path = CString(".../") + GetPathFileName(path);
    }
    CString text;
    // Index 0 gives "&1 ...", so the digit becomes the menu accelerator.
    text.Format("&%d %s", index + 1, path.c_str());
    return text;
}

void CRecentFileList::Add(const char* path)
{
    if (!path || !*path)
        return;
    // A name as typed on the command line would open nothing from another folder.
    const CString full = GetFullPath(path);
    // Add never stores a duplicate, so at most one equal entry exists and the loop stops at it.
    for (size_t i = 0; i < m_paths.size(); ++i) {
        if (m_paths[i] == full) {
            m_paths.erase(m_paths.begin() + long(i));
            break;
        }
    }
    m_paths.insert(m_paths.begin(), full);
    // With four entries, adding a fifth new path puts it first and drops the former fourth.
    if (m_paths.size() > size_t(kSize))
        m_paths.resize(size_t(kSize));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        m_paths.erase(m_paths.begin() + index);
}

void CRecentFileList::ReadList(QSettings& settings)
{
    m_paths.clear();
    settings.beginGroup(QString::fromLatin1(kGroup));
    for (int i = 1; i <= kSize; ++i) {
        const QString value = settings.value(QStringLiteral("File%1").arg(i)).toString();
        // Empty or missing keys are skipped, so a gap in File1 to File4 closes up.
        if (!value.isEmpty())
            m_paths.emplace_back(FromQString(value));
    }
    settings.endGroup();
}

bool CRecentFileList::WriteList(QSettings& settings) const
{
    settings.beginGroup(QString::fromLatin1(kGroup));
    // Clearing the group first drops stale keys, such as File4 after the list shrank to three.
    settings.remove(QString());
    for (int i = 0; i < GetCount(); ++i)
        settings.setValue(QStringLiteral("File%1").arg(i + 1), ToQString(m_paths[size_t(i)].c_str()));
    settings.endGroup();
    // sync writes at once, so status() reports a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
