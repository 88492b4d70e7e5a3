// A logical colour palette, kept as its record as the other GDI objects are.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

class CPalette {
public:
    CPalette() = default;

    // FALSE (the palette unchanged) for a null record, a version other than 0x300, or
    // no or more than 256 entries.
    BOOL CreatePalette(const LOGPALETTE* log);
    int GetEntryCount() const { return m_log.palNumEntries; }
    // Copies up to count entries from start; the number copied.
    UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const;
    const LOGPALETTE& Log() const { return m_log; }

private:
    LOGPALETTE m_log;   // default: no entries
};
