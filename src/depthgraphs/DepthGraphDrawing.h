// Drawing steps the crack frequency and crack density graphs and their legends share: the
// box of a value label, a framed filled box (frequency bars and their legend samples) and
// a legend's label cell, each on a device or into the CAD writer.
#pragma once

#include "platform/types.h"

class CDC;
class CDrawContext;
class CFillAttr;
class CFontAttr;
class CGraphLegend;
class CMarkerSet;
class CWaterLevelMark;
class CPenAttr;

// The text's extent on the device (DT_CALCRECT with the font the device has selected; the
// measuring screen when there is no device, as in a CAD export) plus 2 pixels each way,
// in page units.
SIZE MeasureLabelBox(CDC* dc, const CDrawContext& context, const char* text);

// A rectangle filled with the fill and outlined with the pen. In a CAD export (the page
// rectangle): a background that is not white as a solid fill, the fill, then the outline.
// On the device (the device rectangle): the background colour is the fill's (white in
// monochrome) behind a hatch.
void DrawFilledBox(CDC* dc, CDrawContext& context, const RECT& pageRect, const RECT& deviceRect,
                   const CFillAttr& fill, const CPenAttr& pen);

// A legend's label cell: the text left-aligned and vertically centred on one line in the
// legend font, only when its row is shown. In a CAD export the cell's page rectangle from
// the context (a hidden row counts as written); on the device nothing when the font
// cannot be made at the zoom.
void DrawLegendLabel(CDC* dc, CDrawContext* context, const CFontAttr& font, const char* text, BOOL shown,
                     const RECT* deviceRect);

// A text on one line in a page box: in a CAD export with the alignment code (4 middle
// left, 5 middle centre); on the device in the font at the context's zoom, vertically
// centred and left-aligned or centred by the code (nothing when the font cannot be made).
void DrawTextInBox(CDC* dc, CDrawContext* context, const CFontAttr& font, const char* text, const RECT& pageBox,
                   int cadAlignment);

// The rows of a marker legend (dispersion, crack density): the water mark as high as a text
// line and facing the text, every row as high as the line (twice the first marker's height
// when that is higher) and the label column as wide as the widest text, each plus the cell
// margins; then the legend fits its cells.
void LayoutMarkerRows(CGraphLegend& legend, CWaterLevelMark& mark, const CMarkerSet* markers, int labelColumn,
                      int textWidth, int lineHeight);
