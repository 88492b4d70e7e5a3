// Reads the parts of an image file that its header points at, each checked against the
// file's length first: the readers fail with 1006 for a part the file does not hold and
// with 30 when the system fails to read what the length promised.
#pragma once

#include "platform/FileAccess.h"
#include "platform/types.h"

#include <cstdint>

class CImageFileReader {
public:
    // FALSE and error 110 when the file cannot be opened or measured.
    BOOL Open(const char* path, int* error);
    int64_t GetLength() const { return m_length; }
    // Whether the file holds count bytes at offset.
    bool Holds(uint64_t offset, uint64_t count) const;
    // count bytes at offset into buffer; FALSE with error 1006 when the file does not
    // hold them, 30 when they cannot be read.
    BOOL ReadAt(uint64_t offset, void* buffer, uint64_t count, int* error);

private:
    CFile m_file;
    int64_t m_length = 0;
};
