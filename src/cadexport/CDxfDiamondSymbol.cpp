/*
 * The diamond's one entity: a box spanning -5 to 5 on both axes, filled or hollow.
 */
#include "cadexport/CDxfDiamondSymbol.h"

BOOL CDxfDiamondSymbol::CreateEntities(BOOL filled)
{
    return AddBox({-5.0, -5.0, 5.0, 5.0}, TRUE, filled);
}
