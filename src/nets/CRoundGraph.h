// The page item of every circular diagram (category 1, placed by its centre): the
// circle with its background and outline, the main and sub azimuth axes, the reference
// direction, the N/E/S/W labels and a caption under the circle that shows the data
// filter in force. The stereonet and the rose diagram derive from it.
//
// Under the circle a diagram keeps sub-items of its own: the information box held here
// (data count and the like; each diagram stores it in its own record) and legends. They
// follow the graph, share its view and are hit-tested before it; a diagram names its
// legends in GetSubItems.
#pragma once

#include "document/CDocItemText.h"
#include "document/CFillAttr.h"
#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "document/CTavixDocItem.h"
#include "nets/CAzimuthLines.h"
#include "nets/CRimMarker.h"
#include "platform/CString.h"

#include <initializer_list>
#include <memory>

class COrientColumn;

class CRoundGraph : public CTavixDocItem {
public:
    static constexpr int kDefaultRadius = 6000;
    static constexpr int kVersion = 100;

    CRoundGraph();
    ~CRoundGraph() override;

    const char* GetClassName() const override { return "CRoundGraph"; }

    // The item record, int 100, north label flag, centre x, y, radius (the version is
    // read only for a file version of 100 or more), then outline pen, background, main
    // lines, sub lines, reference direction, label font and the caption's item record.
    // A damaged record throws CArchiveException with the graph's own fields unchanged.
    void Serialize(CArchive& ar) override;

    POINT SetPosition(POINT point) override;
    SIZE SetSize(SIZE size) override;
    RECT SetRect(const RECT& rect) override;
    void SetView(CWnd* view) override;
    BOOL OnPlaced(int reserved) override;
    void Draw(CDC* dc, CDrawContext& context) override;
    BOOL HitTest(POINT point) const override;
    CTavixDocItem* HitTestItem(POINT point) override;
    // After OK the caption is rewritten and the diagram told (OnDataChanged).
    BOOL DoFilterDialog(CWnd* parent) override;
    BOOL DoDataSetDialog(CWnd* parent) override;
    // Reads the data again and tells the diagram (OnDataChanged).
    BOOL RefreshData() override;

    // --- Circle (page units). Keeps anchor = centre and width = height = 2 * radius.
    // Ignored for a negative radius.
    void SetCircle(POINT center, int radius);
    void SetCenter(POINT center) { SetCircle(center, m_radius); }
    void SetCircleFrom(const CRoundGraph& other) { SetCircle(other.m_center, other.m_radius); }
    void GetCircle(POINT* center, int* radius) const;
    POINT GetCenter() const { return m_center; }
    int GetRadius() const { return m_radius; }
    RECT GetCircleRect() const;
    // Distance from the centre, truncated, at most the radius.
    BOOL IsInCircle(POINT point) const;

    // --- Settings pages
    // mainAxis: main lines shown; subAxisType 0 none, 1 ticks, 2 radial (another value
    // keeps the mode); subAxisStep: SetStep of the sub lines; northLabel 0 "T.N", 1 "N".
    void SetAxisOptions(BOOL mainAxis, int subAxisType, int subAxisStep, int northLabel);
    // Outputs may be null; the type is written only for a known mode.
    void GetAxisOptions(BOOL* mainAxis, int* subAxisType, int* subAxisStep, int* northLabel) const;
    // Azimuth clockwise from north; protrusion in mm.
    void SetReferenceDirection(int azimuth, BOOL shown, double protrusionMm);
    void GetReferenceDirection(int* azimuth, BOOL* shown, double* protrusionMm) const;

    // --- Filter caption
    void InitFilterCaption();
    void SetFilterCaptionText();
    // With place, the caption goes 10 mm below the graph's rectangle, left aligned.
    void UpdateFilterCaption(BOOL place);
    CDocItemText* GetFilterCaption() const { return m_caption.get(); }

    // --- Information box and data
    CDocItemText* GetInfoBox() const { return m_infoBox.get(); }
    // Records of the orientation column and how many of them the link shows (0 and 0
    // without the column). Outputs may be null.
    void GetDataCount(int* shown, int* total) const;

    // --- Parts
    BOOL GetNorthLabelFlag() const { return m_northLabelFlag; }
    void SetNorthLabelFlag(BOOL flag) { m_northLabelFlag = flag ? TRUE : FALSE; }
    CPenAttr& GetOutlinePen() { return m_outlinePen; }
    CFillAttr& GetBackground() { return m_background; }
    CAzimuthLines& GetMainLines() { return m_mainLines; }
    CAzimuthLines& GetSubLines() { return m_subLines; }
    CRimMarker& GetReferenceMarker() { return m_reference; }
    CFontAttr& GetLabelFont() { return m_labelFont; }
    const CPenAttr& GetOutlinePen() const { return m_outlinePen; }
    const CFillAttr& GetBackground() const { return m_background; }
    const CAzimuthLines& GetMainLines() const { return m_mainLines; }
    const CAzimuthLines& GetSubLines() const { return m_subLines; }
    const CRimMarker& GetReferenceMarker() const { return m_reference; }
    const CFontAttr& GetLabelFont() const { return m_labelFont; }

protected:
    // The sub-items of a diagram besides the filter caption, in the order HitTestItem asks
    // them (the topmost first). Null entries are skipped.
    class CSubItems {
    public:
        static constexpr int kCapacity = 8;
        void Add(CTavixDocItem* item, BOOL hitTestable = TRUE);
        int GetCount() const { return m_count; }
        CTavixDocItem* Get(int i) const { return m_items[i]; }
        BOOL IsHitTestable(int i) const { return m_hitTestable[i]; }

    private:
        CTavixDocItem* m_items[kCapacity] = {};
        BOOL m_hitTestable[kCapacity] = {};
        int m_count = 0;
    };
    // A diagram adds its legends, then calls its base's; the round graph adds the
    // information box.
    virtual void GetSubItems(CSubItems& items);
    // Called after the filter dialog, the data-set dialog or a refresh changed the linked
    // data (dataSetsChanged: new data sets, so the diagram asks about its filter first);
    // the diagrams recount and update their boxes here.
    virtual void OnDataChanged(BOOL dataSetsChanged) {}

    // Links a sub-item to this graph: new id, parent, view, follows the graph.
    void LinkSubItem(CTavixDocItem& item);
    // A linked text box, hidden, left-aligned, 10 points, without its own properties.
    void InitTextBox(CDocItemText& box);
    // Sets the text and sizes the box to it.
    void SetBoxText(CDocItemText& box, const CString& text);
    // Binds a sub-item read from a file to this graph and its view.
    void AdoptSubItem(CTavixDocItem& item);
    // The information box at placement: a linked text box.
    void InitInfoBox();
    // Text and size of the information box; with place it is shown with its anchor 10 mm
    // below the circle, at the centre's x.
    void SetInfoText(const CString& text, BOOL place);
    // The information box, then each legend in a CAD group of its own, each when visible,
    // all in a pushed CAD group.
    void DrawInfoAndLegends(CDC* dc, CDrawContext& context, std::initializer_list<CTavixDocItem*> legends);
    // Asks whether to reset the data filter; on yes resets it and updates the caption.
    void AskResetFilter(const char* caption);
    // The data link's orientation column when it holds records, else null.
    const COrientColumn* GetOrientRecords() const;

    // The display pages' filter caption and information box.
    template <class Page>
    void GetCaptionAndInfo(Page& disp) const
    {
        disp.m_captionShown = m_caption && m_caption->IsVisible();
        if (m_caption)
            disp.m_captionFont = m_caption->GetFont();
        disp.m_infoShown = m_infoBox->IsVisible();
        disp.m_infoFont = m_infoBox->GetFont();
    }
    template <class Page>
    void SetCaptionAndInfo(const Page& disp)
    {
        if (m_caption) {
            m_caption->SetVisible(disp.m_captionShown);
            m_caption->GetFont() = disp.m_captionFont;
        }
        m_infoBox->SetVisible(disp.m_infoShown);
        m_infoBox->GetFont() = disp.m_infoFont;
    }

    void FitCircleToRect(const RECT& rect);
    void DrawBackground(CDC* dc, CDrawContext& ctx);
    void DrawOutline(CDC* dc, CDrawContext& ctx);
    void DrawDirectionLabels(CDC* dc, CDrawContext& ctx);
    // The caption and every sub-item follow the graph.
    void SubItemsFollow();

    BOOL m_northLabelFlag = TRUE;
    POINT m_center{0, 0};
    int m_radius = kDefaultRadius;
    CPenAttr m_outlinePen;
    CFillAttr m_background;
    CAzimuthLines m_mainLines;
    CAzimuthLines m_subLines;
    CRimMarker m_reference;
    CFontAttr m_labelFont;
    std::unique_ptr<CDocItemText> m_caption;
    std::unique_ptr<CDocItemText> m_infoBox;
};
