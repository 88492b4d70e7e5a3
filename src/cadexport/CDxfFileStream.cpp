#include "cadexport/CDxfFileStream.h"

#include "platform/FileAccess.h"

#include <new>

int64_t CDxfFileStream::Write(const void* data, int64_t count)
{
    if (m_failed || count < 0 || (count > 0 && !data))
        return -1;
    if (m_buffer.size() + size_t(count) > kBufferSize && !Flush())
        return -1;
    if (size_t(count) >= kBufferSize) {
        const int64_t written = m_file.Write(data, count);
        if (written != count)
            m_failed = true;
        return written;
    }
    try {
        m_buffer.append(static_cast<const char*>(data), size_t(count));
    } catch (const std::bad_alloc&) {
        m_failed = true;
        return -1;
    }
    return count;
}

BOOL CDxfFileStream::Flush()
{
    if (m_failed)
        return FALSE;
    if (!m_buffer.empty()) {
        const int64_t size = int64_t(m_buffer.size());
        if (m_file.Write(m_buffer.data(), size) != size)
            m_failed = true;
        m_buffer.clear();
    }
    return m_failed ? FALSE : TRUE;
}
