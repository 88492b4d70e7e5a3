// Colours read from a document: an RGB value (0x00BBGGRR) or a palette index
// (0x0100nnnn) is what the program writes; anything else only comes from a damaged record.
#pragma once

#include "document/CColorAttr.h"
#include "document/CMarkerSet.h"
#include "platform/types.h"

inline bool IsStoredColor(COLORREF color)
{
    const DWORD kind = DWORD(color) >> 24;
    return kind == 0 || (kind == 1 && (DWORD(color) & 0x00FF0000u) == 0);
}

// Both colours of a drawing attribute.
inline bool IsStoredColor(const CColorAttr& attr)
{
    return IsStoredColor(attr.GetColor()) && IsStoredColor(attr.GetBkColor());
}

// Every pen and fill of a marker set.
inline bool HasStoredColors(const CMarkerSet& markers)
{
    for (int i = 0; i < CMarkerSet::kCount; ++i) {
        CPenAttr pen;
        CFillAttr fill;
        markers.GetPen(i, pen);
        markers.GetFill(i, fill);
        if (!IsStoredColor(pen) || !IsStoredColor(fill))
            return false;
    }
    return true;
}
