// Paper sizes of an SXF drawing sheet.
#pragma once

// Paper code of a sheet of width x height whole millimetres: 4 A4, 3 A3, 2 A2, 1 A1,
// 0 A0 in either orientation, 9 any other size. A1 and A0 are taken at their ISO 216
// sizes (594 x 841, 841 x 1189) and also at 594 x 840 and 840 x 1188 (each the size
// below with its shorter side doubled).
int SxfPaperCode(int widthMm, int heightMm);
// 1 when width >= height (landscape or square), else 0.
int SxfPaperOrientation(int widthMm, int heightMm);
