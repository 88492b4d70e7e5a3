// A CIRCLE outline.
#pragma once

#include "cadexport/CDxfEntity.h"
#include "cadexport/DxfTypes.h"

class CDxfCircle : public CDxfEntity {
public:
    CDxfCircle() : CDxfEntity(kCircle) {}

    // FALSE (nothing changed) for a value that is not finite.
    BOOL Set(const CDxfPoint& centre, double radius);
    BOOL WriteBody(CDxfStream& file) override;

private:
    CDxfPoint m_centre;
    double m_radius = 0.0;
};
