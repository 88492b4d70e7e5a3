/*
 * Maps a sheet's millimetre size to its SXF paper code by looking up its short and long sides in a
 * fixed table.
 */
#include "sxflib/SxfPaper.h"

int SxfPaperCode(int widthMm, int heightMm)
{
    struct Size {
        int shortSide, longSide, code;
    };
    static const Size sizes[] = {
        {210, 297, 4}, {297, 420, 3}, {420, 594, 2}, {594, 840, 1}, {594, 841, 1}, {840, 1188, 0}, {841, 1189, 0},
    };
    // Putting the shorter side first means 297 x 210 and 210 x 297 both find A4, code 4.
    const int s = widthMm < heightMm ? widthMm : heightMm;
    const int l = widthMm < heightMm ? heightMm : widthMm;
    for (const Size& size : sizes) {
        if (size.shortSide == s && size.longSide == l)
            return size.code;
    }
    return 9;
}

int SxfPaperOrientation(int widthMm, int heightMm)
{
    return widthMm >= heightMm ? 1 : 0;
}
