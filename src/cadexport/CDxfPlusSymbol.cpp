/*
 * Two 8-unit lines through the origin; filled changes nothing.
 */
#include "cadexport/CDxfPlusSymbol.h"

BOOL CDxfPlusSymbol::CreateEntities(BOOL filled)
{
    return AddLine(-4.0, 0.0, 4.0, 0.0) && AddLine(0.0, -4.0, 0.0, 4.0);
}
