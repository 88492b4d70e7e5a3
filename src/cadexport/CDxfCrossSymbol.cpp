/*
 * Two diagonals spanning -4 to 4 on both axes; the fill flag is unused.
 */
#include "cadexport/CDxfCrossSymbol.h"

BOOL CDxfCrossSymbol::CreateEntities(BOOL filled)
{
    return AddLine(4.0, -4.0, -4.0, 4.0) && AddLine(-4.0, -4.0, 4.0, 4.0);
}
