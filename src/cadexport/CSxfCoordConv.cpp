/*
 * Converts page positions in 0.01 mm to SXF millimetres by dividing by 100. The point and box
 * forms also flip y against the page height; a null input gives a zero point or box.
 */
#include "cadexport/CSxfCoordConv.h"

CSxfPoint CSxfCoordConv::ToMmPoint(const POINT* point, int pageHeight) const
{
    if (!point)
        return CSxfPoint();
    return CSxfPoint{point->x / 100.0, (double(pageHeight) - point->y) / 100.0};
}

CSxfBox CSxfCoordConv::ToMmRect(const RECT* rect, int pageHeight) const
{
    if (!rect)
        return CSxfBox();
    // The page's bottom edge becomes the lower y. For example, with height 29700, top 0 and bottom
    // 29700, y1 is 0 and y2 is 297.
    return CSxfBox{rect->left / 100.0, (double(pageHeight) - rect->bottom) / 100.0, rect->right / 100.0,
                   (double(pageHeight) - rect->top) / 100.0};
}

CSxfPoint CSxfCoordConv::ToMmPair(const POINT* point) const
{
    if (!point)
        return CSxfPoint();
    return CSxfPoint{point->x / 100.0, point->y / 100.0};
}
