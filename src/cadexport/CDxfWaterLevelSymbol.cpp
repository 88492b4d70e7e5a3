/*
 * Six lines: a triangle with its tip at the origin, lines at y 0 and -2, and a stem below; filled
 * is not used.
 */
#include "cadexport/CDxfWaterLevelSymbol.h"

BOOL CDxfWaterLevelSymbol::CreateEntities(BOOL filled)
{
    return AddLine(0.0, 0.0, -3.0, 4.0) && AddLine(-3.0, 4.0, 3.0, 4.0) && AddLine(3.0, 4.0, 0.0, 0.0)
        && AddLine(-5.0, 0.0, 5.0, 0.0) && AddLine(-3.0, -2.0, 3.0, -2.0) && AddLine(0.0, -6.0, 0.0, -2.0);
}
