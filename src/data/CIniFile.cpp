#include "data/CIniFile.h"

#include "platform/Profile.h"

CIniFile::CIniFile() = default;

CIniFile::~CIniFile()
{
    Flush();
}

void CIniFile::SetPath(const char* path)
{
    m_path = path;
}

int CIniFile::GetInt(const char* section, const char* key, int defaultValue)
{
    if (m_path.IsEmpty())
        return 0;
    return int(GetPrivateProfileIntA(section, key, defaultValue, m_path));
}

int CIniFile::GetString(const char* section, const char* key, const char* defaultValue, char* buffer, int size)
{
    if (m_path.IsEmpty() || size <= 0)
        return 0;
    return int(GetPrivateProfileStringA(section, key, defaultValue, buffer, DWORD(size), m_path));
}

BOOL CIniFile::WriteString(const char* section, const char* key, const char* value)
{
    if (m_path.IsEmpty())
        return FALSE;
    return WritePrivateProfileStringA(section, key, value, m_path);
}

BOOL CIniFile::WriteInt(const char* section, const char* key, int value)
{
    CString text;
    text.Format("%d", value);
    return WriteString(section, key, text);
}

void CIniFile::Flush()
{
    if (!m_path.IsEmpty())
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, m_path);
}
