/*
 * Draws the dot symbol as a single circle of radius 0.25, either filled or outlined.
 */
#include "cadexport/CDxfDotSymbol.h"

BOOL CDxfDotSymbol::CreateEntities(BOOL filled)
{
    return AddCircle(0.25, filled);
}
