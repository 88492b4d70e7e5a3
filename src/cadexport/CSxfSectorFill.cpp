#include "cadexport/CSxfSectorFill.h"

#include "cadexport/CSxfApiBinding.h"

CSxfSectorFill::CSxfSectorFill()
{
    m_arc.SetLineType(1);
    m_arc.SetLineWidth(1);
}

void CSxfSectorFill::Set(CSxfPoint centre, double radius, double start, double end)
{
    m_arc.Set(centre, radius, start, end);
    SetStart(centre);
}

int CSxfSectorFill::WriteBoundary()
{
    // The arc keeps line type 1 and width 1 and takes the fill's colour.
    m_arc.SetColor(GetColor());
    if (CSxfApiBinding::WriteChecked(&m_arc) < 0)
        return -1;
    // The arc alone would close with its chord: the radii make the area a sector. They
    // follow the arc as written (an arc ending at 0 degrees is written the other way
    // round), so that the outline is one continuous closed curve.
    const CSxfPoint c = m_arc.GetCentre();
    const CSxfPoint from = m_arc.GetRecordStartPoint(), to = m_arc.GetRecordEndPoint();
    const CSxfPoint ends[2][2] = {{to, c}, {c, from}};
    for (const auto& e : ends) {
        SxfLineRecord record{GetLayer(), GetColor(), 1, 1, e[0].x, e[0].y, e[1].x, e[1].y};
        if (CSxfApiBinding::WriteFeature(SXF_FEATURE_LINE, &record) < 0) {
            CSxfApiBinding::CountFailure();
            return -1;
        }
    }
    return 0;
}
