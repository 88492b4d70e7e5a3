// Text sizes in page units, measured on the reference screen so that layouts are the
// same on every machine.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

class CFontAttr;

// The size of the text (DrawText's extent, lines split at line ends) in the font at its
// point size on the measuring screen (platform/MeasureDC.h), plus the margins in screen
// pixels, in page units (0.01 mm). (0, 0) when the font cannot be made.
SIZE GetTextSizeInFont(const char* text, const CFontAttr& font, int marginX, int marginY);
SIZE GetTextSizeInLogFont(const char* text, const LOGFONT& font, int pointSize, int marginX, int marginY);
