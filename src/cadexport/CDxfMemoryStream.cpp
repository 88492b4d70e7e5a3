/*
 * Appends each write to an in-memory string; with a capacity, a write is cut to the room left and
 * marked failed.
 */
#include "cadexport/CDxfMemoryStream.h"

#include <algorithm>
#include <new>

int64_t CDxfMemoryStream::Write(const void* data, int64_t count)
{
    if (m_failed)
        ++m_writesAfterFailure;
    if (count < 0 || (count > 0 && !data)) {
        m_failed = true;
        return -1;
    }
    size_t n = size_t(count);
    if (m_limited)
        n = std::min(n, m_capacity - std::min(m_capacity, m_bytes.size()));
    try {
        m_bytes.append(static_cast<const char*>(data), n);
    } catch (const std::bad_alloc&) {
        m_failed = true;
        return -1;
    }
    if (n != size_t(count))
        m_failed = true;
    return int64_t(n);
}
