// Reader of the plain data files of the borehole image system (.vrx, also read from files
// named .csv, and .hvt): a title and one record per line, numbers only. Two layouts: the
// older one (version 1) starts with the title and has 8 fields on its second line; the
// newer one (version 2) starts with "HORV Ver3.1 DATA FILE", has the title on line 2 and
// its records after the line "@DATA@", on lines whose first token begins with "A".
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

class CTextFileReader;

class CHorvDataFile {
public:
    static constexpr int kMaxPath = 511;
    static constexpr int kMaxTitle = 99;
    // Codes 0..11 name a category of the attribute file; anything else becomes this.
    static constexpr int kNoCode = 12;

    // One record as the file gives it, already corrected: strike and dip -90..90 (the
    // quadrant form), codes 0..11 or kNoCode, aperture >= 0.
    struct Record {
        double depth = 0.0;
        int strike = 0;
        int dip = 0;
        int code1 = -1;
        double aperture = 0.0;
        int code2 = -1;
        int code3 = -1;
        int code4 = -1;
    };

    CHorvDataFile();
    explicit CHorvDataFile(const char* path);
    CHorvDataFile(const CHorvDataFile&) = delete;
    CHorvDataFile& operator=(const CHorvDataFile&) = delete;
    virtual ~CHorvDataFile();

    // Reads the file. FALSE with the error: 87 empty path (206 longer than kMaxPath), the
    // reader's (110, 30, 1006 empty file), 1006 a file of neither layout or a newer-layout
    // file without "@DATA@", 8 out of memory.
    BOOL Load(const char* path);
    // Reads a file already in the reader (which stays the caller's).
    BOOL Read(CTextFileReader& reader);

    const char* GetPath() const { return m_path.c_str(); }
    int GetVersion() const { return m_version; }
    const char* GetTitle() const { return m_title.c_str(); }
    int GetCount() const { return int(m_records.size()); }
    // nullptr with error 1413 out of range.
    const Record* GetRecord(int index);
    DWORD GetError() const { return m_error; }

    // The C conversions of a token (leading spaces, then as many characters as make a
    // number; 0 when none do), made safe: an integer beyond int is held at its limit, and
    // a decimal that is not finite gives fallback.
    static int TokenToInt(const char* text);
    static double TokenToReal(const char* text, double fallback);

private:
    static int DetectVersion(CTextFileReader& reader);
    static void ParseRecord(CTextFileReader& reader, int firstToken, Record& record);

    DWORD m_error = 0;
    std::string m_path;
    int m_version = 0;
    CTextFileReader* m_reader = nullptr; // owned; the reader Load used
    std::string m_title;
    std::vector<Record> m_records;
};
