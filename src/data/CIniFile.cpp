/*
 * Reads and writes one settings file, either directly through the private-profile functions or,
 * between BeginUpdate and Flush, through an in-memory CProfileFile that is loaded once and saved
 * once. Each read and write checks m_update first. A failed load makes later writes refuse, and
 * Flush ends the update whether or not it saves.
 */
#include "data/CIniFile.h"

#include "platform/CProfileFile.h"
#include "platform/Profile.h"
#include "platform/cp932.h"

#include <string>

CIniFile::CIniFile() = default;

CIniFile::~CIniFile()
{
    // A pending update is saved here, and the result of that save is lost.
    Flush();
}

void CIniFile::SetPath(const char* path)
{
    // Saving before the path changes sends the update to the file it was loaded from.
    Flush();
    m_path = path;
}

int CIniFile::GetInt(const char* section, const char* key, int defaultValue)
{
    if (m_path.IsEmpty())
        return 0;
    if (m_update) {
        char buf[64];
        // An empty stored text makes GetString return 0, so it counts as missing and gives
        // defaultValue.
        return GetString(section, key, "", buf, int(sizeof buf)) == 0 ? defaultValue : int(ProfileTextToInt(buf));
    }
    return int(GetPrivateProfileIntA(section, key, defaultValue, m_path));
}

int CIniFile::GetString(const char* section, const char* key, const char* defaultValue, char* buffer, int size)
{
    if (m_path.IsEmpty() || size <= 0)
        return 0;
    if (m_update) {
        // value starts as the default text; whatever CProfileFile::GetString leaves in it is what
        // gets copied.
        std::string value = defaultValue ? defaultValue : "";
        m_update->GetString(section, key, &value);
        // The limit of size - 1 leaves room for the terminator written after the copy.
        const int n = SafeTruncateLength(value.c_str(), int(value.size()), size - 1);
        value.copy(buffer, size_t(n));
        buffer[n] = '\0';
        return n;
    }
    return int(GetPrivateProfileStringA(section, key, defaultValue, buffer, DWORD(size), m_path));
}

BOOL CIniFile::WriteString(const char* section, const char* key, const char* value)
{
    if (m_path.IsEmpty())
        return FALSE;
    if (m_update) {
        // Once the load has failed, writes report FALSE, and Flush will not save them either.
        if (m_updateFailed || !section)
            return FALSE;
        m_update->WriteString(section, key, value);
        return TRUE;
    }
    return WritePrivateProfileStringA(section, key, value, m_path);
}

BOOL CIniFile::WriteInt(const char* section, const char* key, int value)
{
    CString text;
    text.Format("%d", value);
    return WriteString(section, key, text);
}

void CIniFile::BeginUpdate()
{
    // There is no nesting: a second BeginUpdate keeps the first copy, and one Flush ends both.
    if (m_path.IsEmpty() || m_update)
        return;
    m_update = std::make_unique<CProfileFile>();
    m_updateFailed = !m_update->Load(m_path);
}

BOOL CIniFile::Flush()
{
    if (!m_update)
        return TRUE;
    const BOOL saved = !m_updateFailed && m_update->Save();
    m_update.reset();
    m_updateFailed = false;
    return saved;
}
