#include "data/CTextLineIndex.h"

#include "data/CTextFileReader.h"

#include <cstring>
#include <new>

BOOL CTextLineIndex::Build(const CTextFileReader& reader, int from)
{
    Clear();
    try {
        CTextFileReader copy(reader);
        const int begin = copy.FindLine("[BEGIN_TEXT_LINE]", from);
        if (begin >= 0) {
            for (int i = begin + 1; i < copy.GetLineCount(); ++i) {
                const char* line = copy.GetLine(i);
                if (!line || line[0] != '<')
                    continue;
                // '<' and '>' are never the second byte of a double-byte character.
                const char* end = std::strchr(line, '>');
                if (!end)
                    continue;
                m_texts.emplace(std::string(line, size_t(end - line + 1)), std::string(end + 1));
            }
        }
    } catch (const std::bad_alloc&) {
        Clear();
        return FALSE;
    }
    m_built = TRUE;
    return TRUE;
}

void CTextLineIndex::Clear()
{
    m_texts.clear();
    m_built = FALSE;
}

const char* CTextLineIndex::Find(const char* marker) const
{
    if (!marker || !*marker)
        return nullptr;
    auto it = m_texts.find(marker);
    return it == m_texts.end() ? nullptr : it->second.c_str();
}
