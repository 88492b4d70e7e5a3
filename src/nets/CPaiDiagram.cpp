/*
 * Draws a pole diagram: the plane of each shown record is projected as a pole onto the stereonet
 * and marked with the marker of its category code 1..12, and a legend item under the net lists
 * each category's name and count. CountCategories tallies the shown records per code and drops the
 * cached poles. UpdateInfoAndLegend then rewrites the information text and the legend rows from
 * those tallies. Drawing asks ShownPoles for the page points, which are worked out again only when
 * the table, columns, filter record, projection or centre differ from the cached key. OnPlaced,
 * OnDataChanged and a completed load each run CountCategories before the legend is refreshed.
 */
#include "nets/CPaiDiagram.h"

#include "data/CCategoryColumn.h"
#include "data/COrientColumn.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace {

// The settings of one category marker: shape number, pen colour, fill style and fill colour,
// copied into m_dataMarkers by the constructor.
struct CategoryMarker {
    int shape;
    COLORREF pen;
    int fillStyle;
    COLORREF fill;
};

// Entry = category code - 1.
constexpr CategoryMarker kCategoryMarkers[CPaiDiagram::kCategories] = {
    {0, 0x7F0000, BS_NULL, 0xFFFFFF},  {1, 0x007F00, BS_NULL, 0xFFFFFF},  {2, 0xFF7F00, BS_NULL, 0xFFFFFF},
    {3, 0x00007F, BS_NULL, 0xFFFFFF},  {4, 0x7F007F, BS_NULL, 0xFFFFFF},  {5, 0x000000, BS_NULL, 0xFFFFFF},
    {6, 0x7F0000, BS_NULL, 0x7F0000},  {7, 0x007F00, BS_NULL, 0x007F00},  {0, 0xFF7F00, BS_SOLID, 0xFF7F00},
    {1, 0x00007F, BS_SOLID, 0x00007F}, {2, 0x7F007F, BS_SOLID, 0x7F007F}, {3, 0x000000, BS_SOLID, 0xFFFFFF},
};

// The data's category column with the Sort code, or null when the link has none or the column
// found is no CCategoryColumn; every caller treats null as nothing to count or draw.
const CCategoryColumn* SortColumnOf(const CGraphDataSource& link)
{
    return dynamic_cast<const CCategoryColumn*>(link.FindColumn(kColumnCategory, CCategoryColumn::kCodeSort));
}

} // namespace

CPaiDiagram::CPaiDiagram() : m_legend(std::make_unique<CPaiLegend>())
{
    SetTypeCode(kTypePaiDiagram);
    m_dataSource.SetEnabled(TRUE);
    SetCanActivate(TRUE);
    if (m_picked)
        m_picked->SetNotation(m_dataSource.GetOrientNotation());

    // Every category marker starts at 150 by 150 page units; the loop then sets shape, pen and
    // fill from the table, entry i for code i + 1.
    m_dataMarkers.SetAllSizes(SIZE{150, 150});
    for (int i = 0; i < kCategories; ++i) {
        const CategoryMarker& m = kCategoryMarkers[i];
        m_dataMarkers.SetShape(i, m.shape);
        CPenAttr pen;
        pen.Set(PS_SOLID, 1, m.pen);
        m_dataMarkers.SetPen(i, pen);
        CFillAttr fill;
        fill.Set(m.fillStyle, m.fill, HS_DIAGCROSS);
        m_dataMarkers.SetFill(i, fill);
    }
    // The legend template is assigned from the finished marker set, and UpdateLegend hands this
    // template, not m_dataMarkers, to the legend.
    m_legendTemplate = m_dataMarkers;

    m_legend->SetParentItem(this);
    // The legend stays hidden until UpdateInfoAndLegend(TRUE) places it under the circle.
    m_legend->SetVisible(FALSE);
}

CPaiDiagram::~CPaiDiagram() = default;

unsigned CPaiDiagram::GetCategoryCount(int index) const
{
    // Index -1 or 12 gives 0.
    return (index >= 0 && index < kCategories) ? m_counts[index] : 0;
}

// --- Sub-items

void CPaiDiagram::GetSubItems(CSubItems& items)
{
    items.Add(m_legend.get());
    CStereoNet::GetSubItems(items);
}

// --- Data

void CPaiDiagram::CountCategories()
{
    // Called whenever the data or the filter changed: the poles are worked out again.
    m_poleSource.valid = false;
    // The counts are zeroed first so that a missing orientation or Sort column leaves all twelve
    // at 0.
    std::fill(std::begin(m_counts), std::end(m_counts), 0u);
    const COrientColumn* orient = GetOrientRecords();
    const CCategoryColumn* sort = SortColumnOf(m_dataSource);
    if (!orient || !sort)
        return;
    const int records = orient->GetCount();
    for (int r = 0; r < records; ++r) {
        // Records hidden by the item's filter are not counted, the same test ShownPoles uses, so
        // the counts match the poles drawn.
        if (!m_dataSource.IsRecordShown(r))
            continue;
        const int code = sort->GetRecordCode(r);
        // Codes outside 1..12 are skipped, for example code 0, which UpdateLegend gives no row;
        // code 3 adds to m_counts[2].
        if (code >= 1 && code <= kCategories)
            ++m_counts[code - 1];
    }
}

CString CPaiDiagram::FormatInfoText() const
{
    int shown = 0, total = 0;
    GetDataCount(&shown, &total);
    return FormatDataInfo(shown, total);
}

void CPaiDiagram::UpdateLegend()
{
    const CCategoryColumn* sort = SortColumnOf(m_dataSource);
    if (!sort)
        return;
    // Category 0 gets no row, so a column with n categories gives n - 1 rows: n = 4 gives rows for
    // codes 1, 2 and 3.
    const int n = sort->GetCategoryCount();
    m_legend->ClearRows();
    if (!m_legend->SetRowCount(n - 1)) {
        // Only the empty category: an empty legend.
        m_legend->ClearCells();
        m_legend->FitSizeToCells();
        return;
    }
    // Row i - 1 shows the name of category i and the count of code i, m_counts[i - 1]; rows past
    // the twelfth get 0 from GetCategoryCount.
    for (int i = 1; i < n; ++i) {
        CString name;
        // A null name prints as the prefix alone.
        name.Format("：%s", sort->GetCategoryName(i) ? sort->GetCategoryName(i) : "");
        m_legend->AddRow(GetCategoryCount(i - 1), name.c_str());
    }
    // Row k of the legend draws marker k of the template, the marker set up for code k + 1.
    m_legend->SetMarkers(m_legendTemplate);
    // FitColumns measures the rows just added, so it has to run after the AddRow loop.
    m_legend->FitColumns();
}

void CPaiDiagram::InitInfoAndLegend()
{
    InitInfoBox();

    // Links the legend as a sub-item, then hides it and sets its spare value to 0; only a placing
    // update shows it again.
    LinkSubItem(*m_legend);
    m_legend->SetVisible(FALSE);
    m_legend->SetSpareValue(0);
}

void CPaiDiagram::UpdateInfoAndLegend(BOOL place)
{
    SetInfoText(FormatInfoText(), place);
    UpdateLegend();
    if (place) {
        const RECT r = GetCircleRect();
        m_legend->SetVisible(TRUE);
        // The legend is centred on the circle horizontally, 3000 page units below its bottom edge:
        // a circle rect from 1000 to 9000 across with bottom 9000 puts it at (5000, 12000).
        m_legend->SetPosition(POINT{RectCenter(r).x, r.bottom + 3000});
    }
}

BOOL CPaiDiagram::OnPlaced(int reserved)
{
    // Nothing is counted or shown when the base stereonet refuses the placement.
    const BOOL placed = CStereoNet::OnPlaced(reserved);
    if (!placed)
        return FALSE;
    CountCategories();
    InitInfoAndLegend();
    UpdateInfoAndLegend(TRUE);
    return TRUE;
}

void CPaiDiagram::OnDataChanged(BOOL dataSetsChanged)
{
    // Only a change of data sets asks about the filter; a plain data change goes straight to
    // recounting.
    if (dataSetsChanged)
        AskResetFilter("πﾀﾞｲｱｸﾞﾗﾑ");
    CountCategories();
    UpdateInfoAndLegend(FALSE);
}

// --- Properties

BOOL CPaiDiagram::OnProperties(CWnd* parent)
{
    // The sheet is the member m_sheet, and its pages are filled from the item each time before
    // DoModal.
    CPaiSheet& sheet = m_sheet;
    GetCommonPages(sheet);
    CNetPlaneBinding selection;
    GetCircleSelection(selection);
    sheet.m_selcPage.SetBinding(selection);
    GetAnalysisPlanes(sheet.m_anaPage);

    CPaiDispPage& disp = sheet.m_dispPage;
    GetDisplayPage(disp);
    // The legend's visibility and cell font are not part of GetDisplayPage, so they are copied
    // into the page here and back after OK.
    disp.m_legendShown = m_legend->IsVisible();
    disp.m_legendFont = m_legend->GetCellFont();

    // Cancel leaves the item untouched and returns FALSE.
    if (sheet.DoModal() != IDOK)
        return FALSE;

    SetCommonPages(sheet);
    SetDisplayPage(disp);
    m_legend->SetVisible(disp.m_legendShown);
    m_legend->GetCellFont() = disp.m_legendFont;
    // The legend is rebuilt after the settings are applied, so FitColumns measures in the new
    // font.
    UpdateInfoAndLegend(FALSE);
    CStereoNet::OnProperties(parent);
    return TRUE;
}

// --- Drawing

void CPaiDiagram::Draw(CDC* dc, CDrawContext& context)
{
    // The whole diagram is wrapped in one CAD group, closed by EndCadGroup at the end.
    context.BeginCadGroup();
    CStereoNet::Draw(dc, context);
    DrawInfoAndLegends(dc, context, {m_legend.get()});
    // Picked planes are drawn only when DrawPoles found both the orientation records and the Sort
    // column.
    if (DrawPoles(dc, context))
        DrawPickedPlanes(dc, context);
    context.EndCadGroup();
}

BOOL CPaiDiagram::DrawPoles(CDC* dc, CDrawContext& context)
{
    const COrientColumn* orient = GetOrientRecords();
    const CCategoryColumn* sort = SortColumnOf(m_dataSource);
    if (!orient || !sort)
        return FALSE;
    const bool cad = context.IsCadExport();
    // Without a device context nothing can be drawn here, but the data is present, so TRUE still
    // lets Draw call DrawPickedPlanes.
    if (!cad && !dc)
        return TRUE;

    const std::vector<Pole>& poles = ShownPoles(*orient, *sort);
    if (cad) {
        // For CAD export each pole is drawn through the marker set, one call per pole.
        for (const Pole& pole : poles)
            m_dataMarkers.Draw(dc, &context, &pole.page, pole.category);
        return TRUE;
    }

    // Pens, brushes and sizes are made once per category; a record selects them only
    // when its category differs from the previous record's.
    struct DeviceMarker {
        CPen pen;
        CBrush brush;
        bool hasPen = false;
        bool hasBrush = false;
        SIZE size{};
        int shape = 0;
    };
    const BOOL color = context.IsColorOutput();
    DeviceMarker markers[kCategories];
    for (int i = 0; i < kCategories; ++i) {
        CPenAttr pen;
        CFillAttr fill;
        m_dataMarkers.GetPen(i, pen);
        m_dataMarkers.GetFill(i, fill);
        // A failed CreatePen or CreateBrush is kept as a flag; that category is then drawn with
        // the stock null pen or brush.
        markers[i].hasPen = pen.CreatePen(&markers[i].pen, color) != FALSE;
        markers[i].hasBrush = fill.CreateBrush(&markers[i].brush, color) != FALSE;
        // Marker sizes are converted to device units once per category here, not once per pole.
        markers[i].size = context.PageToDeviceSize(m_dataMarkers.GetMarkerSize(i));
        markers[i].shape = m_dataMarkers.GetShape(i);
    }
    // The dc's current pen and brush are saved and selected back after the loop, so drawing leaves
    // the dc as it found it.
    const CPen previousPen = dc->GetCurrentPen();
    const CBrush previousBrush = dc->GetCurrentBrush();
    // -1 matches no category, so the first pole always selects its objects.
    int selected = -1;
    for (const Pole& pole : poles) {
        const POINT device = context.PageToDevice(pole.page);
        // pole.category is 0..11 because ShownPoles keeps only codes 1..12.
        const DeviceMarker& m = markers[pole.category];
        if (selected != pole.category) {
            if (m.hasPen)
                dc->SelectObject(m.pen);
            else
                dc->SelectStockObject(NULL_PEN);
            if (m.hasBrush)
                dc->SelectObject(m.brush);
            else
                dc->SelectStockObject(NULL_BRUSH);
            selected = pole.category;
        }
        CMarkerSet::DrawShape(dc, &m.size, &device, m.shape);
    }
    dc->SelectObject(previousPen);
    dc->SelectObject(previousBrush);
    return TRUE;
}

const std::vector<CPaiDiagram::Pole>& CPaiDiagram::ShownPoles(const COrientColumn& orient, const CCategoryColumn& sort)
{
    // The projection settings are read once; the cache key and the pole computation both use this
    // copy.
    const CNetProjParams params0 = GetProjParams();
    PoleSource source;
    source.table = m_dataSource.GetTable();
    source.records = orient.GetCount();
    source.orient = &orient;
    source.sort = &sort;
    source.filterInForce = m_dataSource.IsFilterInForce();
    // keep turns false when serialising the filter throws; such a key never matches, so the poles
    // are worked out on every draw.
    bool keep = true;
    try {
        // The filter's record holds every condition with its values: the filter dialog and
        // the data changes may alter a condition in place.
        CArchive ar;
        if (CDataFilter* filter = m_dataSource.GetFilter())
            filter->Serialize(ar);
        source.filter = ar.GetBuffer();
    } catch (...) {
        keep = false; // worked out every time, then
    }
    source.projection = params0.projection;
    source.hemisphere = params0.hemisphere;
    source.radius = params0.radius;
    source.center = m_center;
    source.valid = keep;
    const PoleSource& old = m_poleSource;
    // Both keys must be valid and every field equal; CountCategories clears m_poleSource.valid, so
    // any data or filter change forces a rebuild.
    if (old.valid && source.valid && old.table == source.table && old.records == source.records && old.orient == source.orient &&
        old.sort == source.sort && old.filterInForce == source.filterInForce && old.filter == source.filter &&
        old.projection == source.projection && old.hemisphere == source.hemisphere && old.radius == source.radius &&
        old.center.x == source.center.x && old.center.y == source.center.y)
        return m_poles;

    m_poles.clear();
    // Marked invalid before rebuilding, so a throw inside the loop leaves no key standing for a
    // partial m_poles.
    m_poleSource.valid = false;
    // PoleToNet rewrites azimuth and angle into the pole's line, so both are set again from each
    // record before projecting.
    CNetProjParams params = params0;
    for (int r = 0; r < source.records; ++r) {
        const int code = sort.GetRecordCode(r);
        if (code < 1 || code > kCategories || !m_dataSource.IsRecordShown(r))
            continue;
        const COrientation plane = orient.GetValue(r);
        params.azimuth = plane.strike;
        params.angle = plane.dip;
        const POINT pole = m_projection.PoleToNet(&params);
        // The offset from the net centre becomes a page point with y flipped: offset (100, 200)
        // from centre (5000, 5000) lands at (5100, 4800).
        m_poles.push_back(Pole{POINT{m_center.x + pole.x, m_center.y - pole.y}, code - 1});
    }
    // The key is stored only once the loop has finished.
    m_poleSource = std::move(source);
    return m_poles;
}

// --- Serialisation

void CPaiDiagram::Serialize(CArchive& ar)
{
    CStereoNet::Serialize(ar);
    if (ar.IsStoring()) {
        // Stored in order: version 100, the reserved int, the count 12 and the twelve counts, then
        // the template, the info box and the legend.
        ar << int32_t(kVersion) << int32_t(m_reserved);
        ar.WriteCount(DWORD(kCategories));
        for (unsigned count : m_counts)
            ar << uint32_t(count);
        m_legendTemplate.Serialize(ar);
        m_infoBox->Serialize(ar);
        m_legend->Serialize(ar);
        return;
    }

    // Read into copies; taken only when the whole record was read.
    CMarkerSet legendTemplate;
    auto infoBox = std::make_unique<CDocItemText>();
    auto legend = std::make_unique<CPaiLegend>();
    legendTemplate.SetFileVersion(GetFileVersion());
    infoBox->SetFileVersion(GetFileVersion());
    legend->SetFileVersion(GetFileVersion());
    // Files older than version 100 hold no version int; the value read is not used further.
    if (GetFileVersion() >= kVersion) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t reserved = 0;
    ar >> reserved;
    const DWORD n = ar.ReadCount();
    // More than 12 counts is a damaged record; fewer leaves the remaining counts at 0.
    if (n > DWORD(kCategories))
        AfxThrowArchiveException(CArchiveException::badIndex);
    // n is checked together with the entry size of four bytes before any count is read.
    ar.CheckCount(n, sizeof(uint32_t));
    unsigned counts[kCategories] = {};
    for (DWORD i = 0; i < n; ++i) {
        uint32_t v = 0;
        ar >> v;
        counts[i] = v;
    }
    // The sub-records are read into the local objects, so a throw here leaves every member as it
    // was.
    legendTemplate.Serialize(ar);
    infoBox->Serialize(ar);
    legend->Serialize(ar);

    // The members are replaced only after the last read succeeded.
    m_reserved = reserved;
    std::copy(std::begin(counts), std::end(counts), std::begin(m_counts));
    m_legendTemplate = legendTemplate;
    m_infoBox = std::move(infoBox);
    m_legend = std::move(legend);
    // The new info box and legend replace the old ones, so they are adopted as sub-items again.
    AdoptSubItem(*m_infoBox);
    AdoptSubItem(*m_legend);
    // CountCategories overwrites the loaded counts with counts from the current data and
    // invalidates the pole cache.
    CountCategories();
    UpdateInfoAndLegend(FALSE);
}
