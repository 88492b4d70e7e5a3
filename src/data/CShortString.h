// A small owned text that is never null: an empty value is one shared "".
#pragma once

#include "platform/types.h"

class CArchive;

class CShortString {
public:
    CShortString() = default;
    CShortString(const CShortString& other);
    CShortString& operator=(const CShortString& other);
    CShortString& operator=(const char* text);
    ~CShortString();

    const char* GetText() const { return m_text ? m_text : ""; }
    int GetLength() const { return m_length; }
    operator const char*() const { return GetText(); }

    // An empty or null text frees the owned copy. FALSE (old text kept) when memory runs out.
    BOOL Assign(const char* text);

    // Storing: the text and CR LF. Loading: one line, without its line end.
    void Serialize(CArchive& ar);

private:
    char* m_text = nullptr;
    int m_length = 0;
};
