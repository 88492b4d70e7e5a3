// The depth-axis page ("深度軸", dialog 163) of every depth-graph sheet: the range and the
// pitches of the depth axis, its drawing scale (a ratio such as 1:400) with the graph
// length it gives, and the borehole water level. The owning graph puts in copies of its
// depth axis and depth scale, the depth unit, the longer paper side as length limit, the
// data-range text and the water level before the sheet runs (CDepthGraph::
// FillDepthAxisPage) and takes them back after OK (ApplyDepthAxisPage).
#pragma once

#include "document/CAxisSet.h"
#include "document/CGraphScale.h"
#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class CDepthAxisPage : public CPropertyPageModel {
public:
    CDepthAxisPage();

    void DoDataExchange(CDataExchange* pDX) override;
    // A new run of the sheet: the first activation shows the length as put in.
    BOOL OnInitDialog() override;
    // The working axis's range and pitches, the data-range text, the working scale's
    // ratio and mode into the controls, and the graph length.
    BOOL OnSetActive() override;
    // Refuses to be left (with a message titled by the topic) for a range whose minimum
    // is not below its maximum; a pitch above the range, a minor pitch above the main
    // one, a negative pitch or one so fine the axis could not draw it; a ratio part of 0
    // or less; a scaled graph shorter than 8 mm or longer than twice the limit. Then the
    // working axis takes the range exactly and the pitches (each through its setter),
    // and the working scale the scaling check and the ratio.
    BOOL OnKillActive() override;
    // 1117 "再計算" recomputes the graph length.
    BOOL OnCommand(int controlId) override;
    // A change of the numerator or the denominator recomputes the graph length.
    BOOL OnNotify(int controlId, int code) override;

    // Puts the graph length ("%.2f mm", or why there is none) into 1112.
    void UpdateGraphSize();

    // Put in by the owning graph.
    CAxisSet m_workAxis;
    CGraphScale m_workScale;
    int m_unit = 0;
    int m_lengthLimit = 29700;
    CString m_rangeText;
    BOOL m_waterShown = FALSE;
    double m_waterDepth = 0.0;

    // The dialog values.
    double m_min = 0.0;
    double m_max = 0.0;
    double m_tickPitch = 0.0;
    double m_subTickPitch = 0.0;
    double m_labelPitch = 0.0;
    BOOL m_scaling = FALSE;
    CString m_sizeText;

private:
    // The controls read and the range checked (with its message); FALSE on failure.
    BOOL ReadRange();
    BOOL CheckPitches();
    // The ratio of 1013 / 1014; FALSE (with the message) when a part is 0 or less.
    BOOL ReadRatio(int* numerator, int* denominator);
    BOOL m_activated = FALSE;
};
