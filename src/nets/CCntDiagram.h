// The count diagram ("ｶｳﾝﾄﾀﾞｲｱｸﾞﾗﾑ"): on a stereonet, the poles of the records that pass
// the item's filter counted on the 856 counting points and shown as class symbols or as
// numbers, optionally with contour lines. Under the net: the filter caption, an
// information box (data count and projection), the count legend and the contour legend.
#pragma once

#include "document/CMarkerSet.h"
#include "nets/CCntLegend.h"
#include "nets/CContourLegend.h"
#include "nets/CCountGrid.h"
#include "nets/CCountSheet.h"
#include "nets/CStereoNet.h"
#include "platform/CString.h"

#include <memory>

class CCntDiagram : public CStereoNet {
public:
    static constexpr int kVersion = 100;
    static constexpr int kDefaultLevels = 6;

    // Item type 34, data link enabled, can activate; the six class symbols and the ten
    // contour pens.
    CCntDiagram();
    ~CCntDiagram() override;

    const char* GetClassName() const override { return "CCntDiagram"; }

    // The stereonet record, int 100, show counts, show contours, symbol mode, by count,
    // level count, automatic levels, the legend symbol set, the counting grid, the
    // information box, the count legend, the contour legend. A damaged record (a level
    // count outside 1..10, a symbol colour that is no colour, cut-off data) throws
    // CArchiveException and leaves this part as it was. After loading the counts and
    // legends are rebuilt from the data.
    void Serialize(CArchive& ar) override;

    BOOL OnPlaced(int reserved) override;
    void Draw(CDC* dc, CDrawContext& context) override;
    BOOL OnProperties(CWnd* parent) override;

    // Counts the shown records' poles (nothing without orientation records); with force or
    // automatic levels the levels are recomputed.
    void Recount(BOOL force);
    // Texts of the information box and both legends; with reposition they are shown 10 mm
    // (box) and 30 mm (legends) below the net.
    void Layout(BOOL reposition);
    void UpdateInfoText();
    void UpdateCountLegend();
    void UpdateContourLegend();

    BOOL GetShowCounts() const { return m_showCounts; }
    void SetShowCounts(BOOL on) { m_showCounts = on ? TRUE : FALSE; }
    BOOL GetShowContours() const { return m_showContours; }
    void SetShowContours(BOOL on) { m_showContours = on ? TRUE : FALSE; }
    BOOL IsSymbolMode() const { return m_symbolMode; }
    void SetSymbolMode(BOOL on) { m_symbolMode = on ? TRUE : FALSE; }
    BOOL IsByCount() const { return m_byCount; }
    void SetByCount(BOOL on) { m_byCount = on ? TRUE : FALSE; }
    int GetLevelCount() const { return m_levelCount; }
    // Taken only for 1..10.
    void SetLevelCount(int n);
    BOOL GetAutoLevels() const { return m_autoLevels; }
    void SetAutoLevels(BOOL on) { m_autoLevels = on ? TRUE : FALSE; }

    CCountGrid& GetGrid() { return m_grid; }
    const CCountGrid& GetGrid() const { return m_grid; }
    CMarkerSet& GetLegendSymbols() { return m_legendSymbols; }
    CCntLegend* GetCountLegend() const { return m_countLegend.get(); }
    CContourLegend* GetContourLegend() const { return m_contourLegend.get(); }
    CCountSheet& GetSheet() { return m_sheet; }

protected:
    // The contour legend, the count legend, then the stereonet's sub-items.
    void GetSubItems(CSubItems& items) override;
    void OnDataChanged(BOOL dataSetsChanged) override;

private:
    BOOL m_showCounts = TRUE;
    BOOL m_showContours = FALSE;
    BOOL m_symbolMode = TRUE;
    BOOL m_byCount = TRUE;
    int m_levelCount = kDefaultLevels;
    BOOL m_autoLevels = TRUE;
    CMarkerSet m_legendSymbols;
    CCountGrid m_grid;
    CCountSheet m_sheet;
    std::unique_ptr<CCntLegend> m_countLegend;
    std::unique_ptr<CContourLegend> m_contourLegend;
};
