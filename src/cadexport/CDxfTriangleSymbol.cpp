/*
 * The corners lie 5 units from the origin, 120 degrees apart (4.33 ≈ 5·cos 30°).
 */
#include "cadexport/CDxfTriangleSymbol.h"

BOOL CDxfTriangleSymbol::CreateEntities(BOOL filled)
{
    if (m_inverted)
        return AddTriangle({0.0, -5.0}, {4.33, 2.5}, {-4.33, 2.5}, filled);
    return AddTriangle({0.0, 5.0}, {-4.33, -2.5}, {4.33, -2.5}, filled);
}
