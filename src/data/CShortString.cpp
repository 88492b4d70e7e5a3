/*
 * Owns a heap copy of its text. Copying, assigning and loading all go through Assign, which makes
 * the new copy before freeing the old one, so a failed allocation leaves the old text in place.
 * The destructor frees the copy.
 */
#include "data/CShortString.h"

#include "platform/CArchive.h"
#include "platform/CString.h"

#include <cstring>
#include <new>

CShortString::CShortString(const CShortString& other)
{
    Assign(other.GetText());
}

CShortString& CShortString::operator=(const CShortString& other)
{
    if (this != &other)
        Assign(other.GetText());
    return *this;
}

CShortString& CShortString::operator=(const char* text)
{
    Assign(text);
    return *this;
}

CShortString::~CShortString()
{
    delete[] m_text;
}

BOOL CShortString::Assign(const char* text)
{
    if (!text || !*text) {
        delete[] m_text;
        m_text = nullptr;
        m_length = 0;
        return TRUE;
    }
    // The string's own buffer is kept as it is, and no needless copy is made.
    if (text == m_text)
        return TRUE;
    const size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (!copy)
        return FALSE;
    std::memcpy(copy, text, length + 1);
    delete[] m_text;
    m_text = copy;
    m_length = int(length);
    return TRUE;
}

void CShortString::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteString(GetText());
        ar.WriteString("\r\n");
    } else {
        CString line;
        // A failed read throws an end-of-file archive exception and leaves the text unchanged.
        if (!ar.ReadString(line))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        Assign(line.c_str());
    }
}
