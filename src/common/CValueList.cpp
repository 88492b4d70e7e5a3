/*
 * Owns the one shared empty text that stands for every empty text element, and copies and frees
 * element texts so that the shared one is never deleted.
 */
#include "common/CValueList.h"

#include <cstring>
#include <new>

namespace {
const char s_emptyText[1] = {'\0'};
}

CValueList::~CValueList() = default;

const char* CValueList::SharedEmptyText()
{
    return s_emptyText;
}

const char* CValueList::CopyText(const char* text)
{
    if (!text || !*text)
        return s_emptyText;
    size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (!copy)
        return s_emptyText;
    std::memcpy(copy, text, length + 1);
    return copy;
}

void CValueList::FreeText(const char* text)
{
    if (text && text != s_emptyText)
        delete[] text;
}
