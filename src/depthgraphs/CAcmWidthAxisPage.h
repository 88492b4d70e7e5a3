// The aperture axis page ("累積開口量軸", dialog 162) of the cumulative aperture sheet: the
// range (its start fixed where the graph set it), the pitches and the drawing scale of
// the value axis with the graph length it gives. The rock-mass chart's sheet uses it on
// its own too.
#pragma once

#include "document/CAxisSet.h"
#include "document/CGraphScale.h"
#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class CAcmWidthAxisPage : public CPropertyPageModel {
public:
    CAcmWidthAxisPage();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The working axis and scale into the controls, the start disabled, the length.
    BOOL OnSetActive() override;
    // CheckRange, CheckPitches, the ratio, CheckScaling; then the working axis takes the
    // range and the pitches and the working scale the check and the ratio.
    BOOL OnKillActive() override;
    BOOL OnCommand(int controlId) override;
    BOOL OnNotify(int controlId, int code) override;

    // Both ends 0 or more and the start below the end; "軸範囲（開始）が不正です。",
    // "軸範囲（終了）が不正です。" or "軸範囲が不正です。" (titled "軸範囲") otherwise.
    BOOL CheckRange();
    BOOL CheckPitches();
    // With scaling on, the scaled length must be 8 mm to twice the length limit.
    BOOL CheckScaling(int numerator, int denominator);
    // "%.2f mm" of the scaled length, "無効な分母値" or "無効な分子値" into 1112.
    void UpdateGraphSize();

    double m_min = 0.0;
    double m_max = 0.0;
    BOOL m_scaling = FALSE;
    double m_tickPitch = 0.0;
    double m_subTickPitch = 0.0;
    double m_labelPitch = 0.0;
    CAxisSet m_workAxis;
    CGraphScale m_workScale;
    CString m_rangeText;
    int m_unit = 0;
    int m_lengthLimit = 29700;
    BOOL m_initialised = FALSE;
    CString m_sizeText;

protected:
    // The same page under another dialog id and caption (the crack density sheet's).
    CAcmWidthAxisPage(UINT idd, const char* caption);
};
