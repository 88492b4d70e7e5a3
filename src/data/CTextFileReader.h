// Reads a whole text file (CP932 bytes) into memory and walks it line by line and,
// within the current line, token by token. Knows nothing of any file format.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTextFileReader {
public:
    // Longest stored path, and longest line or token handed out (in bytes; a
    // double-byte character is never cut).
    static constexpr int kMaxPath = 511;
    static constexpr int kMaxLine = 1023;

    CTextFileReader();
    explicit CTextFileReader(const char* path);
    CTextFileReader(const char* text, int length);
    virtual ~CTextFileReader();

    // A copy has its own text, path, cursors and current line and token, but read
    // options 1 and 1 and error 0.
    CTextFileReader(const CTextFileReader& other);
    CTextFileReader& operator=(const CTextFileReader& other);

    BOOL SetPath(const char* path);
    // 0 for a path SetPath takes; 87 for a null or empty path, 206 for one longer than
    // kMaxPath (refused rather than cut: a cut path names another file).
    static DWORD CheckPath(const char* path);
    const char* GetPath();
    BOOL Load();
    // Reads at most maxBytes from the start of the file: bytes read, or -1.
    int LoadHead(int maxBytes);
    BOOL Open(const char* path);
    // A new reader with the file read in (the caller deletes it). nullptr with error: 8
    // when memory runs out, else the reader's error, or openFailure when it has none.
    static CTextFileReader* OpenNew(const char* path, DWORD& error, DWORD openFailure);
    int OpenHead(const char* path, int maxBytes);
    BOOL SetText(const char* text, int length);
    DWORD GetError() const { return m_error; }

    int GetLineCount() const { return int(m_lines.size()); }
    // The next line, or nullptr at the end (error 232). Valid until the next line is read.
    const char* NextLine();
    BOOL SeekLine(int n);
    const char* GetLine(int n);
    int GetCurrentLineIndex() const { return m_lineIndex; }
    int GetLineLength(int n);
    // The first line, at or after line `from`, that is exactly the text; -1 when none.
    int FindLine(const char* text, int from = 0);
    int FindLineTrimmed(const char* text);
    // Line n as NextLine hands it out (cut to kMaxLine bytes), read in place in the
    // text; valid until the text changes. Empty out of range. Moves no cursor.
    std::string_view PeekLine(int n) const;
    // The file's bytes, in which PeekLine's lines lie.
    std::string_view GetText() const { return std::string_view(m_text.get(), m_textLength); }

    int GetTokenCount() const { return int(m_tokens.size()); }
    // The next token of the current line, or nullptr at its end (error 232). Valid
    // until the next line is read.
    const char* NextToken();
    BOOL SeekToken(int n);
    const char* GetToken(int n);
    int GetCurrentTokenIndex() const { return m_tokenIndex; }
    int FindToken(const char* text);

    // Options of the borehole-system text import, carried from the importer to the
    // table builder; the reader never looks at them.
    void SetReadOptions(int first, int second);
    void GetReadOptions(int* first, int* second) const;

private:
    // A text is at most INT_MAX bytes long.
    struct Span {
        uint32_t start;
        uint32_t length;
    };

    int LoadBytes(int maxBytes);
    void Reset();
    void SetBuffer(std::unique_ptr<char[]> text, size_t length, bool dropUnterminatedTail);
    void SplitLines(bool dropUnterminatedTail);
    void SplitTokens();
    std::string_view LineText(int n) const;

    std::string m_path;
    std::unique_ptr<char[]> m_text; // the file's bytes, exactly; no terminator
    size_t m_textLength = 0;
    std::vector<Span> m_lines;   // every line's bytes, without its terminator
    int m_nextLine = 0;
    std::string m_line;          // the current line, at most kMaxLine bytes
    int m_lineIndex = 0;
    std::vector<Span> m_tokens;  // tokens of the current line
    int m_nextToken = 0;
    std::string m_tokenText;     // the current line with a zero byte after each token
    int m_tokenIndex = 0;
    DWORD m_error = 0;
    int m_readOption1 = 1;
    int m_readOption2 = 1;
};
