// The printer settings an analysis document keeps: the fields of the printer's device
// mode it stores, and what the page-setup dialog holds for printing (lengths in 0.01 mm,
// the system's metric measure).
#pragma once

#include "platform/types.h"

#ifndef PSD_MARGINS
#define PSD_MARGINS 0x00000002u
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008u
#define PSD_RETURNDEFAULT 0x00000400u
#endif

// The device-mode fields of the same names (names zero-terminated within 32 bytes).
struct PrinterDevMode {
    char dmDeviceName[32] = {};
    char dmFormName[32] = {};
    short dmOrientation = 0;
    short dmPaperSize = 0;
    short dmPaperLength = 0;
    short dmPaperWidth = 0;
};

// The page-setup dialog's data: flags, paper and margins, and the printer's device mode
// when a printer has been chosen.
struct PrinterPageSetup {
    DWORD flags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS;
    SIZE paper;
    RECT margins;
    bool hasDevMode = false;
    PrinterDevMode devMode;
};
