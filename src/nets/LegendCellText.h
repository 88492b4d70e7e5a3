// The text of a legend cell in the legend's font, as every net legend draws it: on a
// device single-line and vertically centred in the cell with the given horizontal
// format, in the font's colour and background mode; in a CAD export as TextInRect in the
// context's cell rectangle with the given alignment (1..9), the result counted.
#pragma once

#include "platform/types.h"

class CDC;
class CDrawContext;
class CFontAttr;

void DrawLegendCellText(CDC* dc, CDrawContext* context, const CFontAttr& font, const char* text,
                        const RECT* deviceRect, UINT deviceFormat, int cadAlignment);
