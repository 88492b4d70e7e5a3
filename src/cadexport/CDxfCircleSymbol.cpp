/*
 * The circle symbol's one entity: a radius-5 circle, filled or hollow.
 */
#include "cadexport/CDxfCircleSymbol.h"

BOOL CDxfCircleSymbol::CreateEntities(BOOL filled)
{
    return AddCircle(5.0, filled);
}
