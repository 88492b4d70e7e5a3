// The graph page ("ｸﾞﾗﾌ", dialog 173) of the AVTD diagram: the direction, the azimuth
// interval of the dip-direction classes, the depth interval and start depth of the rows
// (with the depth column's range beside them), the basis and the way of showing the
// cells, the size of the 100 % circle and the font of the numbers.
#pragma once

#include "document/CFontAttr.h"
#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class CAvtdGraphPage : public CPropertyPageModel {
public:
    // Combo 1017: 0 "横" (depth horizontal, graph direction 3), 1 "縦" (direction 0).
    enum { kHorizontal = 0, kVertical = 1 };
    static constexpr const char* kTitle = "ｸﾞﾗﾌ";
    static constexpr int kMinAzimuth = 1;
    static constexpr int kMaxAzimuth = 90;

    CAvtdGraphPage();

    // Combos 1017, 1019, 1018; the azimuth interval 1 to 90; the depth interval, the
    // start depth and the circle size.
    void DoDataExchange(CDataExchange* pDX) override;
    // The labels "%s間隔", "起点%s" and "%1範囲" with the depth column's name.
    BOOL OnInitDialog() override;
    // The depth range into 1111.
    BOOL OnSetActive() override;
    // The controls read, then CheckDepthGrid and CheckCircleSize.
    BOOL OnKillActive() override;
    // 1132: the font dialog on the number font.
    BOOL OnCommand(int controlId) override;

    // "%s間隔が不正です。" for a depth interval not above 0 (or one so fine that the grid
    // could not hold its cells), "無効な起点%1です。" for a start depth not above the deepest
    // record; both titled "ｸﾞﾗﾌ". The fields must have been read.
    BOOL CheckDepthGrid();
    // "基準円ｻｲｽﾞが不正です。" for a size not above 0 or beyond what the diagram holds.
    BOOL CheckCircleSize();

    // Kept by the page; empty gives just "間隔", "起点" and "範囲".
    void SetDepthColumnName(const char* name) { m_depthColumnName = name ? name : ""; }
    const CString& GetDepthColumnName() const { return m_depthColumnName; }

    int m_direction = -1;
    int m_azimuthInterval = 10;
    double m_depthInterval = 5.0;
    double m_startDepth = 0.0;
    int m_method = 0;
    int m_basis = 0;
    double m_circleSize = 4.0;   // mm: the diameter of the 100 % circle
    CFontAttr m_numberFont;
    CString m_rangeText;
    double m_depthMin = 0.0;
    double m_depthMax = 0.0;

private:
    BOOL Refuse(const CString& text, int control);

    CString m_depthColumnName;
};
