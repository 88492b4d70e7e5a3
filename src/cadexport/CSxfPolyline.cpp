/*
 * Collects a polyline's points and writes all of them as one POLYLINE record.
 */
#include "cadexport/CSxfPolyline.h"

#include <new>

BOOL CSxfPolyline::AddPoint(CSxfPoint point)
{
    try {
        m_points.push_back(point);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

int CSxfPolyline::Write()
{
    return Written(WritePolyline(m_points.data(), int(m_points.size())));
}
