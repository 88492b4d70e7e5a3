// The round graph of a stereonet: projection settings, the net grid, planes picked with
// the mouse on the net, the two analysis planes of the stress-field analysis with its
// result box, and the Get/Set operations through which the diagrams' property sheets
// read and write these settings. The pole, great-circle and count diagrams derive from
// it; the page factory never creates a bare one.
#pragma once

#include "data/COrientation.h"
#include "document/CDocItemText.h"
#include "document/CFontAttr.h"
#include "document/CMarkerSet.h"
#include "nets/CNetGrid.h"
#include "nets/CNetPlaneBinding.h"
#include "nets/CNetProjParams.h"
#include "nets/CNetProjection.h"
#include "nets/CRoundGraph.h"
#include "nets/CStressOverlay.h"
#include "platform/CString.h"

#include <memory>
#include <vector>

class COrientColumn;
class CProjPage;
class CGaugePage;
class CGCircPage;
class CAnaSelcPage;

class CStereoNet : public CRoundGraph {
public:
    static constexpr int kMaxPicked = 30;
    static constexpr int kVersion = 100;
    // Cursor resource of the pick mode.
    static constexpr int kPickCursor = 157;
    // A right click removes the first held plane within this many degrees (both values).
    static constexpr int kRemoveTolerance = 3;

    CStereoNet();
    ~CStereoNet() override;

    const char* GetClassName() const override { return "CStereoNet"; }

    // The round-graph record, then int 100, projection flag, hemisphere sign, pick mode,
    // pick poles, pick circles, pick labels, picked count n, n x (shown, strike, dip),
    // analysis valid, 2 x (strike, dip, reference), main grid, sub grid, data markers,
    // pick markers, stress overlay, label font, result box. Records written before
    // version 100 without references are recognised. A damaged record (a count beyond
    // 30, cut-off data) throws CArchiveException with the net's own fields unchanged.
    void Serialize(CArchive& ar) override;

    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnRButtonDown(UINT flags, POINT point) override;
    BOOL OnPlaced(int reserved) override;
    void Draw(CDC* dc, CDrawContext& context) override;
    // After OK also the result box (UpdateResultBox(FALSE)).
    BOOL DoFilterDialog(CWnd* parent) override;
    BOOL DoDataSetDialog(CWnd* parent) override;
    // UpdateResultBox(FALSE), TRUE. Derived diagrams call it last in their own.
    BOOL OnProperties(CWnd* parent) override;

    // --- Sheet slots (a sheet calls every Get before it opens, every Set after OK)
    // Text of the plane in params (azimuth = strike, angle = dip) 1.5 mm under the pole
    // at offset (poleX, poleY) (x east, y north from the centre).
    virtual void DrawPlaneLabel(CDC* dc, CDrawContext& context, const CNetProjParams& params, int poleX, int poleY);
    virtual void SetGaugeSettings(const CGaugePage& page);
    virtual void GetGaugeSettings(CGaugePage& page) const;
    virtual void SetProjection(const CProjPage& page);
    virtual void GetProjection(CProjPage& page) const;
    virtual void SetNetOptions(const CGCircPage& page);
    virtual void GetNetOptions(CGCircPage& page) const;
    // Does nothing: the selector page works on the net's own data.
    virtual void SetCircleSelection(CNetPlaneBinding& binding);
    // Analysis valid, planes, references, strike notation, shown flags and picked planes
    // (capacity 0, no records); the diagram may add record flags and data link.
    virtual void GetCircleSelection(CNetPlaneBinding& binding);
    // When the analysis is valid, recomputes the stress axes from the two planes.
    virtual void SetAnalysisPlanes(CAnaSelcPage& page);
    // Binds the page to the net (capacity 30, no records).
    virtual void GetAnalysisPlanes(CAnaSelcPage& page);

    // --- For the derived diagrams
    // Picked planes' great circles, poles and labels, then the analysis planes and axes.
    void DrawPickedPlanes(CDC* dc, CDrawContext& context);
    // Rebuilds the result text when the analysis is valid; with place the box is shown
    // 35 mm under the net rectangle.
    void UpdateResultBox(BOOL place);
    void InitResultBox();
    // A projection record of this net (flag, sign, centre, radius; step 3 degrees).
    CNetProjParams GetProjParams() const;

    // --- Picked planes
    // Distance from the centre (truncated) at most the radius.
    BOOL IsInNet(POINT point) const;
    // The plane whose pole projects to the page point.
    COrientation PointToPlane(POINT point) const;
    // FALSE at 30 planes or for a plane already held; else shown := 1 and appended.
    BOOL AddPickedPlane(const COrientation& plane);
    // Removes the first plane within 3 degrees (strike and dip); later flags move down and
    // analysis references above it are lowered. The analysis becomes invalid (result box
    // hidden) when fewer than two planes were held, when a referenced picked plane is the
    // one removed, or when an analysis plane equals it. Returns the index removed or -1.
    int RemovePickedPlane(const COrientation& plane);
    int GetPickedCount() const;
    COrientation GetPickedPlane(int index) const;
    COrientColumn* GetPickedPlanes() { return m_picked.get(); }
    const COrientColumn* GetPickedPlanes() const { return m_picked.get(); }
    int* GetPickShownFlags() { return m_pickShown; }
    const int* GetPickShownFlags() const { return m_pickShown; }

    // --- Analysis
    BOOL IsAnalysisValid() const { return m_analysisValid; }
    void SetAnalysisValid(BOOL valid) { m_analysisValid = valid ? TRUE : FALSE; }
    COrientation GetAnalysisPlane(int i) const { return m_analysisPlanes[i & 1]; }
    void SetAnalysisPlane(int i, const COrientation& plane) { m_analysisPlanes[i & 1] = plane; }
    int GetAnalysisRef(int i) const { return m_analysisRefs[i & 1]; }
    void SetAnalysisRef(int i, int ref) { m_analysisRefs[i & 1] = ref; }
    // Runs the stress overlay on the two analysis planes.
    void Analyze();

    // --- Settings
    BOOL GetProjectionFlag() const { return m_projectionFlag; }
    void SetProjectionFlag(BOOL wulff) { m_projectionFlag = wulff ? TRUE : FALSE; }
    int GetHemisphere() const { return m_hemisphere; }
    void SetHemisphere(int sign) { m_hemisphere = sign < 0 ? -1 : 1; }
    BOOL GetPickMode() const { return m_pickMode; }
    void SetPickMode(BOOL on) { m_pickMode = on ? TRUE : FALSE; }
    BOOL GetPickPoles() const { return m_pickPoles; }
    void SetPickPoles(BOOL on) { m_pickPoles = on ? TRUE : FALSE; }
    BOOL GetPickCircles() const { return m_pickCircles; }
    void SetPickCircles(BOOL on) { m_pickCircles = on ? TRUE : FALSE; }
    BOOL GetPickLabels() const { return m_pickLabels; }
    void SetPickLabels(BOOL on) { m_pickLabels = on ? TRUE : FALSE; }

    CNetGrid& GetMainGrid() { return m_mainGrid; }
    CNetGrid& GetSubGrid() { return m_subGrid; }
    const CNetGrid& GetMainGrid() const { return m_mainGrid; }
    const CNetGrid& GetSubGrid() const { return m_subGrid; }
    CMarkerSet& GetPickMarkers() { return m_pickMarkers; }
    CMarkerSet& GetDataMarkers() { return m_dataMarkers; }
    const CMarkerSet& GetPickMarkers() const { return m_pickMarkers; }
    const CMarkerSet& GetDataMarkers() const { return m_dataMarkers; }
    CNetProjection& GetProjector() { return m_projection; }
    const CNetProjection& GetProjector() const { return m_projection; }
    CStressOverlay& GetStressOverlay() { return m_stress; }
    const CStressOverlay& GetStressOverlay() const { return m_stress; }
    CFontAttr& GetPlaneLabelFont() { return m_planeLabelFont; }
    const CFontAttr& GetPlaneLabelFont() const { return m_planeLabelFont; }
    CDocItemText* GetResultBox() const { return m_resultBox.get(); }

protected:
    // The result box after the diagram's sub-items; it is hit only with a valid analysis.
    void GetSubItems(CSubItems& items) override;
    // The notation the data link writes orientations in (102 without a table).
    int GetLabelNotation() const;
    // Draws this net into its view at once (after a pick).
    void RedrawInView();
    void InvalidateView();
    // The information box text: "データ数：count/total" and the projection.
    CString FormatDataInfo(int count, int total) const;

    // What the selector and analysis pages change in place (picked planes and their flags,
    // the analysis planes, references and valid flag), kept while a sheet runs so that
    // Cancel can put it back.
    struct PickedState {
        int shown[kMaxPicked] = {};
        std::vector<COrientation> planes;
        BOOL analysisValid = FALSE;
        COrientation analysisPlanes[2];
        int analysisRefs[2] = {0, 1};
    };
    PickedState SavePickedState() const;
    void RestorePickedState(const PickedState& state);

    // The diagram sheets' pages common to every net (axis, gauge, reference direction,
    // projection, net options); Set also takes the selector and analysis pages.
    template <class Sheet>
    void GetCommonPages(Sheet& sheet)
    {
        GetAxisOptions(&sheet.m_graphPage.m_mainAxis, &sheet.m_graphPage.m_subType, &sheet.m_graphPage.m_subInterval,
                       &sheet.m_graphPage.m_northLabel);
        GetGaugeSettings(sheet.m_gaugePage);
        GetReferenceDirection(&sheet.m_dlinePage.m_direction, &sheet.m_dlinePage.m_shown,
                              &sheet.m_dlinePage.m_protrusion);
        GetProjection(sheet.m_projPage);
        GetNetOptions(sheet.m_gcircPage);
    }
    template <class Sheet>
    void SetCommonPages(Sheet& sheet)
    {
        SetAxisOptions(sheet.m_graphPage.m_mainAxis, sheet.m_graphPage.m_subType, sheet.m_graphPage.m_subInterval,
                       sheet.m_graphPage.m_northLabel);
        SetGaugeSettings(sheet.m_gaugePage);
        SetReferenceDirection(sheet.m_dlinePage.m_direction, sheet.m_dlinePage.m_shown, sheet.m_dlinePage.m_protrusion);
        SetProjection(sheet.m_projPage);
        SetNetOptions(sheet.m_gcircPage);
        SetCircleSelection(sheet.m_selcPage.GetBinding());
        SetAnalysisPlanes(sheet.m_anaPage);
    }
    // The display page's filter caption, information box and result box.
    template <class Page>
    void GetDisplayPage(Page& disp) const
    {
        GetCaptionAndInfo(disp);
        disp.m_resultShown = m_resultBox && m_resultBox->IsVisible();
        if (m_resultBox)
            disp.m_resultFont = m_resultBox->GetFont();
    }
    template <class Page>
    void SetDisplayPage(const Page& disp)
    {
        SetCaptionAndInfo(disp);
        if (m_resultBox) {
            m_resultBox->SetVisible(disp.m_resultShown);
            m_resultBox->GetFont() = disp.m_resultFont;
        }
    }

    BOOL m_projectionFlag = FALSE;
    int m_hemisphere = 1;
    BOOL m_pickMode = FALSE;
    BOOL m_pickPoles = TRUE;
    BOOL m_pickCircles = TRUE;
    BOOL m_pickLabels = TRUE;
    int m_pickShown[kMaxPicked] = {};
    std::unique_ptr<COrientColumn> m_picked;
    BOOL m_analysisValid = FALSE;
    COrientation m_analysisPlanes[2];
    int m_analysisRefs[2] = {0, 1};
    CFontAttr m_planeLabelFont;
    std::unique_ptr<CDocItemText> m_resultBox;
    CNetGrid m_mainGrid;
    CNetGrid m_subGrid;
    CMarkerSet m_pickMarkers;
    CMarkerSet m_dataMarkers;
    CNetProjection m_projection;
    CStressOverlay m_stress;

private:
    // The steps of Serialize. Loading reads into a record and takes it only when the whole
    // record was read.
    struct NetRecord;
    void StoreSettings(CArchive& ar) const;
    void StorePickedPlanes(CArchive& ar) const;
    void StoreAnalysis(CArchive& ar) const;
    void StoreParts(CArchive& ar);
    void ReadSettings(CArchive& ar, NetRecord& record) const;
    void ReadPickedPlanes(CArchive& ar, NetRecord& record) const;
    // The analysis and the main grid: records written before the references existed are
    // told apart by what follows the planes.
    void ReadAnalysis(CArchive& ar, NetRecord& record) const;
    void ReadParts(CArchive& ar, NetRecord& record) const;
    void TakeRecord(NetRecord& record);
};
