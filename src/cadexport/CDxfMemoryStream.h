// Keeps a DXF drawing in memory. A capacity makes it behave like a disk that fills:
// the write that does not fit stores what fits and reports the short count.
#pragma once

#include "cadexport/CDxfStream.h"

#include <string>

class CDxfMemoryStream : public CDxfStream {
public:
    CDxfMemoryStream() = default;
    explicit CDxfMemoryStream(size_t capacity) : m_capacity(capacity), m_limited(true) {}

    int64_t Write(const void* data, int64_t count) override;

    const std::string& Bytes() const { return m_bytes; }
    // Calls of Write after the first short one (a writer should make none).
    int GetWritesAfterFailure() const { return m_writesAfterFailure; }

private:
    std::string m_bytes;
    size_t m_capacity = 0;
    bool m_limited = false;
    bool m_failed = false;
    int m_writesAfterFailure = 0;
};
