/*
 * Draws every shown record of the linked table as a marker at its depth and dip direction, using
 * marker 0, 1 or 2 for its dip class. Rebind binds the depth and orientation columns and counts
 * the shown records. Draw reads those columns through m_bind each time and uses the markers that
 * BuildMarkers makes from m_radius, m_shapes and m_colors. The legend holds a pointer to m_markers
 * and the water-level flag, and SyncLegend passes them again after any settings change or load.
 * Serialize checks all values it reads before it changes any member.
 */
#include "depthgraphs/CDisperGraph.h"

#include "common/Helpers.h"
#include "data/CDataTable.h"
#include "data/CNumberFormat.h"
#include "data/COrientColumn.h"
#include "data/CRealColumn.h"
#include "depthgraphs/CDisperPropSheet.h"
#include "depthgraphs/DepthGraphDisplay.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CWnd.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

CDisperGraph::CDisperGraph()
{
    SetTypeCode(kTypeDisperGraph);
    m_dataSource.SetEnabled(TRUE);
    // Depth graphs are never activated in place.
    SetCanActivate(FALSE);
    // The markers are built before the legend receives a pointer to them and sizes its grid.
    BuildMarkers();

    InstallLegend();
    CDisperLegend* legend = GetDisperLegend();
    legend->GetFont().SetPointSize(10);
    legend->ShowWaterLevel(IsWaterLevelShown());
    legend->SetMarkers(&m_markers);
    legend->InitGrid();
}

CDisperGraph::~CDisperGraph() = default;

std::unique_ptr<CGraphLegend> CDisperGraph::NewLegend() const
{
    return std::make_unique<CDisperLegend>();
}

CDisperLegend* CDisperGraph::GetDisperLegend() const
{
    return static_cast<CDisperLegend*>(GetLegend());
}

// Examples: 29 gives 0, 30 gives 1, 59 gives 1, 60 gives 2. A negative dip falls into class 0, and
// a dip above 90 into class 2.
int CDisperGraph::DipClass(int dip)
{
    if (dip >= 60)
        return 2;
    if (dip >= 30)
        return 1;
    return 0;
}

int CDisperGraph::RadiusFromSize(double size)
{
    // Half the width is taken in units of 0.01 mm. For example, 1.6 mm gives 0.8, which becomes
    // 80.
    return RoundToScale(size / 2, 100);
}

BOOL CDisperGraph::SetSymbolRadius(int radius)
{
    // A zero, negative or oversized radius is refused, and m_radius keeps its old value.
    if (radius <= 0 || radius > kMaxSymbolRadius)
        return FALSE;
    m_radius = radius;
    return TRUE;
}

void CDisperGraph::SetClassColor(int dipClass, COLORREF color)
{
    if (dipClass >= 0 && dipClass < kClassCount)
        m_colors[dipClass] = color;
}

void CDisperGraph::BuildMarkers()
{
    for (int k = 0; k < kClassCount; ++k) {
        CPenAttr pen;
        pen.Set(PS_SOLID, 1, m_colors[k]);
        CFillAttr fill;
        // BS_NULL leaves the marker hollow, so only the pen colour tells the classes apart besides
        // the shape.
        fill.Set(BS_NULL, RGB(255, 255, 255), HS_DIAGCROSS);
        m_markers.SetShape(k, m_shapes[k]);
        m_markers.SetPen(k, pen);
        m_markers.SetFill(k, fill);
        // The marker size is the diameter: a radius of 80 gives 160 by 160.
        m_markers.SetMarkerSize(k, SIZE{2 * m_radius, 2 * m_radius});
    }
}

// --- Legend

void CDisperGraph::SyncLegend()
{
    CDisperLegend* legend = GetDisperLegend();
    legend->SetMarkers(&m_markers);
    legend->ShowWaterLevel(IsWaterLevelShown());
    legend->Layout();
}

void CDisperGraph::ShowLegendBox()
{
    SyncLegend();
    GetLegend()->SetVisible(TRUE);
}

// --- Binding and axes

BOOL CDisperGraph::Rebind()
{
    // ResetBinding runs first, so a failed bind leaves the data flag FALSE and the count at 0.
    ResetBinding();
    if (!m_bind.Bind(&m_dataSource)) {
        m_bind.Clear();
        return FALSE;
    }
    const int n = m_dataSource.GetTable()->GetRecordCount();
    // Only records the link shows are counted. For example, 10 records with 3 filtered out give 7.
    for (int r = 0; r < n; ++r)
        if (m_dataSource.IsRecordShown(r))
            ++m_recordCount;
    m_dataReady = TRUE;
    return TRUE;
}

// --- Drawing

void CDisperGraph::Draw(CDC* dc, CDrawContext& context)
{
    context.BeginCadGroup();
    // dc may be null during CAD export. Whatever the outcome, the CAD group is still opened and
    // closed.
    if ((dc || context.IsCadExport()) && DrawGraphWithData(dc, context, TRUE))
        DrawPoints(dc, context);
    context.EndCadGroup();
}

void CDisperGraph::DrawPoints(CDC* dc, CDrawContext& context)
{
    const auto* depth = dynamic_cast<const CRealColumn*>(m_bind.GetDepthColumn());
    const auto* orient = dynamic_cast<const COrientColumn*>(m_bind.GetOrientColumn());
    const CDataTable* table = m_dataSource.GetTable();
    if (!depth || !orient || !table)
        return;
    const CAxisSet& depthAxis = *GetDepthAxis();
    const CAxisSet& valueAxis = *GetValueAxis();
    const double min = depthAxis.GetMin();
    const double max = depthAxis.GetMax();
    // Taking the smallest of the three counts keeps r a valid index into the table and both
    // columns.
    const int n = std::min({table->GetRecordCount(), depth->GetCount(), orient->GetCount()});
    for (int r = 0; r < n; ++r) {
        const double d = depth->GetValue(r);
        // The negated form also skips NaN depths, because every comparison with NaN is false.
        if (!(d >= min && d <= max) || !m_dataSource.IsRecordShown(r))
            continue;
        COrientation dipDir;
        orient->GetValue(r).GetDipDirDip(dipDir);
        const POINT p = depthAxis.ValueToPoint(d);
        // GetDipDirDip puts the dip direction into the strike field, and that is what the value
        // axis places.
        const POINT v = valueAxis.ValueToPoint(dipDir.strike);
        // In the horizontal direction, depth runs along x and dip direction along y. The vertical
        // direction swaps the two.
        const POINT at = m_direction == kDirectionHorizontal ? POINT{p.x, v.y} : POINT{v.x, p.y};
        m_markers.Draw(dc, &context, &at, DipClass(dipDir.dip));
    }
}

// --- Sheets

void CDisperGraph::FillPropSheet(CDisperPropSheet& sheet) const
{
    CDisperGraphPage& graph = sheet.m_graphPage;
    graph.m_direction =
        m_direction == kDirectionHorizontal ? CDisperGraphPage::kHorizontal : CDisperGraphPage::kVertical;
    for (int k = 0; k < kClassCount; ++k)
        graph.m_colors[k] = m_colors[k];
    // The page shows the full width in mm: a radius of 80 gives 80 / 100 × 2 = 1.6.
    graph.m_symbolSize = m_radius / 100.0 * 2;

    FillDipDirPages(sheet.m_dispPage, sheet.m_axisPage, sheet.m_depthPage);
}

void CDisperGraph::ApplyPropSheet(const CDisperPropSheet& sheet)
{
    // The shared pages are applied before this graph's own page.
    ApplyDipDirPages(sheet.m_dispPage, sheet.m_axisPage, sheet.m_depthPage);

    const CDisperGraphPage& graph = sheet.m_graphPage;
    for (int k = 0; k < kClassCount; ++k)
        m_colors[k] = graph.m_colors[k];
    // The page has already refused sizes that round outside 1..kMaxSymbolRadius, so this setter
    // accepts the radius.
    SetSymbolRadius(RadiusFromSize(graph.m_symbolSize));
    const int direction = graph.m_direction == CDisperGraphPage::kVertical ? kDirectionVertical : kDirectionHorizontal;
    // SetDirection is called only when the direction actually changes.
    if (direction != m_direction)
        SetDirection(direction);
    // The markers must be rebuilt after the colour and radius change, and before SyncLegend lays
    // out the legend with them.
    BuildMarkers();
    SyncLegend();
    LayoutAxisTitles();
    SubItemsFollow();
}

BOOL CDisperGraph::OnProperties(CWnd* parent)
{
    return RunPropSheet<CDisperPropSheet>(*this, "分散図 ﾌﾟﾛﾊﾟﾃｨ", parent);
}

// --- Record

void CDisperGraph::OnLoaded()
{
    MarkLoadedAxesValid();
    GetDisperLegend()->InitGrid();
    SyncLegend();
}

void CDisperGraph::Serialize(CArchive& ar)
{
    CDepthGraph::Serialize(ar);
    if (ar.IsStoring()) {
        // Writes are in the same order the loading branch reads them.
        ar << int32_t(kVersion);
        ar << int32_t(m_radius);
        for (int k = 0; k < kClassCount; ++k)
            ar << int32_t(m_shapes[k]) << uint32_t(m_colors[k]);
        StoreSubItems(ar);
        return;
    }

    // The version word is present only in files whose version is above 99.
    if (GetFileVersion() > 99) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t radius = 0;
    int32_t shapes[kClassCount] = {};
    uint32_t colors[kClassCount] = {};
    ar >> radius;
    for (int k = 0; k < kClassCount; ++k)
        ar >> shapes[k] >> colors[k];
    // A radius or shape that no page can produce throws before any member or sub-item is touched.
    bool ok = radius > 0 && radius <= kMaxSymbolRadius;
    for (int32_t shape : shapes)
        ok = ok && shape >= 0 && shape < CMarkerSet::kShapeCount;
    if (!ok)
        AfxThrowArchiveException(CArchiveException::genericException);
    // Sub-items are loaded into a local value, so a throw here also leaves the graph unchanged.
    SubItems items = LoadSubItems(ar);

    m_radius = radius;
    for (int k = 0; k < kClassCount; ++k) {
        m_shapes[k] = shapes[k];
        m_colors[k] = colors[k];
    }
    TakeSubItems(std::move(items));
    SetCanActivate(FALSE);

    // The data are bound and the markers rebuilt from the loaded shapes and colours before
    // OnLoaded passes them to the legend.
    Rebind();
    BuildMarkers();
    OnLoaded();
}
