// Win32-style value types. Stored integers are 32-bit little-endian whatever the host.
#pragma once

#include <cstdint>

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t UINT;
typedef uint32_t COLORREF;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Mouse message flags
#ifndef MK_LBUTTON
#define MK_LBUTTON 0x0001u
#define MK_RBUTTON 0x0002u
#define MK_SHIFT 0x0004u
#define MK_CONTROL 0x0008u
#define MK_MBUTTON 0x0010u
#endif

struct POINT {
    LONG x = 0;
    LONG y = 0;
    // Defaulted equality compares the members in order, as it does for SIZE and RECT.
    bool operator==(const POINT&) const = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
    bool operator==(const SIZE&) const = default;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    bool operator==(const RECT&) const = default;
};

// Red goes in the low byte, green in the next and blue in the third, each cut to its low 8 bits
// first: RGB(1,2,3) is 0x030201 and RGB(256,0,0) is 0.
constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(BYTE(r)) | (COLORREF(BYTE(g)) << 8) | (COLORREF(BYTE(b)) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }
// The top byte is set to 1 and only the low 16 bits of i are kept: PALETTEINDEX(5) is 0x01000005.
constexpr COLORREF PALETTEINDEX(int i) { return 0x01000000u | COLORREF(WORD(i)); }

// The low byte of lo fills bits 0-7 and the low byte of hi bits 8-15: MAKEWORD(0x34,0x12) is
// 0x1234.
constexpr WORD MAKEWORD(int lo, int hi) { return WORD(BYTE(lo) | (WORD(BYTE(hi)) << 8)); }
constexpr WORD LOWORD(DWORD v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return WORD((v >> 16) & 0xFFFF); }
