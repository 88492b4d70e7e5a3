/*
 * Keeps the identity of a data file: path and auxiliary text as CShortString, plus last-write
 * time, size, kind and id. SetFromFile takes the size and time from the file itself. IsSameFile
 * and Compare match two records, comparing paths without regard to case.
 */
#include "data/CDataFileInfo.h"

#include "platform/CArchive.h"
#include "platform/CString.h"
#include "platform/PathUtil.h"

namespace {

bool SamePathNoCase(const char* a, const char* b)
{
    return CString(a).CompareNoCase(b) == 0;
}

} // namespace

void CDataFileInfo::Clear()
{
    m_path.Assign(nullptr);
    m_aux.Assign(nullptr);
    m_lastWrite = FILETIME{};
    m_size = 0;
    m_kind = 0;
    m_id = 0;
}

BOOL CDataFileInfo::SetFromFile(const char* path)
{
    if (!path)
        return FALSE;
    CFile file;
    if (!file.OpenRead(path))
        return FALSE;
    const int64_t length = file.GetLength();
    FILETIME time;
    // Every fact is read before any member changes, so a failure leaves the record as it was.
    if (length < 0 || !file.GetLastWriteTime(&time))
        return FALSE;
    file.Close();
    CShortString newPath;
    if (!newPath.Assign(path))
        return FALSE;
    m_path = newPath;
    // Only the low 32 bits of the length are kept: a file of 4294967297 bytes is stored with size
    // 1.
    m_size = DWORD(uint64_t(length) & 0xFFFFFFFFu);
    m_lastWrite = time;
    return TRUE;
}

BOOL CDataFileInfo::SetAuxFile(const char* path)
{
    if (!path)
        return FALSE;
    CFile file;
    if (!file.OpenRead(path))
        return FALSE;
    file.Close();
    return m_aux.Assign(path);
}

void CDataFileInfo::SetPath(const char* text)
{
    if (text)
        m_path.Assign(text);
}

void CDataFileInfo::SetAuxName(const char* text)
{
    if (text)
        m_aux.Assign(text);
}

void CDataFileInfo::GetReadOptions(int* recordedDepth, int* showNames) const
{
    int first = 1;
    int second = 1;
    if (m_aux.GetLength() == 2) {
        const char* text = m_aux.GetText();
        // Any character other than '1' gives 0. For "10", recordedDepth is 1 and showNames is 0.
        first = text[0] == '1' ? 1 : 0;
        second = text[1] == '1' ? 1 : 0;
    }
    if (recordedDepth)
        *recordedDepth = first;
    if (showNames)
        *showNames = second;
}

BOOL CDataFileInfo::IsSameFile(const CDataFileInfo& other) const
{
    if (this == &other)
        return TRUE;
    return SamePathNoCase(GetPath(), other.GetPath()) && m_lastWrite == other.m_lastWrite &&
           m_size == other.m_size && m_kind == other.m_kind && m_id == other.m_id;
}

int CDataFileInfo::Compare(const CDataFileInfo& other) const
{
    if (this == &other)
        return kSamePath | kSameFileName | kSameTime | kSameSize | kKindDiffers | kIdDiffers;
    int flags = 0;
    if (SamePathNoCase(GetPath(), other.GetPath()))
        flags |= kSamePath;
    // The file-name part is compared on its own, so the same name in another folder still sets
    // kSameFileName.
    if (GetPathFileName(GetPath()).CompareNoCase(GetPathFileName(other.GetPath())) == 0)
        flags |= kSameFileName;
    if (m_lastWrite == other.m_lastWrite)
        flags |= kSameTime;
    if (m_size == other.m_size)
        flags |= kSameSize;
    if (m_kind != other.m_kind)
        flags |= kKindDiffers;
    if (m_id != other.m_id)
        flags |= kIdDiffers;
    return flags;
}

void CDataFileInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The fixed fields come first and the two strings follow them, in the same order for
        // storing and loading.
        ar << int32_t(100) << uint32_t(m_lastWrite.dwLowDateTime) << uint32_t(m_lastWrite.dwHighDateTime)
           << uint32_t(m_size) << int32_t(m_kind) << uint32_t(m_id);
    } else {
        int32_t version = 0;
        uint32_t low = 0, high = 0, size = 0, id = 0;
        int32_t kind = 0;
        ar >> version >> low >> high >> size >> kind >> id;
        m_lastWrite = FILETIME{low, high};
        m_size = size;
        m_kind = kind;
        m_id = id;
    }
    m_path.Serialize(ar);
    m_aux.Serialize(ar);
}
