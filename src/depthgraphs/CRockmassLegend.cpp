/*
 * Keeps the four member legends in one column under the combined legend. The legend holds
 * non-owning pointers set by SetSubLegends and moves them along with itself. It restacks them
 * downward when following the chart, builds the stack upward from the density legend at placement,
 * and sizes itself to the stack. A null slot is skipped in every loop, so a missing member legend
 * leaves a gap in neither the stack nor the size.
 */
#include "depthgraphs/CRockmassLegend.h"

#include "depthgraphs/PagePoint.h"

#include <algorithm>

namespace {

constexpr const char* kLegendTitle = "＜凡例＞";

} // namespace

CRockmassLegend::CRockmassLegend() = default;

CRockmassLegend::~CRockmassLegend() = default;

void CRockmassLegend::SetSubLegends(CGraphLegend* aperture, CGraphLegend* count, CGraphLegend* frequency,
                                    CGraphLegend* density)
{
    m_subLegends[kAperture] = aperture;
    m_subLegends[kCount] = count;
    m_subLegends[kFrequency] = frequency;
    m_subLegends[kDensity] = density;
}

CGraphLegend* CRockmassLegend::GetSubLegend(int index) const
{
    // An index outside 0 to 3 gives null instead of reading past the array.
    return index >= 0 && index < kSubLegendCount ? m_subLegends[index] : nullptr;
}

void CRockmassLegend::FollowParent()
{
    CGraphLegend::FollowParent();
    StackDownward();
}

POINT CRockmassLegend::SetPosition(POINT point)
{
    const POINT old = CGraphLegend::SetPosition(point);
    // The offsets are taken in long long so subtracting two far-apart int coordinates cannot
    // overflow.
    const long long dx = (long long)point.x - old.x;
    const long long dy = (long long)point.y - old.y;
    for (int index : {kFrequency, kDensity, kCount, kAperture})
        if (CGraphLegend* legend = m_subLegends[index])
            legend->SetPosition(OffsetPoint(legend->GetPosition(), dx, dy));
    return old;
}

RECT CRockmassLegend::SetRect(const RECT& rect)
{
    const RECT old = GetRect();
    // The smaller coordinates are used, so a rectangle given with reversed edges, such as {100,
    // 50, 20, 10}, still moves the legend to (20, 10).
    SetPosition(POINT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom)});
    return old;
}

// Empty: the combined legend has no cells of its own to draw.
void CRockmassLegend::DrawCell(CDC*, CDrawContext*, int, int, const RECT*) {}

void CRockmassLegend::StackDownward()
{
    POINT p = GetPosition();
    for (int index : {kAperture, kCount, kFrequency, kDensity}) {
        CGraphLegend* legend = m_subLegends[index];
        if (!legend)
            continue;
        legend->SetPosition(p);
        // Each next legend starts one height further down. With heights 300 and 200 from y = 1000,
        // aperture sits at 1000, count at 1300 and frequency at 1500.
        p = OffsetPoint(p, 0, legend->GetSize().cy);
    }
}

void CRockmassLegend::StackSubLegends()
{
    CGraphLegend* density = m_subLegends[kDensity];
    // The density legend stays where its graph put it; without one the stack starts at the
    // legend's own anchor.
    POINT p = density ? density->GetPosition() : GetPosition();
    for (int index : {kFrequency, kCount, kAperture}) {
        CGraphLegend* legend = m_subLegends[index];
        if (!legend)
            continue;
        // Going upward, each legend's top is the previous top minus its own height, so the density
        // legend ends at the bottom of the column.
        p = OffsetPoint(p, 0, -(long long)legend->GetSize().cy);
        legend->SetPosition(p);
    }
    // The base call is used so the member legends are not moved a second time by this class's
    // SetPosition.
    CGraphLegend::SetPosition(p);
    FitToSubLegends();
}

void CRockmassLegend::FitToSubLegends()
{
    long long width = 0, height = 0;
    for (const CGraphLegend* legend : m_subLegends) {
        if (!legend)
            continue;
        const SIZE size = legend->GetSize();
        width = std::max<long long>(width, size.cx);
        height += size.cy;
    }
    CGraphLegend::SetSize(SIZE{ClampToInt(width), ClampToInt(height)});
    if (m_titleShown && m_title.IsEmpty())
        m_title = kLegendTitle;
    else if (!m_titleShown && !m_title.IsEmpty())
        m_title = "";
}
