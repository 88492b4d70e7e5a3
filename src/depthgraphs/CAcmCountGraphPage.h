// The graph page ("ｸﾞﾗﾌ", dialog 166) of the cumulative crack-count graph: the shared
// curve and mark settings plus the collection interval and start depth, with the depth
// column's data range beside them.
#pragma once

#include "depthgraphs/CAcmGraphPage.h"
#include "platform/CString.h"

class CAcmCountGraphPage : public CAcmGraphPage {
public:
    static constexpr const char* kTitle = "ｸﾞﾗﾌ";

    CAcmCountGraphPage();

    void DoDataExchange(CDataExchange* pDX) override;
    // The labels "収集起点%1" and "%1範囲" with the depth column's name, then the combos.
    BOOL OnInitDialog() override;
    // The depth range text into 1111, then the shared part.
    BOOL OnSetActive() override;
    // CheckValues first; then the shared part.
    BOOL OnKillActive() override;
    // The controls read; "収集間隔が不正です。" for a negative interval (or one so fine the
    // bins could not be counted), "無効な起点深度です。" for a start at or below the
    // deepest record; both titled "ｸﾞﾗﾌ".
    BOOL CheckValues();

    // Not owned; null or empty gives just "収集起点" and "範囲".
    void SetDepthColumnName(const char* name) { m_depthColumnName = name; }

    double m_interval = 0.0;
    double m_start = 0.0;
    CString m_rangeText;
    double m_dataMin = 0.0;
    double m_dataMax = 0.0;
    int m_depthUnit = 0;

protected:
    // The rock-mass sheet's reduced form.
    CAcmCountGraphPage(UINT idd, const char* caption, BOOL directionAndGrout);

private:
    const char* m_depthColumnName = nullptr;   // not owned
};
