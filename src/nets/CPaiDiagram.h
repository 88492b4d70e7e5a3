// The pole diagram ("πﾀﾞｲｱｸﾞﾗﾑ"): on a stereonet, the pole of every record that passes
// the item's filter, with the marker of the record's category in the data's "Sort"
// column. Under the net: the filter caption, an information box (data count and
// projection) and a legend with one row per category.
#pragma once

#include "document/CMarkerSet.h"
#include "nets/CPaiLegend.h"
#include "nets/CPaiSheet.h"
#include "nets/CStereoNet.h"
#include "platform/CString.h"

#include <memory>
#include <vector>

class CCategoryColumn;
class COrientColumn;

class CPaiDiagram : public CStereoNet {
public:
    static constexpr int kCategories = 12;
    static constexpr int kVersion = 100;
    // What a new diagram writes into its reserved int.
    static constexpr int kReservedValue = 0;

    // Item type 32, data link enabled, can activate; the twelve category markers.
    CPaiDiagram();
    ~CPaiDiagram() override;

    const char* GetClassName() const override { return "CPaiDiagram"; }

    // The stereonet record, int 100, reserved int, the category counts (count, values;
    // more than 12 fails the load), the legend marker template, the information box, the
    // legend. A damaged record throws CArchiveException and leaves this part as it was.
    void Serialize(CArchive& ar) override;

    BOOL OnPlaced(int reserved) override;
    void Draw(CDC* dc, CDrawContext& context) override;
    BOOL OnProperties(CWnd* parent) override;

    // Shown records per category code 1..12 (records of other codes are not counted).
    void CountCategories();
    void InitInfoAndLegend();
    void UpdateInfoAndLegend(BOOL place);
    CString FormatInfoText() const;
    void UpdateLegend();

    // Draws the poles of the shown records; FALSE when the data has no orientation
    // records or no "Sort" column (then nothing is drawn).
    BOOL DrawPoles(CDC* dc, CDrawContext& context);

    // 0 out of range; index = category code - 1.
    unsigned GetCategoryCount(int index) const;
    CMarkerSet& GetLegendTemplate() { return m_legendTemplate; }
    CPaiLegend* GetLegend() const { return m_legend.get(); }
    CPaiSheet& GetSheet() { return m_sheet; }
    int GetReserved() const { return m_reserved; }

protected:
    // The legend, then the stereonet's sub-items.
    void GetSubItems(CSubItems& items) override;
    void OnDataChanged(BOOL dataSetsChanged) override;

private:
    // A shown record's pole: its page point and category index (code - 1).
    struct Pole {
        POINT page;
        int category;
    };
    // The poles of the shown records with a category code of 1..12, in record order,
    // kept until the data, the filter or the projection changes.
    const std::vector<Pole>& ShownPoles(const COrientColumn& orient, const CCategoryColumn& sort);

    std::vector<Pole> m_poles;
    // What the poles were worked out from: the table, its record count and columns, the
    // filter's record (conditions and their values), the projection and the centre.
    struct PoleSource {
        const void* table = nullptr;
        int records = -1;
        const void* orient = nullptr;
        const void* sort = nullptr;
        BOOL filterInForce = FALSE;
        std::vector<BYTE> filter;
        int projection = 0, hemisphere = 0, radius = 0;
        POINT center{0, 0};
        bool valid = false;
    } m_poleSource;

    unsigned m_counts[kCategories] = {};
    CMarkerSet m_legendTemplate;
    int m_reserved = kReservedValue;
    CPaiSheet m_sheet;
    std::unique_ptr<CPaiLegend> m_legend;
};
