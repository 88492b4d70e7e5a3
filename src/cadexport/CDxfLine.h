// A LINE from a start to an end point.
#pragma once

#include "cadexport/CDxfEntity.h"
#include "cadexport/DxfTypes.h"

class CDxfLine : public CDxfEntity {
public:
    CDxfLine() : CDxfEntity(kLine) {}

    // FALSE (nothing changed) for a coordinate that is not finite.
    BOOL Set(const CDxfPoint& from, const CDxfPoint& to);
    const CDxfPoint& GetStart() const { return m_start; }
    const CDxfPoint& GetEnd() const { return m_end; }
    BOOL WriteBody(CDxfStream& file) override;

private:
    CDxfPoint m_start;
    CDxfPoint m_end;
};
