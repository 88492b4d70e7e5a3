/*
 * An 8-unit square around the origin, outline or solid hatch.
 */
#include "cadexport/CDxfRectSymbol.h"

BOOL CDxfRectSymbol::CreateEntities(BOOL filled)
{
    return AddBox({-4.0, -4.0, 4.0, 4.0}, FALSE, filled);
}
