// A straight line: one LINE record.
#pragma once

#include "cadexport/CSxfFeature.h"

// Holds two end points for the LINE record; both are (0, 0) until Set is called.
class CSxfLine : public CSxfFeature {
public:
    CSxfLine();
    int Write() override;

    // The comma operator assigns both points; neither is checked.
    void Set(CSxfPoint start, CSxfPoint end) { m_start = start, m_end = end; }
    CSxfPoint GetStart() const { return m_start; }
    CSxfPoint GetEnd() const { return m_end; }

private:
    CSxfPoint m_start;
    CSxfPoint m_end;
};
