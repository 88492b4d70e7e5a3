// The keys the data grid and its cell editor act on, by the platform's virtual key codes.
#pragma once

enum GridKey : int {
    kGridKeyTab = 0x09,
    kGridKeyEnter = 0x0D,
    kGridKeyEsc = 0x1B,
    kGridKeyPageUp = 0x21,
    kGridKeyPageDown = 0x22,
    kGridKeyEnd = 0x23,
    kGridKeyHome = 0x24,
    kGridKeyLeft = 0x25,
    kGridKeyUp = 0x26,
    kGridKeyRight = 0x27,
    kGridKeyDown = 0x28,
    kGridKeyInsert = 0x2D,
    kGridKeyDelete = 0x2E,
};
