// One axis of a rectangular graph: the main scale (line, main ticks, labels), the sub
// scale (minor ticks) and the pen of the grid lines the graph draws at the label pitch.
// Geometry and range changes go to both scales so the minor ticks stay aligned.
#pragma once

#include "document/CAxisScale.h"

class CAxisSet {
public:
    // The sub scale gets half the main tick length and pitch and no labels; the grid pen
    // is solid, width 1, black and hidden.
    CAxisSet();
    CAxisSet(const CAxisSet&) = default;
    CAxisSet& operator=(const CAxisSet&) = default;
    virtual ~CAxisSet() = default;

    // int version 100, visible, sub ticks shown, grid extension, the grid pen, the main
    // scale, the sub scale. A damaged record throws CArchiveException and leaves the set
    // as it was.
    virtual void Serialize(CArchive& ar);

    // The sub scale first (when shown), then the main scale.
    void Draw(CDC* dc, CDrawContext* context);
    void DrawTickAt(CDC* dc, CDrawContext* context, double value);
    void DrawLabelAt(CDC* dc, CDrawContext* context, double value);

    POINT ValueToPoint(double value) const { return m_main.ValueToPoint(value); }
    int ValueToCoord(double value) const { return m_main.ValueToCoord(value); }
    int GetTotalLength() const { return m_main.GetTotalLength(); }
    POINT GetMinTickEnd() const { return m_main.GetMinTickEnd(); }
    POINT GetOrigin() const { return m_main.GetOrigin(); }
    void SetOrigin(POINT origin);

    double GetMin() const { return m_main.GetMin(); }
    double GetMax() const { return m_main.GetMax(); }
    void SetMin(double value);
    void SetMax(double value);
    void SetRange(double a, double b);
    void SetScale(double min, double max, double tickPitch, double subTickPitch);
    void SetTickPitches(double tickPitch, double subTickPitch);
    double GetTickPitch() const { return m_main.GetTickPitch(); }
    void SetTickPitch(double pitch) { m_main.SetTickPitch(pitch); }
    double GetSubTickPitch() const { return m_sub.GetTickPitch(); }
    void SetSubTickPitch(double pitch) { m_sub.SetTickPitch(pitch); }
    // Also the pitch of the grid lines.
    double GetLabelPitch() const { return m_main.GetLabelPitch(); }
    void SetLabelPitch(double pitch) { m_main.SetLabelPitch(pitch); }
    void SetLabelFormat(const char* format) { m_main.SetLabelFormat(format); }
    void ShowLabels(BOOL show) { m_main.ShowLabels(show); }
    CFontAttr* GetLabelFont() { return &m_main.GetLabelFont(); }
    void SetLabelPointSize(int points) { m_main.GetLabelFont().SetPointSize(points); }
    void SetLabelLogFont(const LOGFONT* font);

    int GetLineMode() const { return m_main.GetLineMode(); }
    // The mode on the main scale; the sub scale never draws a line.
    void SetLineMode(int mode);
    int IsReversed() const { return m_main.IsReversed(); }
    void SetReversed(int reversed);
    void Reverse();
    int GetSide() const { return m_main.GetSide(); }
    void SetSide(int side);
    int GetStartMargin() const { return m_main.GetStartMargin(); }
    int GetEndMargin() const { return m_main.GetEndMargin(); }
    void SetStartMargin(int margin);
    void SetEndMargin(int margin);
    void SetMargins(int start, int end);
    int GetLength() const { return m_main.GetLength(); }
    void SetLength(int length);
    int GetLabelGap() const { return m_main.GetLabelGap(); }
    void SetLabelGap(int gap);
    int GetTickLength() const { return m_main.GetTickLength(); }
    void SetTickLength(int length) { m_main.SetTickLength(length); }
    void SetTicks(int length, double pitch);
    int GetSubTickLength() const { return m_sub.GetTickLength(); }
    void SetSubTickLength(int length) { m_sub.SetTickLength(length); }
    void SetSubTicks(int length, double pitch);

    BOOL IsVisible() const { return m_visible; }
    void SetVisible(BOOL visible) { m_visible = visible ? TRUE : FALSE; }
    BOOL IsSubTicksShown() const { return m_subTicksShown; }
    void ShowSubTicks(BOOL show) { m_subTicksShown = show ? TRUE : FALSE; }
    CPenAttr* GetAxisPen() { return &m_main.GetPen(); }
    CPenAttr* GetSubAxisPen() { return &m_sub.GetPen(); }
    CPenAttr* GetGridPen() { return &m_gridPen; }
    BOOL IsGridShown() const { return m_gridPen.IsVisible(); }
    void ShowGrid(BOOL show) { m_gridPen.SetVisible(show); }
    int GetGridExtension() const { return m_gridExtension; }
    void SetGridExtension(int extension) { m_gridExtension = extension; }

    SIZE GetLabelSize(CDC* dc, CDrawContext* context) const { return m_main.GetLabelSize(dc, context); }
    SIZE GetValueLabelSize(CDC* dc, CDrawContext* context, double value) const
    {
        return m_main.GetValueLabelSize(dc, context, value);
    }

    CAxisScale& GetMainScale() { return m_main; }
    const CAxisScale& GetMainScale() const { return m_main; }
    CAxisScale& GetSubScale() { return m_sub; }
    const CAxisScale& GetSubScale() const { return m_sub; }

private:
    BOOL m_visible = TRUE;
    BOOL m_subTicksShown = TRUE;
    CAxisScale m_main;
    CAxisScale m_sub;
    CPenAttr m_gridPen;
    int m_gridExtension = 0;
};
