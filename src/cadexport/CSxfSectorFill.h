// A filled sector: the boundary is the arc and the two radii that close it (from where
// the written arc ends to the centre and on to where it starts).
#pragma once

#include "cadexport/CSxfArc.h"
#include "cadexport/CSxfFill.h"

class CSxfSectorFill : public CSxfFill {
public:
    CSxfSectorFill();
    int WriteBoundary() override;

    // The sector, and its centre as the hatch start point.
    void Set(CSxfPoint centre, double radius, double start, double end);
    const CSxfArc& GetArc() const { return m_arc; }

private:
    CSxfArc m_arc;
};
