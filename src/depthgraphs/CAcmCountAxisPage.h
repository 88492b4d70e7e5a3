// The count axis page ("累積割れ目本数軸", dialog 165) of the cumulative crack-count sheet:
// the range (its start fixed) and the pitches of the count axis, all whole numbers. The
// count axis has no drawing scale. The rock-mass chart's sheet uses it on its own too.
#pragma once

#include "document/CAxisSet.h"
#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class CAcmCountAxisPage : public CPropertyPageModel {
public:
    CAcmCountAxisPage();

    // 1025 first, then 1021, 1022, 1023, 1024, as unsigned numbers.
    void DoDataExchange(CDataExchange* pDX) override;
    // The working axis's range and pitches (truncated) and the data-range text into the
    // controls, the start disabled.
    BOOL OnSetActive() override;
    // CheckRange, CheckPitches; then the working axis takes the range and the pitches.
    BOOL OnKillActive() override;
    // The start below the end, else "軸範囲が不正です。" (titled "軸範囲").
    BOOL CheckRange();
    BOOL CheckPitches();

    UINT m_labelPitch = 0;
    UINT m_min = 0;
    UINT m_max = 0;
    UINT m_tickPitch = 0;
    UINT m_subTickPitch = 0;
    CAxisSet m_workAxis;
    CString m_rangeText;
    int m_unit = 0;
    int m_lengthLimit = 29700;

protected:
    // The same page under another dialog id and caption (the crack frequency sheet's).
    CAcmCountAxisPage(UINT idd, const char* caption);
};
