// The framework archive over a byte buffer: little-endian integers, doubles, raw bytes,
// CR LF text lines and length-prefixed strings. Every read is bounds-checked and throws
// CArchiveException at the end of data; counts read from a file are checked against what
// remains before anything is allocated.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <cstddef>
#include <vector>

class CArchiveException {
public:
    enum Cause { none = 0, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause = genericException) : m_cause(cause) {}
    int m_cause;
};

// Throws CArchiveException(cause).
[[noreturn]] void AfxThrowArchiveException(int cause);

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // A storing archive that collects the bytes written.
    CArchive();
    // A loading archive over a copy of the bytes.
    CArchive(const BYTE* data, size_t length);
    explicit CArchive(std::vector<BYTE> data);

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    // Storing: everything written so far. Loading: the whole buffer.
    const std::vector<BYTE>& GetBuffer() const { return m_buffer; }
    // Loading: bytes not yet read.
    size_t Remaining() const { return m_buffer.size() - m_pos; }
    size_t GetPosition() const { return m_pos; }

    // Throws badIndex when count elements of elementSize bytes each cannot be in the rest
    // of the data; call before allocating for a count read from a file.
    void CheckCount(long long count, size_t elementSize) const;

    CArchive& operator<<(BYTE v);
    CArchive& operator<<(WORD v);
    CArchive& operator<<(int16_t v);
    CArchive& operator<<(int32_t v);
    CArchive& operator<<(uint32_t v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& s);

    CArchive& operator>>(BYTE& v);
    CArchive& operator>>(WORD& v);
    CArchive& operator>>(int16_t& v);
    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(uint32_t& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(CString& s);

    void Write(const void* data, size_t length);
    // Reads exactly length bytes or throws endOfFile (nothing is consumed then).
    void Read(void* data, size_t length);

    // Text lines: WriteString writes the text as it is; ReadString reads up to and
    // including the next LF and returns the line without CR LF; FALSE at the end of data.
    void WriteString(const char* text);
    BOOL ReadString(CString& line);

    // The framework's element counts: WORD below 0xFFFF, else 0xFFFF and a DWORD.
    void WriteCount(DWORD count);
    DWORD ReadCount();

private:
    void Need(size_t length) const;

    Mode m_mode;
    std::vector<BYTE> m_buffer;
    size_t m_pos = 0;
};
