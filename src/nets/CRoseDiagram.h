// The rose diagram ("ﾛｰｽﾞﾀﾞｲｱｸﾞﾗﾑ"): in a circle, the records that pass the item's filter
// grouped into direction classes and drawn as petals (strikes over 180 degrees when the
// data is in strike-and-dip notation, dip directions over 360 degrees otherwise), with
// dip bands and scale ticks. Under the circle: the filter caption, an information box
// (data count, largest class, grouping angle) and the frequency table.
#pragma once

#include "nets/CRoseDrawer.h"
#include "nets/CRoseLegend.h"
#include "nets/CRoseSheet.h"
#include "nets/CRoundGraph.h"
#include "platform/CString.h"

#include <memory>

class CRoseDiagram : public CRoundGraph {
public:
    static constexpr int kVersion = 100;
    // The notation code of strike-and-dip data, shown as a half rose.
    static constexpr int kStrikeNotation = 101;

    // Item type 35, data link enabled, can activate; the drawer's pens and fills.
    CRoseDiagram();
    ~CRoseDiagram() override;

    const char* GetClassName() const override { return "CRoseDiagram"; }

    // The round-graph record, int 100, grouping angle, display scale (double), dip
    // classes, filled, then the drawer, the information box and the legend. A damaged
    // record (a grouping angle outside 10..360, a display scale that is no percentage,
    // cut-off data) throws CArchiveException and leaves this part as it was. After
    // loading the classes and the legend are rebuilt from the data.
    void Serialize(CArchive& ar) override;

    BOOL OnPlaced(int reserved) override;
    void Draw(CDC* dc, CDrawContext& context) override;
    BOOL OnProperties(CWnd* parent) override;

    // Counts the shown records (nothing without orientation records); a display scale
    // below the new minimum is raised to it.
    void Recount();
    // Texts of the information box and the legend; with reposition they are shown 10 mm
    // (box) and 40 mm (legend) below the circle.
    void Layout(BOOL reposition);
    void UpdateInfoText();
    void UpdateLegend();

    int GetGroupingAngle() const { return m_groupingAngle; }
    // Taken only for 10..360.
    void SetGroupingAngle(int angle);
    double GetMinScale() const { return m_minScale; }
    double GetDisplayScale() const { return m_displayScale; }
    void SetDisplayScale(double scale) { m_displayScale = scale; }
    BOOL GetDipClasses() const { return m_dipClasses; }
    void SetDipClasses(BOOL on) { m_dipClasses = on ? TRUE : FALSE; }
    BOOL IsFilled() const { return m_filled; }
    void SetFilled(BOOL on) { m_filled = on ? TRUE : FALSE; }
    BOOL IsHalfRose() const { return m_halfRose; }

    CRoseDrawer& GetDrawer() { return m_drawer; }
    const CRoseDrawer& GetDrawer() const { return m_drawer; }
    CRoseLegend* GetLegend() const { return m_legend.get(); }
    CRoseSheet& GetSheet() { return m_sheet; }

protected:
    // The legend, then the round graph's sub-items.
    void GetSubItems(CSubItems& items) override;
    void OnDataChanged(BOOL dataSetsChanged) override;

private:
    int m_groupingAngle = CRoseDrawer::kMinAngle;
    double m_minScale = 0.0;
    double m_displayScale = 0.0;
    BOOL m_dipClasses = FALSE;
    BOOL m_filled = FALSE;
    BOOL m_halfRose = TRUE;
    CRoseDrawer m_drawer;
    CRoseSheet m_sheet;
    std::unique_ptr<CRoseLegend> m_legend;
};
