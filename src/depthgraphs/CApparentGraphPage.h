// The graph page ("ｸﾞﾗﾌ", dialog 175) of the apparent-dip diagram: the layout direction,
// the section azimuth, the hole inclination in either notation, the section spacing and
// width, the second section and its kind. The diagram fills the fields before the sheet
// runs and reads them back after OK; the page only edits and checks them.
#pragma once

#include "platform/CPropertyPageModel.h"

class CApparentGraphPage : public CPropertyPageModel {
public:
    // Combo 1017: 0 "横" (depth to the right), 1 "縦" (depth downward).
    enum { kHorizontal = 0, kVertical = 1 };
    // Notation: 0 vertically downward is -90 (range -90..90), 1 it is 0 (range 0..180).
    enum { kNotationSigned = 0, kNotationFromDown = 1 };
    enum { kOrthogonal = 0, kMirror = 1 };
    static constexpr const char* kTitle = "ｸﾞﾗﾌ";
    // Widths and spacings beyond this many mm are refused (no page is that large).
    static constexpr double kMaxMillimetres = 10000.0;

    CApparentGraphPage();

    void DoDataExchange(CDataExchange* pDX) override;
    // The range label of the notation, then the base.
    BOOL OnSetActive() override;
    // The controls read and Validate.
    BOOL OnKillActive() override;
    // 1196 / 1197: a change of notation shifts the inclination by 90 and the range label.
    BOOL OnCommand(int controlId) override;
    // "傾斜値が不正です。", "断面間隔が不正です。" or "断面幅が不正です。" (titled "ｸﾞﾗﾌ") for the
    // first value out of range; the fields as read.
    BOOL Validate();

    static const char* RangeText(int notation);

    int m_direction = -1;
    int m_azimuth = 0;
    int m_inclination = 0;
    int m_spacing = 0;
    double m_width = 0.0;
    BOOL m_second = FALSE;
    int m_notation = -1;
    int m_kind = -1;

private:
    BOOL SwitchNotation(int from, int delta);
};
