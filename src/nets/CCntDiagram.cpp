/*
 * Builds, counts, lays out, draws and stores the count diagram, a stereonet item whose filtered
 * orientation records are counted as poles on a CCountGrid. Recount fills the grid from the
 * records and the diagram's flags; Layout then refreshes the info text and both legends from that
 * grid. For this reason OnPlaced, OnDataChanged, OnProperties and loading all call Recount before
 * Layout. The two legends are owned through unique_ptr and serve as sub-items. Loading builds
 * replacements and adopts them only after the whole record has been read.
 */
#include "nets/CCntDiagram.h"

#include "common/Helpers.h"
#include "data/COrientColumn.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "nets/StoredColor.h"
#include "platform/CArchive.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One row of the class table: marker shape, one colour used for both pen and fill, and the fill
// style (BS_NULL leaves the marker unfilled).
struct ClassSymbol {
    int shape;
    COLORREF color;
    int fillStyle;
};

// Count classes 0 (fewest) to 5 (most): shape, pen and fill colour, fill style.
constexpr ClassSymbol kClassSymbols[CCountGrid::kClassCount] = {
    {CMarkerSet::kPlus, 0x7F0000, BS_NULL},          {CMarkerSet::kCircle, 0xFF7F00, BS_SOLID},
    {CMarkerSet::kDiamond, 0x007F00, BS_SOLID},       {CMarkerSet::kSquare, 0x007F7F, BS_SOLID},
    {CMarkerSet::kInvertedTriangle, 0x7F007F, BS_SOLID}, {CMarkerSet::kTriangle, 0x0000FF, BS_SOLID},
};

// Pen 0 draws the highest level.
constexpr COLORREF kContourColors[CCountGrid::kMaxLevels] = {
    0x0000FF, 0x7F007F, 0xFF7F00, 0x007F00, 0x007F7F, 0x7F007F, 0xFF7F00, 0x007F00, 0x007F7F, 0x7F0000,
};

// Every check on a loaded record ends here, so all damaged-record cases throw the same badIndex
// exception.
void ThrowCntDiagramDamaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

} // namespace

// The data markers get 150 by 150 page-unit symbols, one per class from kClassSymbols. The legend
// symbol set is then assigned from them, and the contour pens come from kContourColors in order.
CCntDiagram::CCntDiagram()
    : m_countLegend(std::make_unique<CCntLegend>()), m_contourLegend(std::make_unique<CContourLegend>())
{
    SetTypeCode(kTypeCntDiagram);
    m_dataSource.SetEnabled(TRUE);
    SetCanActivate(TRUE);
    if (m_picked)
        m_picked->SetNotation(m_dataSource.GetOrientNotation());

    m_dataMarkers.SetAllSizes(SIZE{150, 150});
    for (int i = 0; i < CCountGrid::kClassCount; ++i) {
        const ClassSymbol& s = kClassSymbols[i];
        m_dataMarkers.SetShape(i, s.shape);
        CPenAttr pen;
        pen.Set(PS_SOLID, 1, s.color);
        m_dataMarkers.SetPen(i, pen);
        CFillAttr fill;
        // The hatch is set as well, although each class uses a solid or null fill style.
        fill.Set(s.fillStyle, s.color, HS_DIAGCROSS);
        m_dataMarkers.SetFill(i, fill);
    }
    m_legendSymbols = m_dataMarkers;

    m_grid.SetSymbolMode(TRUE);
    m_grid.SetByCount(TRUE);
    for (int i = 0; i < CCountGrid::kMaxLevels; ++i) {
        CPenAttr pen;
        pen.Set(PS_SOLID, 1, kContourColors[i]);
        m_grid.SetPen(i, pen);
    }

    // Both legends start hidden; OnPlaced links them and Layout(TRUE) makes them visible.
    m_countLegend->SetParentItem(this);
    m_countLegend->SetVisible(FALSE);
    m_contourLegend->SetParentItem(this);
    m_contourLegend->SetVisible(FALSE);
}

CCntDiagram::~CCntDiagram() = default;

// Counts outside 1..kMaxLevels are ignored and the current count is kept.
void CCntDiagram::SetLevelCount(int n)
{
    if (n >= 1 && n <= CCountGrid::kMaxLevels)
        m_levelCount = n;
}

void CCntDiagram::GetSubItems(CSubItems& items)
{
    items.Add(m_contourLegend.get());
    items.Add(m_countLegend.get());
    CStereoNet::GetSubItems(items);
}

// --- Counting and layout

void CCntDiagram::Recount(BOOL force)
{
    // The diagram's symbol and by-count flags are pushed into the grid before each count, so a
    // grid assigned from the sheet or a file follows them. With force or automatic levels the grid
    // computes its own levels, and the diagram takes that level count back.
    const CNetProjParams params = GetProjParams();
    const COrientColumn* orient = GetOrientRecords();
    if (!orient)
        return;
    m_grid.SetSymbolMode(m_symbolMode);
    m_grid.SetByCount(m_byCount);
    m_grid.CountPoles(*orient, m_dataSource, params, m_projection);
    m_grid.SetLevelCount(m_levelCount);
    if (force || m_autoLevels) {
        m_grid.ComputeLevels();
        m_levelCount = m_grid.GetLevelCount();
    }
}

void CCntDiagram::UpdateInfoText()
{
    int shown = 0, total = 0;
    GetDataCount(&shown, &total);
    SetInfoText(FormatDataInfo(shown, total), FALSE);
}

// In symbol mode the legend gets one rounded class bound per class, clamped at 0. Otherwise it
// gets the minimum and maximum, either as counts or as truncated percentages of the poles: with 3
// and 12 out of 40 poles this gives 7 and 30. With no poles the values are zeros, six in symbol
// mode and two otherwise.
void CCntDiagram::UpdateCountLegend()
{
    m_countLegend->SetMode(m_symbolMode, m_byCount);
    const int n = m_grid.GetPoleCount();
    std::vector<unsigned> values;
    if (n > 0 && m_symbolMode) {
        for (int i = 0; i < CCountGrid::kClassCount; ++i)
            values.push_back(unsigned(std::max(0, RoundToInt(m_grid.GetSymbolClass(i)))));
    } else if (n > 0) {
        const int low = m_grid.GetMinCount(), high = m_grid.GetMaxCount();
        if (m_byCount) {
            values = {unsigned(low), unsigned(high)};
        } else {
            values = {unsigned(std::trunc(double(low) / n * 100.0)), unsigned(std::trunc(double(high) / n * 100.0))};
        }
    } else {
        values.assign(m_symbolMode ? CCountGrid::kClassCount : 2, 0u);
    }
    m_countLegend->SetValues(values);
    m_countLegend->SetMarkers(m_legendSymbols);
    m_countLegend->FitToCells();
}

// With no poles the contour legend is set to one level showing 0; otherwise it gets one rounded,
// non-negative value per grid level.
void CCntDiagram::UpdateContourLegend()
{
    const int n = m_grid.GetPoleCount();
    const int levels = m_grid.GetLevelCount();
    m_contourLegend->SetMode(n > 0 ? levels : 1, m_byCount);
    std::vector<unsigned> values;
    if (n > 0) {
        for (int i = 0; i < levels; ++i)
            values.push_back(unsigned(std::max(0, RoundToInt(m_grid.GetLevel(i)))));
    } else {
        values.push_back(0u);
    }
    m_contourLegend->SetValues(values);
    m_contourLegend->FitToCells();
}

// The count legend's width is read only after UpdateCountLegend resizes it. With reposition the
// count legend is centred below the net and the contour legend is placed 7/5 of that width to the
// right at the same height; a width of 2500 puts it 3500 further right. Without reposition only
// texts and sizes change.
void CCntDiagram::Layout(BOOL reposition)
{
    const RECT r = GetRect();
    const POINT c = RectCenter(r);
    UpdateInfoText();
    if (reposition) {
        m_infoBox->SetVisible(TRUE);
        m_infoBox->SetPosition(POINT{c.x, r.bottom + 1000});
    }
    UpdateCountLegend();
    const int width = m_countLegend->GetSize().cx;
    if (reposition) {
        m_countLegend->SetVisible(TRUE);
        m_countLegend->SetPosition(POINT{c.x - width / 2, r.bottom + 3000});
    }
    UpdateContourLegend();
    if (reposition) {
        const POINT at = m_countLegend->GetPosition();
        m_contourLegend->SetVisible(TRUE);
        m_contourLegend->SetPosition(POINT{at.x + width * 7 / 5, at.y});
    }
}

// --- Placement and data

BOOL CCntDiagram::OnPlaced(int reserved)
{
    // Nothing is set up if the stereonet refuses the placement. Counting comes before the info box
    // and the legends so that Layout(TRUE) can size them from real data.
    if (!CStereoNet::OnPlaced(reserved))
        return FALSE;
    Recount(FALSE);
    InitInfoBox();
    for (CGraphLegend* legend : {static_cast<CGraphLegend*>(m_countLegend.get()),
                                 static_cast<CGraphLegend*>(m_contourLegend.get())}) {
        LinkSubItem(*legend);
        legend->SetVisible(FALSE);
        legend->SetSpareValue(0);
    }
    Layout(TRUE);
    return TRUE;
}

void CCntDiagram::OnDataChanged(BOOL dataSetsChanged)
{
    // The filter question is asked only when the set of data sets changed; a plain data edit just
    // recounts.
    if (dataSetsChanged)
        AskResetFilter("ｶｳﾝﾄﾀﾞｲｱｸﾞﾗﾑ");
    Recount(FALSE);
    Layout(FALSE);
}

// --- Properties

BOOL CCntDiagram::OnProperties(CWnd* parent)
{
    // The sheet is a member and is refilled from the diagram on each call. The contour page gets a
    // pointer to the data markers, not a value, so it works on the diagram's own set.
    CCountSheet& sheet = m_sheet;
    GetCommonPages(sheet);
    CNetPlaneBinding selection;
    GetCircleSelection(selection);
    sheet.m_selcPage.SetBinding(selection);
    GetAnalysisPlanes(sheet.m_anaPage);

    sheet.m_grid = m_grid;
    sheet.m_countPage.m_showCounts = m_showCounts;
    sheet.m_contourPage.m_showContours = m_showContours;
    sheet.m_contourPage.m_autoLevels = m_autoLevels;
    sheet.m_contourPage.m_markers = &m_dataMarkers;

    CCntDispPage& disp = sheet.m_dispPage;
    GetDisplayPage(disp);
    disp.m_countLegendShown = m_countLegend->IsVisible();
    disp.m_countLegendFont = m_countLegend->GetCellFont();
    disp.m_contourLegendShown = m_contourLegend->IsVisible();
    disp.m_contourLegendFont = m_contourLegend->GetCellFont();

    // The selector pages edit the net in place; Cancel puts back what they changed.
    const PickedState saved = SavePickedState();
    // On Cancel only the picked planes are put back; none of the pages' values are taken.
    if (sheet.DoModal() != IDOK) {
        RestorePickedState(saved);
        return FALSE;
    }

    // Symbol mode, by-count and level count are read back from the sheet's grid, because the pages
    // edit that grid.
    SetCommonPages(sheet);
    m_grid = sheet.m_grid;
    m_symbolMode = m_grid.IsSymbolMode();
    m_byCount = m_grid.IsByCount();
    m_levelCount = m_grid.GetLevelCount();
    m_showCounts = sheet.m_countPage.m_showCounts ? TRUE : FALSE;
    m_showContours = sheet.m_contourPage.m_showContours ? TRUE : FALSE;
    m_autoLevels = sheet.m_contourPage.m_autoLevels ? TRUE : FALSE;
    SetDisplayPage(disp);
    m_countLegend->SetVisible(disp.m_countLegendShown);
    m_countLegend->GetCellFont() = disp.m_countLegendFont;
    m_contourLegend->SetVisible(disp.m_contourLegendShown);
    m_contourLegend->GetCellFont() = disp.m_contourLegendFont;
    Recount(FALSE);
    Layout(FALSE);
    CStereoNet::OnProperties(parent);
    return TRUE;
}

// --- Drawing

void CCntDiagram::Draw(CDC* dc, CDrawContext& context)
{
    // The whole diagram forms one CAD group. The picked planes are drawn last, on top of counts
    // and contours.
    context.BeginCadGroup();
    CStereoNet::Draw(dc, context);
    DrawInfoAndLegends(dc, context, {m_countLegend.get(), m_contourLegend.get()});
    const CNetProjParams params = GetProjParams();
    if (m_showCounts)
        m_grid.DrawCounts(dc, &context, params, m_projection, m_dataMarkers);
    if (m_showContours)
        m_grid.DrawContours(dc, &context, params, m_projection);
    DrawPickedPlanes(dc, context);
    context.EndCadGroup();
}

// --- Serialisation

void CCntDiagram::Serialize(CArchive& ar)
{
    // The stereonet record comes first in both directions, so this part always follows it in the
    // file.
    CStereoNet::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int32_t(kVersion) << int32_t(m_showCounts) << int32_t(m_showContours) << int32_t(m_symbolMode)
           << int32_t(m_byCount) << int32_t(m_levelCount) << int32_t(m_autoLevels);
        m_legendSymbols.Serialize(ar);
        m_grid.Serialize(ar);
        m_infoBox->Serialize(ar);
        m_countLegend->Serialize(ar);
        m_contourLegend->Serialize(ar);
        return;
    }

    // Read into copies; taken only when the whole record was read.
    const int fileVersion = GetFileVersion();
    CMarkerSet legendSymbols;
    CCountGrid grid = m_grid;
    auto infoBox = std::make_unique<CDocItemText>();
    auto countLegend = std::make_unique<CCntLegend>();
    auto contourLegend = std::make_unique<CContourLegend>();
    legendSymbols.SetFileVersion(fileVersion);
    grid.SetFileVersion(fileVersion);
    infoBox->SetFileVersion(fileVersion);
    countLegend->SetFileVersion(fileVersion);
    contourLegend->SetFileVersion(fileVersion);
    // The version int is present only in files of version kVersion or later; older files begin
    // directly with the six values.
    if (fileVersion >= kVersion) {
        int32_t version = 0;
        ar >> version;
    }
    // The order is show counts, show contours, symbol mode, by count, level count, automatic
    // levels. Only the level count is range-checked; the others become TRUE when non-zero.
    int32_t values[6] = {};
    for (int32_t& v : values)
        ar >> v;
    if (values[4] < 1 || values[4] > CCountGrid::kMaxLevels)
        ThrowCntDiagramDamaged();
    legendSymbols.Serialize(ar);
    if (!HasStoredColors(legendSymbols))
        ThrowCntDiagramDamaged();
    grid.Serialize(ar);
    infoBox->Serialize(ar);
    countLegend->Serialize(ar);
    contourLegend->Serialize(ar);

    // Reached only when every read and check above succeeded, so a throw leaves the whole diagram
    // part as it was.
    m_showCounts = values[0] ? TRUE : FALSE;
    m_showContours = values[1] ? TRUE : FALSE;
    m_symbolMode = values[2] ? TRUE : FALSE;
    m_byCount = values[3] ? TRUE : FALSE;
    m_levelCount = values[4];
    m_autoLevels = values[5] ? TRUE : FALSE;
    m_legendSymbols = legendSymbols;
    m_grid = grid;
    m_infoBox = std::move(infoBox);
    m_countLegend = std::move(countLegend);
    m_contourLegend = std::move(contourLegend);
    // The newly loaded sub-items replace the old ones and have to be adopted to be linked to this
    // diagram.
    AdoptSubItem(*m_infoBox);
    AdoptSubItem(*m_countLegend);
    AdoptSubItem(*m_contourLegend);
    // Files older than kVersion get their levels recomputed; newer ones keep their stored levels
    // unless automatic levels are on.
    Recount(fileVersion < kVersion);
    Layout(FALSE);
}
