// An INSERT of a block (a plot symbol) at a point, scaled and turned.
#pragma once

#include "cadexport/CDxfEntity.h"
#include "cadexport/DxfTypes.h"
#include "platform/CString.h"

class CDxfInsert : public CDxfEntity {
public:
    CDxfInsert() : CDxfEntity(kInsert) {}

    // FALSE (nothing changed) for a null or empty block name or a value that is not
    // finite.
    BOOL Set(const char* blockName, const CDxfPoint& at, double xScale, double yScale, double rotation);
    const CString& GetBlockName() const { return m_blockName; }
    BOOL WriteBody(CDxfStream& file) override;

private:
    CString m_blockName;
    CDxfPoint m_at;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    double m_rotation = 0.0;
};
