// Data and trace helpers for the apparent-dip diagram tests.
#pragma once

#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/COrientColumn.h"
#include "data/COrientation.h"
#include "data/CRealColumn.h"

#include <cstdio>
#include <string>
#include <vector>

struct PlaneRec {
    double depth;
    int strike;
    int dip;
};

// Depth (m, 2 decimals), orientation and the Sort column the diagram requires.
inline CDataTable MakePlaneTable(const std::vector<PlaneRec>& records, bool withSort = true)
{
    CDataTable table;
    table.SetId(91);
    table.SetTitle("孔3");
    CRealColumn depth("深度", CRealColumn::kCodeDepth, NumberFormatPair{3, 2});
    COrientColumn orient("走向傾斜");
    CCategoryColumn sort("種別", CCategoryColumn::kCodeSort);
    sort.AddCategoryEx("", CCategoryColumn::kAttrNone, -1);
    sort.AddCategoryEx("節理", CCategoryColumn::kAttrNone, 1);
    for (const PlaneRec& r : records) {
        depth.AddValue(r.depth);
        orient.AddValue(COrientation(r.strike, r.dip));
        sort.AddRecordCode(1);
    }
    table.AddColumn(depth);
    table.AddColumn(orient);
    if (withSort)
        table.AddColumn(sort);
    table.UpdateRanges();
    return table;
}

// The second record dips 30 degrees toward north (the first section's azimuth 0).
inline const std::vector<PlaneRec> kPlanes = {
    {2.5, 10, 45}, {5.0, -90, 30}, {7.25, 45, -60}, {9.5, 0, 0}, {12.0, 80, 89},
};

inline constexpr COLORREF kTraceColor = RGB(1, 2, 3);

struct Segment {
    int x1, y1, x2, y2;
};

// The lines drawn with the trace pen (its colour is unique in these tests).
inline std::vector<Segment> Traces(const std::vector<std::string>& log)
{
    char pen[32];
    std::snprintf(pen, sizeof pen, "SetPen 0 #%06X", unsigned(kTraceColor));
    std::vector<Segment> out;
    bool in = false;
    for (const std::string& e : log) {
        if (e == pen) {
            in = true;
            continue;
        }
        if (e.rfind("ResetPen", 0) == 0 || e.rfind("SetPen", 0) == 0) {
            in = false;
            continue;
        }
        Segment s{};
        if (in && std::sscanf(e.c_str(), "Line %d,%d %d,%d", &s.x1, &s.y1, &s.x2, &s.y2) == 4)
            out.push_back(s);
    }
    return out;
}
