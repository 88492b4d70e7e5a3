/*
 * Groups a main and a sub CAxisScale into one axis, together with the grid pen, the visibility
 * flags and the grid extension. Setters for geometry, range, direction and margins pass the same
 * value to both scales. Tick length and pitch, labels and line mode are set per scale. Drawing
 * puts the sub scale down before the main one, so the main scale lands on top where they overlap.
 * Serialize writes a fixed-order record; on loading it reads into local copies that replace the
 * members only after every part has been read.
 */
#include "document/CAxisSet.h"

#include "platform/CArchive.h"

namespace {
// Written first in each record; loading reads it into a local and never compares it.
constexpr int kAxisSetVersion = 100;
}

CAxisSet::CAxisSet()
{
    // Integer halving truncates, so a main tick length of 11 gives the sub scale 5; a main pitch
    // of 10 gives 5, putting one minor tick between main ticks.
    m_sub.SetTickLength(m_main.GetTickLength() / 2);
    m_sub.SetTickPitch(m_main.GetTickPitch() / 2);
    m_sub.ShowLabels(FALSE);
    m_gridPen.Set(PS_SOLID, 1, RGB(0, 0, 0));
    m_gridPen.SetVisible(FALSE);
}

void CAxisSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kAxisSetVersion);
        ar << int32_t(m_visible ? 1 : 0) << int32_t(m_subTicksShown ? 1 : 0);
        ar << int32_t(m_gridExtension);
        m_gridPen.Serialize(ar);
        m_main.Serialize(ar);
        m_sub.Serialize(ar);
        return;
    }
    int32_t version = 0, visible = 0, subTicks = 0, extension = 0;
    ar >> version >> visible >> subTicks >> extension;
    // Because the parts are read into copies, an exception from any nested Serialize leaves every
    // member as it was.
    CPenAttr gridPen(m_gridPen);
    CAxisScale main(m_main);
    CAxisScale sub(m_sub);
    gridPen.Serialize(ar);
    main.Serialize(ar);
    sub.Serialize(ar);
    m_visible = visible ? TRUE : FALSE;
    m_subTicksShown = subTicks ? TRUE : FALSE;
    m_gridExtension = extension;
    m_gridPen = gridPen;
    m_main = main;
    m_sub = sub;
}

void CAxisSet::Draw(CDC* dc, CDrawContext* context)
{
    if (!dc || !m_visible)
        return;
    if (m_subTicksShown)
        m_sub.Draw(dc, context);
    m_main.Draw(dc, context);
}

void CAxisSet::DrawTickAt(CDC* dc, CDrawContext* context, double value)
{
    if (m_visible)
        m_main.DrawTickAt(dc, context, value);
}

void CAxisSet::DrawLabelAt(CDC* dc, CDrawContext* context, double value)
{
    if (m_visible)
        m_main.DrawLabelAt(dc, context, value);
}

void CAxisSet::SetOrigin(POINT origin)
{
    m_main.SetOrigin(origin);
    m_sub.SetOrigin(origin);
}

void CAxisSet::SetMin(double value)
{
    m_main.SetMin(value);
    m_sub.SetMin(value);
}

void CAxisSet::SetMax(double value)
{
    m_main.SetMax(value);
    m_sub.SetMax(value);
}

void CAxisSet::SetRange(double a, double b)
{
    m_main.SetRange(a, b);
    m_sub.SetRange(a, b);
}

void CAxisSet::SetScale(double min, double max, double tickPitch, double subTickPitch)
{
    SetRange(min, max);
    SetTickPitches(tickPitch, subTickPitch);
}

void CAxisSet::SetTickPitches(double tickPitch, double subTickPitch)
{
    m_main.SetTickPitch(tickPitch);
    m_sub.SetTickPitch(subTickPitch);
}

void CAxisSet::SetLabelLogFont(const LOGFONT* font)
{
    if (font)
        m_main.GetLabelFont().SetLogFont(*font);
}

void CAxisSet::SetLineMode(int mode)
{
    m_main.SetLineMode(mode);
    // The sub scale is forced to no line, whatever mode is passed.
    m_sub.SetLineMode(CAxisScale::kLineNone);
}

void CAxisSet::SetReversed(int reversed)
{
    m_main.SetReversed(reversed);
    m_sub.SetReversed(reversed);
}

void CAxisSet::Reverse()
{
    m_main.Reverse();
    m_sub.Reverse();
}

void CAxisSet::SetSide(int side)
{
    m_main.SetSide(side);
    m_sub.SetSide(side);
}

void CAxisSet::SetStartMargin(int margin)
{
    m_main.SetStartMargin(margin);
    m_sub.SetStartMargin(margin);
}

void CAxisSet::SetEndMargin(int margin)
{
    m_main.SetEndMargin(margin);
    m_sub.SetEndMargin(margin);
}

void CAxisSet::SetMargins(int start, int end)
{
    m_main.SetMargins(start, end);
    m_sub.SetMargins(start, end);
}

void CAxisSet::SetLength(int length)
{
    m_main.SetLength(length);
    m_sub.SetLength(length);
}

void CAxisSet::SetLabelGap(int gap)
{
    m_main.SetLabelGap(gap);
    m_sub.SetLabelGap(gap);
}

// Only the main scale changes; the sub scale keeps its own length and pitch and is not re-halved.
void CAxisSet::SetTicks(int length, double pitch)
{
    m_main.SetTickLength(length);
    m_main.SetTickPitch(pitch);
}

void CAxisSet::SetSubTicks(int length, double pitch)
{
    m_sub.SetTickLength(length);
    m_sub.SetTickPitch(pitch);
}
