// What the plane selector pages of a stereonet's property sheet work on: pointers into
// the stereonet (and, for the great-circle diagram, into its record flags and data
// link), so the pages edit the net's values in place. Filled by
// CStereoNet::GetAnalysisPlanes / GetCircleSelection; the diagram adds record flags and
// data link afterwards. Null pointers mean "not offered".
#pragma once

#include "platform/types.h"

class COrientColumn;
class COrientation;
class CGraphDataSource;

struct CNetPlaneBinding {
    BOOL* analysisValid = nullptr;
    COrientation* analysisPlanes = nullptr;  // 2 entries, quadrant form
    int* planeRefs = nullptr;                // 2 entries: picked index, or record index | 0x80000000
    BOOL strikeNotation = TRUE;              // the data's notation is 101 (strike and dip)
    int capacity = 0;                        // most picked planes held (30); 0 when not given
    int* pickShown = nullptr;                // one flag per picked plane (capacity entries)
    COrientColumn* pickedPlanes = nullptr;
    int* recordFlags = nullptr;              // one flag per record of the link's table, or null
    int recordCount = 0;                     // entries of recordFlags
    CGraphDataSource* dataSource = nullptr;  // with recordFlags
};

// Bit 31 of a plane reference marks a data record index.
constexpr DWORD kPlaneRefRecordBit = 0x80000000u;
