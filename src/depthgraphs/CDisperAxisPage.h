// The dip-direction axis page ("傾斜方位軸", dialog 172) of the AVTD and dispersion sheets:
// the 0 to 360° value axis. The range is shown but cannot be edited; only the three
// pitches change, in whole degrees. The owning graph puts a copy of its value axis into
// the working axis before the sheet runs and takes the working axis back after OK.
#pragma once

#include "document/CAxisSet.h"
#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class CDisperAxisPage : public CPropertyPageModel {
public:
    CDisperAxisPage();

    // 1025 the label pitch, then 1021 to 1024: from, to, main and minor tick pitch.
    void DoDataExchange(CDataExchange* pDX) override;
    // The working axis's range and pitches (truncated) and the data-range text into the
    // controls; both range edits disabled.
    BOOL OnSetActive() override;
    // CheckRange and CheckPitches; then the working axis takes the range and the three
    // pitches through its setters (which ignore values outside their own limits).
    BOOL OnKillActive() override;
    // The controls read; from below to, else "軸範囲が不正です。" (titled "軸範囲").
    BOOL CheckRange();
    // The pitches against the range (titled "目盛りﾋﾟｯﾁ").
    BOOL CheckPitches();

    int m_labelPitch = 0;
    int m_from = 0;
    int m_to = 0;
    int m_tickPitch = 0;
    int m_subTickPitch = 0;
    CAxisSet m_workAxis;
    CString m_rangeText;
    int m_unit = 0;
};
