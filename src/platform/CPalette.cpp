/*
 * Keeps a copy of a caller's LOGPALETTE record once its version and entry count pass the checks,
 * and copies ranges of its entries back out.
 */
#include "platform/CPalette.h"

BOOL CPalette::CreatePalette(const LOGPALETTE* log)
{
    if (!log || log->palVersion != kPaletteVersion || log->palNumEntries == 0
        || log->palNumEntries > kMaxPaletteEntries)
        return FALSE;
    m_log = *log;
    return TRUE;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    if (!entries || start >= m_log.palNumEntries)
        return 0;
    UINT n = 0;
    // Stops at count or at the palette's end, so start 250 and count 10 with 256 entries copies 6.
    for (; n < count && start + n < m_log.palNumEntries; ++n)
        entries[n] = m_log.palPalEntry[start + n];
    return n;
}
