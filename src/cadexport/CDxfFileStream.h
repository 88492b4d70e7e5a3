// Writes a DXF drawing into a safe file writer (temporary file, then rename), with a
// buffer so that each group is not a system call of its own.
#pragma once

#include "cadexport/CDxfStream.h"

#include <memory>

class CSafeFileWriter;

class CDxfFileStream : public CDxfStream {
public:
    explicit CDxfFileStream(CSafeFileWriter& file) : m_file(file) {}
    ~CDxfFileStream() override = default;

    int64_t Write(const void* data, int64_t count) override;
    // Writes what is buffered; FALSE when the file refused it (then and after every
    // later call).
    BOOL Flush();

private:
    static constexpr size_t kBufferSize = 64 * 1024;

    CSafeFileWriter& m_file;
    std::unique_ptr<char[]> m_buffer;   // made at the first write
    size_t m_used = 0;
    bool m_failed = false;
};
