// Tables for the rose diagram tests: planes in either notation of the orientation column.
#pragma once

#include "data/CDataTable.h"
#include "data/COrientColumn.h"
#include "data/COrientation.h"
#include "data/CRealColumn.h"

#include <vector>

struct Plane {
    int first;    // strike (quadrant) or dip direction
    int dip;
};

inline constexpr int kStrikeDip = 101;
inline constexpr int kDipDirection = 102;

// A table whose orientation column has the notation; planes in quadrant form for 101,
// dip direction and dip otherwise.
inline CDataTable MakeRoseTable(const std::vector<Plane>& planes, int notation)
{
    CDataTable table;
    table.SetId(78);
    table.SetTitle("孔2");
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{2, 3});
    COrientColumn orient("走向傾斜", notation);
    double z = 1.0;
    for (const Plane& p : planes) {
        depth.AddValue(z);
        z += 1.0;
        COrientation o;
        if (notation == kStrikeDip)
            o.SetQuadrant(p.first, p.dip);
        else
            o.SetDipDirDip(p.first, p.dip);
        orient.AddValue(o);
    }
    table.AddColumn(depth);
    table.AddColumn(orient);
    table.UpdateRanges();
    return table;
}
