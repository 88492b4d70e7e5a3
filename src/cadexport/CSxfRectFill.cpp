#include "cadexport/CSxfRectFill.h"

#include "cadexport/CSxfApiBinding.h"

CSxfRectFill::CSxfRectFill()
{
    m_outline.SetLineType(1);
    m_outline.SetLineWidth(1);
}

void CSxfRectFill::SetBox(const CSxfBox& box, BOOL diamond)
{
    m_outline.SetBox(box);
    m_outline.SetDiamond(diamond);
    SetStart({(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2});
}

int CSxfRectFill::WriteBoundary()
{
    // The outline keeps line type 1 and width 1 and takes the fill's colour.
    m_outline.SetColor(GetColor());
    return CSxfApiBinding::WriteChecked(&m_outline) < 0 ? -1 : 0;
}
