// The settings box of the apparent-dip diagram ("設定状況"): states the section settings in
// words (azimuth, inclination, section names) and in a small picture (a plan view with a
// compass and the section line or lines, and the side view of the hole with its symbol
// between "上(+)" and "下(-)"). One column by seven rows; only the CGraphLegend part is
// stored, the diagram writes its settings in again after loading.
#pragma once

#include "depthgraphs/COrientSymbol.h"
#include "document/CFontAttr.h"
#include "document/CGraphLegend.h"
#include "document/CPenAttr.h"
#include "platform/CString.h"

class CApprDipMonitor : public CGraphLegend {
public:
    enum {
        kRowAzimuth = 0, kRowInclination = 1, kRowSpacer = 2, kRowNames = 3, kRowUp = 4, kRowPicture = 5,
        kRowDown = 6, kRowCount = 7
    };
    static constexpr int kCompassRadius = 400;
    static constexpr int kInnerRadius = 80;
    static constexpr int kExtension = 100;
    static constexpr int kBarbLength = 100;
    static constexpr int kVerticalLine = 1000;
    static constexpr int kPictureMargin = 150;

    // No title, a 10-point cell font, an 8-point picture font, a default pen, the settings
    // of a new diagram (azimuth 0, inclination -90, one section, orthogonal kind).
    CApprDipMonitor();

    const char* GetClassName() const override { return "CApprDipMonitor"; }

    // One column (35 mm) by seven rows as high as the (empty) title text, no vertical
    // cell margin. FALSE (nothing else changed) when the cells cannot be made.
    BOOL InitCells();
    // The column fitted to the picture and the widest inclination text, the rows to the
    // text, the spacer 2.5 mm and the picture 13 mm; the item takes the size of its cells.
    void Relayout();

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // The diagram's settings (azimuth and inclination in whole degrees).
    void SetValues(int azimuth, int inclination, BOOL second, int kind, int notation);
    int GetAzimuth() const { return m_azimuth; }
    int GetInclination() const { return m_inclination; }
    BOOL IsSecondSection() const { return m_second; }
    int GetSectionKind() const { return m_kind; }
    int GetNotation() const { return m_notation; }

    CFontAttr& GetFont() { return m_titleFont; }
    const CFontAttr& GetFont() const { return m_titleFont; }
    CFontAttr& GetPictureFont() { return m_pictureFont; }
    int GetPictureOffset() const { return m_pictureOffset; }

    // "傾斜：水平", "傾斜：鉛直 (上向き)", "傾斜：鉛直 (下向き)" or "傾斜：%3d°(下向き)" /
    // "(上向き)" with the value (+ 90 under notation 1).
    static CString InclinationText(int inclination, int notation);
    static CString AzimuthText(int azimuth);

private:
    void ComputeGeometry(const RECT& cell);
    void DrawTexts(CDC* dc, CDrawContext& context, int row, const RECT& cell);
    void DrawCentredText(CDC* dc, CDrawContext& context, const char* text, long long x, long long top);
    void DrawPicture(CDC* dc, CDrawContext& context, BOOL letters);
    void DrawSectionLine(CDC* dc, CDrawContext& context, int azimuth);
    void DrawSideView(CDC* dc, CDrawContext& context, long long x, BOOL mirrored);
    void DrawSectionLetters(CDC* dc, CDrawContext& context, int azimuth, const char* first, const char* second);
    void DrawCompassLetters(CDC* dc, CDrawContext& context);
    void DrawLabel(CDC* dc, CDrawContext& context, const char* text, const RECT& box);

    int m_pictureOffset = 0;
    RECT m_cell{};
    POINT m_centre{};
    POINT m_compass{};
    long long m_firstSideX = 0;
    long long m_secondSideX = 0;
    POINT m_tip{};
    POINT m_barb[2]{};
    COrientSymbol m_symbol;
    CFontAttr m_pictureFont;
    CPenAttr m_pen;
    int m_azimuth = 0;
    int m_inclination = -90;
    BOOL m_second = FALSE;
    int m_kind = 0;
    int m_notation = 0;
};
