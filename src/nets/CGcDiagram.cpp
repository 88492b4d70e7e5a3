/*
 * Great-circle stereonet item. It keeps one selection flag per record of the linked orientation
 * column, draws a great circle, pole and label for each flagged record, and shows the selected
 * count in an information box. OnProperties hands pointers to these flags to the sheet's selector
 * pages and restores them, along with the picked state, when the sheet is cancelled. Serialize
 * stores the flags after the base stereonet record, and SyncRecordFlags brings them back in line
 * with the data after loading, placing or a data change.
 */
#include "nets/CGcDiagram.h"

#include "data/COrientColumn.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/UiServices.h"

#include <algorithm>

CGcDiagram::CGcDiagram()
{
    SetTypeCode(kTypeGcDiagram);
    m_dataSource.SetEnabled(TRUE);
    SetCanActivate(TRUE);
    if (m_picked)
        m_picked->SetNotation(m_dataSource.GetOrientNotation());
}

CGcDiagram::~CGcDiagram() = default;

int CGcDiagram::GetRecordFlag(int record) const
{
    return (record >= 0 && record < GetRecordCount()) ? m_recordFlags[size_t(record)] : 0;
}

void CGcDiagram::SetRecordFlag(int record, BOOL selected)
{
    if (record >= 0 && record < GetRecordCount())
        m_recordFlags[size_t(record)] = selected ? 1 : 0;
}

// --- Records

void CGcDiagram::SyncRecordFlags()
{
    // With no orientation column, or an empty one, the flags are left untouched. Otherwise resize
    // keeps the existing flags: {1,0,1} becomes {1,0,1,0,0} for 5 records, or {1,0} for 2. Hidden
    // records are then cleared.
    const CDataColumn* orient = m_dataSource.GetOrientColumn();
    if (!orient)
        return;
    const int n = orient->GetCount();
    if (n <= 0)
        return;
    m_recordFlags.resize(size_t(n), 0);
    for (int r = 0; r < n; ++r)
        if (!m_dataSource.IsRecordShown(r))
            m_recordFlags[size_t(r)] = 0;
}

void CGcDiagram::GetSelectedCount(int* selected, int* total) const
{
    int s = 0, t = 0;
    if (const CDataColumn* orient = m_dataSource.GetOrientColumn())
        t = orient->GetCount();
    const int n = std::min(t, GetRecordCount());
    for (int r = 0; r < n; ++r)
        if (m_recordFlags[size_t(r)])
            ++s;
    if (selected)
        *selected = s;
    if (total)
        *total = t;
}

CString CGcDiagram::FormatInfoText() const
{
    int selected = 0, total = 0;
    GetSelectedCount(&selected, &total);
    return FormatDataInfo(selected, total);
}

void CGcDiagram::UpdateInfoBox(BOOL place)
{
    SetInfoText(FormatInfoText(), place);
}

BOOL CGcDiagram::OnPlaced(int reserved)
{
    // When the base refuses placement, the info box is never created. Otherwise the flags are
    // synced first so that the first text matches the data.
    if (!CStereoNet::OnPlaced(reserved))
        return FALSE;
    SyncRecordFlags();
    InitInfoBox();
    UpdateInfoBox(TRUE);
    return TRUE;
}

void CGcDiagram::OnDataChanged(BOOL dataSetsChanged)
{
    // The question about resetting the filter is asked before the flags are resynced to the
    // changed data.
    if (dataSetsChanged)
        AskResetFilter("大円");
    SyncRecordFlags();
    UpdateInfoBox(FALSE);
}

// --- Properties

void CGcDiagram::AddRecords(CNetPlaneBinding& binding)
{
    // The binding points into the vector's storage, so it stays usable only while the vector is
    // not resized. An empty vector yields null, which the pages read as "not offered".
    binding.recordFlags = m_recordFlags.empty() ? nullptr : m_recordFlags.data();
    binding.recordCount = GetRecordCount();
    binding.dataSource = &m_dataSource;
}

BOOL CGcDiagram::OnProperties(CWnd* parent)
{
    CGCircSheet& sheet = m_sheet;
    // The circle selector's binding gets the picked planes first and then the records appended.
    // The analysis page fills its own binding and gets the records in the same way.
    GetCommonPages(sheet);
    CNetPlaneBinding selection;
    GetCircleSelection(selection);
    AddRecords(selection);
    sheet.m_selcPage.SetBinding(selection);
    GetAnalysisPlanes(sheet.m_anaPage);
    AddRecords(sheet.m_anaPage.m_binding);

    GetDisplayPage(sheet.m_dispPage);

    // The selector pages edit the net in place; whatever they changed is put back when
    // the sheet is not confirmed, the analysis valid flag included.
    const PickedState saved = SavePickedState();
    const std::vector<int> savedRecords = m_recordFlags;

    if (sheet.DoModal() != IDOK) {
        m_recordFlags = savedRecords;
        RestorePickedState(saved);
        return FALSE;
    }

    // Changes are applied only after OK. The info box is refreshed because record checks may have
    // changed the selected count.
    SetCommonPages(sheet);
    SetDisplayPage(sheet.m_dispPage);
    UpdateInfoBox(FALSE);
    CStereoNet::OnProperties(parent);
    return TRUE;
}

// --- Drawing

void CGcDiagram::Draw(CDC* dc, CDrawContext& context)
{
    context.BeginCadGroup();
    CStereoNet::Draw(dc, context);
    DrawInfoAndLegends(dc, context, {});

    const COrientColumn* orient = GetOrientRecords();
    if (orient && !m_recordFlags.empty()) {
        CNetProjParams p = GetProjParams();
        // Limiting the loop to the shorter of the column and the flags keeps every index valid in
        // both.
        const int records = std::min(orient->GetCount(), GetRecordCount());
        for (int r = 0; r < records; ++r) {
            if (!m_recordFlags[size_t(r)])
                continue;
            const COrientation plane = orient->GetValue(r);
            p.azimuth = plane.strike;
            p.angle = plane.dip;
            // q keeps the strike and dip for the label, because PoleToNet rewrites poleParams into
            // pole form. For example, strike 30 and dip 40 become azimuth -60 and angle 40.
            const CNetProjParams q = p;
            if (m_pickCircles)
                m_stress.DrawPickedPlane(dc, &context, &p);
            CNetProjParams poleParams = p;
            const POINT pole = m_projection.PoleToNet(&poleParams);
            if (m_pickPoles) {
                // The net's y offset grows northwards, so it is subtracted from the centre's page
                // y.
                const POINT page{m_center.x + pole.x, m_center.y - pole.y};
                m_pickMarkers.Draw(dc, &context, &page, 0);
            }
            if (m_pickLabels)
                DrawPlaneLabel(dc, context, q, pole.x, pole.y);
        }
        DrawPickedPlanes(dc, context);
    }
    context.EndCadGroup();
}

// --- Serialisation

void CGcDiagram::Serialize(CArchive& ar)
{
    CStereoNet::Serialize(ar);
    if (ar.IsStoring()) {
        // Stored layout: version, count, one int per flag, then the info box.
        ar << int32_t(kVersion) << int32_t(GetRecordCount());
        for (int flag : m_recordFlags)
            ar << int32_t(flag);
        m_infoBox->Serialize(ar);
        return;
    }

    // Everything is read into locals and the members are replaced only at the end, so a throw part
    // way through leaves the diagram as it was.
    auto infoBox = std::make_unique<CDocItemText>();
    infoBox->SetFileVersion(GetFileVersion());
    // Files older than kVersion carry no version int before the count.
    if (GetFileVersion() >= kVersion) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(count, sizeof(int32_t));
    std::vector<int> flags(size_t(count), 0);
    for (int32_t i = 0; i < count; ++i) {
        int32_t v = 0;
        ar >> v;
        flags[size_t(i)] = v;
    }
    infoBox->Serialize(ar);

    m_recordFlags = std::move(flags);
    m_infoBox = std::move(infoBox);
    AdoptSubItem(*m_infoBox);
    // Loaded flags are fitted to the data as it is now.
    SyncRecordFlags();
    UpdateInfoBox(FALSE);
}
