/*
 * Keeps a rose diagram's settings and hands them to a CRoseDrawer, which counts the shown records
 * and draws petals and scale ticks. Recount pushes the settings into the drawer, picks half or
 * full rose from the orientation notation and takes the drawer's minimum scale; Layout rebuilds
 * the information text and legend from those counts. Placing, data changes, the properties sheet
 * and loading all end with Recount then Layout, and Draw uses what they left. m_displayScale stays
 * at or above m_minScale and reaches the drawer only when it is above it.
 */
#include "nets/CRoseDiagram.h"

#include "common/Helpers.h"
#include "data/COrientColumn.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"

#include <cmath>

namespace {

// Display scales beyond this only come from a damaged record.
constexpr double kMaxDisplayScale = 1.0e9;

void ThrowRoseDiagramDamaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

} // namespace

CRoseDiagram::CRoseDiagram() : m_legend(std::make_unique<CRoseLegend>())
{
    SetTypeCode(kTypeRoseDiagram);
    m_dataSource.SetEnabled(TRUE);
    SetCanActivate(TRUE);

    CPenAttr black;
    black.Set(PS_SOLID, 1, RGB(0, 0, 0));
    m_drawer.SetOutlinePen(black);
    m_drawer.SetScalePen(black);
    CFillAttr petal;
    petal.Set(BS_SOLID, 0x007F00, HS_DIAGCROSS);
    m_drawer.SetFill(petal);
    const COLORREF dipColors[CRoseDrawer::kDipBands] = {0x7F0000, 0x007F00, 0x00007F};
    for (int i = 0; i < CRoseDrawer::kDipBands; ++i) {
        CPenAttr pen;
        pen.Set(PS_SOLID, 1, dipColors[i]);
        m_drawer.SetDipPen(i, pen);
        CFillAttr fill;
        fill.Set(BS_SOLID, dipColors[i], HS_DIAGCROSS);
        m_drawer.SetDipFill(i, fill);
    }

    m_legend->SetParentItem(this);
    m_legend->SetVisible(FALSE);
}

CRoseDiagram::~CRoseDiagram() = default;

void CRoseDiagram::SetGroupingAngle(int angle)
{
    // Out-of-range angles are ignored; a new angle takes effect on the next Recount.
    if (angle >= CRoseDrawer::kMinAngle && angle <= CRoseDrawer::kMaxAngle)
        m_groupingAngle = angle;
}

void CRoseDiagram::GetSubItems(CSubItems& items)
{
    items.Add(m_legend.get());
    CRoundGraph::GetSubItems(items);
}

// --- Counting and layout

void CRoseDiagram::Recount()
{
    const COrientColumn* orient = GetOrientRecords();
    // Without orientation records the previous counts, half-rose flag and scales stay as they are.
    if (!orient)
        return;
    // The settings go in first because StartCount derives the class count from the grouping angle.
    m_drawer.SetGroupingAngle(m_groupingAngle);
    m_drawer.SetFilled(m_filled);
    m_drawer.SetDipClasses(m_dipClasses);
    if (orient->GetCode() == kStrikeNotation) {
        m_halfRose = TRUE;
        m_drawer.CountStrikes(*orient, m_dataSource);
    } else {
        m_halfRose = FALSE;
        m_drawer.CountDipDirections(*orient, m_dataSource);
    }
    m_minScale = m_drawer.GetMinScale();
    // A user scale of 25 survives a count with minimum 17.5; one of 10 becomes 17.5.
    if (m_displayScale < m_minScale)
        m_displayScale = m_minScale;
}

void CRoseDiagram::UpdateInfoText()
{
    int shown = 0, total = 0;
    GetDataCount(&shown, &total);
    CString text;
    // With 40 of 50 records shown, minimum 17.5 and angle 10 this reads "データ数：40/50" and, below
    // it, "最大値：17.5％  ｸﾞﾙｰﾋﾟﾝｸﾞ角度：10°".
    text.Format("%s%d/%d\n%s%.1f%s%s%d%s", "データ数：", shown, total, "最大値：", m_minScale, "％",
                "  ｸﾞﾙｰﾋﾟﾝｸﾞ角度：", m_groupingAngle, "°");
    SetInfoText(text, FALSE);
}

void CRoseDiagram::UpdateLegend()
{
    const int total = m_drawer.GetTotal();
    // With nothing counted the legend keeps its previous classes.
    if (total <= 0)
        return;
    const int classes = m_drawer.GetClassCount();
    m_legend->SetMode(m_halfRose, m_drawer.GetGroupingAngle(), classes);
    m_legend->ClearClasses();
    for (int i = 0; i < classes; ++i) {
        const int count = m_drawer.GetCount(i);
        // Each class gets its count and its rounded share: 7 of 30 records gives 23, so the shares
        // need not add up to 100.
        m_legend->AddClass(unsigned(count), unsigned(RoundToInt(count * 100.0 / total)));
    }
    m_legend->FitToCells();
}

void CRoseDiagram::Layout(BOOL reposition)
{
    const RECT r = GetRect();
    const POINT c = RectCenter(r);
    UpdateInfoText();
    if (reposition) {
        m_infoBox->SetVisible(TRUE);
        m_infoBox->SetPosition(POINT{c.x, r.bottom + 1000});
    }
    UpdateLegend();
    if (reposition) {
        m_legend->SetVisible(TRUE);
        // The width is read after UpdateLegend has fitted the legend to its new classes, so the
        // centring matches its current rows.
        m_legend->SetPosition(POINT{c.x - m_legend->GetSize().cx / 2, r.bottom + 4000});
    }
}

// --- Placement and data

BOOL CRoseDiagram::OnPlaced(int reserved)
{
    if (!CRoundGraph::OnPlaced(reserved))
        return FALSE;
    // Counting comes first so that Layout(TRUE) builds, shows and places the box and legend from
    // current counts.
    Recount();
    InitInfoBox();
    LinkSubItem(*m_legend);
    m_legend->SetVisible(FALSE);
    m_legend->SetSpareValue(0);
    Layout(TRUE);
    return TRUE;
}

void CRoseDiagram::OnDataChanged(BOOL dataSetsChanged)
{
    // Only a change of data sets asks about resetting the filter; every change recounts, and the
    // box and legend keep their positions.
    if (dataSetsChanged)
        AskResetFilter("ﾛｰｽﾞﾀﾞｲｱｸﾞﾗﾑ");
    Recount();
    Layout(FALSE);
}

// --- Properties

BOOL CRoseDiagram::OnProperties(CWnd*)
{
    CRoseSheet& sheet = m_sheet;
    GetAxisOptions(&sheet.m_graphPage.m_mainAxis, &sheet.m_graphPage.m_subType, &sheet.m_graphPage.m_subInterval,
                   &sheet.m_graphPage.m_northLabel);
    sheet.m_graphPage.m_radialAllowed = FALSE;
    GetReferenceDirection(&sheet.m_dlinePage.m_direction, &sheet.m_dlinePage.m_shown,
                          &sheet.m_dlinePage.m_protrusion);

    CRosePage& rose = sheet.m_rosePage;
    rose.m_groupingAngle = m_groupingAngle;
    rose.m_displayScale = m_displayScale;
    rose.m_dipClasses = m_dipClasses;
    rose.m_filled = m_filled;
    rose.m_halfRose = m_halfRose;
    // The rose page works on an assigned copy of the drawer and reads records through a pointer to
    // this item's data source.
    rose.m_drawer = m_drawer;
    rose.m_link = &m_dataSource;
    CFillAttr fill;
    m_drawer.GetFill(fill);
    rose.m_fillColor = fill.GetColor();
    for (int i = 0; i < CRoseDrawer::kDipBands; ++i) {
        m_drawer.GetDipFill(i, fill);
        rose.m_dipColors[i] = fill.GetColor();
    }

    CRoseDispPage& disp = sheet.m_dispPage;
    GetCaptionAndInfo(disp);
    disp.m_legendShown = m_legend->IsVisible();
    disp.m_legendFont = m_legend->GetCellFont();

    if (sheet.DoModal() != IDOK)
        return FALSE;

    SetAxisOptions(sheet.m_graphPage.m_mainAxis, sheet.m_graphPage.m_subType, sheet.m_graphPage.m_subInterval,
                   sheet.m_graphPage.m_northLabel);
    SetReferenceDirection(sheet.m_dlinePage.m_direction, sheet.m_dlinePage.m_shown, sheet.m_dlinePage.m_protrusion);
    // The angle goes through the range-checked setter. A non-finite or negative scale is dropped,
    // and one below the minimum is raised by the Recount below.
    SetGroupingAngle(rose.m_groupingAngle);
    if (std::isfinite(rose.m_displayScale) && rose.m_displayScale >= 0.0)
        m_displayScale = rose.m_displayScale;
    m_dipClasses = rose.m_dipClasses ? TRUE : FALSE;
    m_filled = rose.m_filled ? TRUE : FALSE;
    // Only the colour of each fill is replaced; its style and hatch stay.
    m_drawer.GetFill(fill);
    fill.SetColor(rose.m_fillColor);
    m_drawer.SetFill(fill);
    for (int i = 0; i < CRoseDrawer::kDipBands; ++i) {
        m_drawer.GetDipFill(i, fill);
        fill.SetColor(rose.m_dipColors[i]);
        m_drawer.SetDipFill(i, fill);
    }
    SetCaptionAndInfo(disp);
    m_legend->SetVisible(disp.m_legendShown);
    m_legend->GetCellFont() = disp.m_legendFont;
    Recount();
    Layout(FALSE);
    return TRUE;
}

// --- Drawing

void CRoseDiagram::Draw(CDC* dc, CDrawContext& context)
{
    context.BeginCadGroup();
    CRoundGraph::Draw(dc, context);
    DrawInfoAndLegends(dc, context, {m_legend.get()});

    CNetProjParams params;
    params.center = m_center;
    params.radius = m_radius;
    // Otherwise the drawer keeps the minimum its last FinishCount set.
    if (m_displayScale > m_minScale)
        m_drawer.SetDisplayScale(m_displayScale);
    if (m_halfRose)
        m_drawer.DrawHalfRose(dc, &context, params);
    else
        m_drawer.DrawFullRose(dc, &context, params);
    m_drawer.DrawScaleTicks(dc, &context, params);

    // The azimuth lines and the reference direction stay on top of the petals.
    m_subLines.Draw(dc, context, m_center, m_radius);
    m_mainLines.Draw(dc, context, m_center, m_radius);
    m_reference.Draw(dc, context, m_center, m_radius);
    context.EndCadGroup();
}

// --- Serialisation

void CRoseDiagram::Serialize(CArchive& ar)
{
    CRoundGraph::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int32_t(kVersion) << int32_t(m_groupingAngle) << m_displayScale << int32_t(m_dipClasses)
           << int32_t(m_filled);
        m_drawer.Serialize(ar);
        m_infoBox->Serialize(ar);
        m_legend->Serialize(ar);
        return;
    }

    // Read into copies; taken only when the whole record was read.
    const int fileVersion = GetFileVersion();
    auto infoBox = std::make_unique<CDocItemText>();
    auto legend = std::make_unique<CRoseLegend>();
    infoBox->SetFileVersion(fileVersion);
    legend->SetFileVersion(fileVersion);
    // Records from file versions before 100 have no version word, so the angle comes first.
    if (fileVersion >= kVersion) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t angle = 0, dipClasses = 0, filled = 0;
    double scale = 0.0;
    ar >> angle >> scale >> dipClasses >> filled;
    if (angle < CRoseDrawer::kMinAngle || angle > CRoseDrawer::kMaxAngle || !std::isfinite(scale) || scale < 0.0 ||
        scale > kMaxDisplayScale)
        ThrowRoseDiagramDamaged();
    // The drawer keeps its counts; only its stored attributes come from the record.
    CRoseDrawer drawer;
    // Starting from the current drawer keeps whatever the record does not hold; SetFileVersion
    // tells its Serialize whether a version word comes first.
    drawer = m_drawer;
    drawer.SetFileVersion(fileVersion);
    drawer.Serialize(ar);
    infoBox->Serialize(ar);
    legend->Serialize(ar);

    m_groupingAngle = angle;
    m_displayScale = scale;
    m_dipClasses = dipClasses ? TRUE : FALSE;
    m_filled = filled ? TRUE : FALSE;
    m_drawer = drawer;
    m_infoBox = std::move(infoBox);
    m_legend = std::move(legend);
    AdoptSubItem(*m_infoBox);
    AdoptSubItem(*m_legend);
    // The half-rose flag is not stored; Recount sets it again from the data, together with the
    // counts and the minimum scale.
    Recount();
    Layout(FALSE);
}
