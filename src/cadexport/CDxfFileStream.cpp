/*
 * Collects the bytes of a DXF drawing in a 64 KiB buffer, made at the first buffered write, and
 * hands them to the safe file writer in blocks. A failed allocation or a short file write marks
 * the stream failed, and after that every Write and Flush fails.
 */
#include "cadexport/CDxfFileStream.h"

#include "platform/FileAccess.h"

#include <cstring>
#include <new>

int64_t CDxfFileStream::Write(const void* data, int64_t count)
{
    if (m_failed || count < 0 || (count > 0 && !data))
        return -1;
    const size_t n = size_t(count);
    // Flushing before a write that would not fit keeps the bytes in the file in the order they
    // were written.
    if (n > kBufferSize - m_used && !Flush())
        return -1;
    // After that flush, a write of 64 KiB or more skips the buffer and goes straight to the file.
    if (n >= kBufferSize) {
        const int64_t written = m_file.Write(data, count);
        if (written != count)
            m_failed = true;
        return written;
    }
    if (!m_buffer) {
        m_buffer.reset(new (std::nothrow) char[kBufferSize]);
        if (!m_buffer) {
            m_failed = true;
            return -1;
        }
    }
    // Most writes are one group of a few dozen bytes.
    const char* from = static_cast<const char*>(data);
    char* to = m_buffer.get() + m_used;
    if (n <= 64) {
        for (size_t i = 0; i < n; ++i)
            to[i] = from[i];
    } else {
        std::memcpy(to, from, n);
    }
    m_used += n;
    return count;
}

BOOL CDxfFileStream::Flush()
{
    if (m_failed)
        return FALSE;
    if (m_used > 0) {
        const int64_t size = int64_t(m_used);
        if (m_file.Write(m_buffer.get(), size) != size)
            m_failed = true;
        m_used = 0;
    }
    return m_failed ? FALSE : TRUE;
}
