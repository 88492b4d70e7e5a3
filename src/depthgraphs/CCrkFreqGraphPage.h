// The graph page ("ｸﾞﾗﾌ", dialog 167) of the crack frequency graph: the direction, the
// start depth and collection interval of the bins (with the depth column's range beside
// them), the grout row, the pattern, colour and background of the three bars and the
// font of their numbers. The rock-mass sheet uses the same page without the direction
// and the grout check box (CRmCrkFreqGraphPage).
#pragma once

#include "document/CColorCombo.h"
#include "document/CFillAttr.h"
#include "document/CFillPatternCombo.h"
#include "document/CFontAttr.h"
#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class CCrkFreqGraphPage : public CPropertyPageModel {
public:
    // Combo 1017: 0 "横" (depth horizontal, graph direction 3), 1 "縦" (direction 0).
    enum { kHorizontal = 0, kVertical = 1 };
    // The three bar rows.
    enum { kRowTotal = 0, kRowOpen = 1, kRowGrout = 2, kRowCount = 3 };
    static constexpr const char* kTitle = "ｸﾞﾗﾌ";

    CCrkFreqGraphPage();

    // Direction and grout (where the page has them), then start depth and interval.
    void DoDataExchange(CDataExchange* pDX) override;
    // The labels "収集起点%1" and "%1範囲" with the depth column's name; the nine combos
    // attached (patterns solid, colours black).
    BOOL OnInitDialog() override;
    // Each row's combos show its fill; the depth range into 1111.
    BOOL OnSetActive() override;
    // CheckValues; then every fill takes its row's pattern and colours.
    BOOL OnKillActive() override;
    // 1112: the font dialog on the value font.
    BOOL OnCommand(int controlId) override;
    // A row's colour or background choice recolours the row's pattern sample.
    BOOL OnNotify(int controlId, int code) override;
    // The controls read; "収集間隔が不正です。" for an interval not above 0 or one that
    // would make more bins than the graph draws, "無効な起点%1です。" for a start depth not
    // above the deepest record; both titled "ｸﾞﾗﾌ".
    BOOL CheckValues();

    // Kept by the page; empty gives just "収集起点" and "範囲".
    void SetDepthColumnName(const char* name) { m_depthColumnName = name ? name : ""; }
    BOOL HasDirectionAndGrout() const { return m_directionAndGrout; }
    // Out-of-range rows give row 0's.
    CFillPatternCombo& PatternCombo(int row) { return m_rows[Clamp(row)].pattern; }
    CColorCombo& ColorCombo(int row) { return m_rows[Clamp(row)].color; }
    CColorCombo& BackCombo(int row) { return m_rows[Clamp(row)].back; }
    CFillAttr& Fill(int row);
    // The controls of a row: pattern, colour, background.
    static int PatternId(int row);
    static int ColorId(int row);
    static int BackId(int row);

    int m_direction = -1;
    double m_start = 0.0;
    double m_interval = 0.0;
    BOOL m_grout = FALSE;
    CFillAttr m_totalFill;
    CFillAttr m_openFill;
    CFillAttr m_groutFill;
    CFontAttr m_valueFont;
    CString m_rangeText;
    double m_depthMin = 0.0;
    double m_depthMax = 0.0;

protected:
    CCrkFreqGraphPage(UINT idd, const char* caption, BOOL directionAndGrout);

private:
    static int Clamp(int row) { return row >= 0 && row < kRowCount ? row : 0; }

    struct RowCombos {
        CFillPatternCombo pattern;
        CColorCombo color;
        CColorCombo back;
    };
    RowCombos m_rows[kRowCount];
    CString m_depthColumnName;
    BOOL m_directionAndGrout;
};
