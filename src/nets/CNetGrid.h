// The net grid ("ｹﾞｰｼﾞ") of a stereonet: graduations at every interval of polar angle
// (never on the rim), drawn as four ladder rungs across the axes or as circles.
#pragma once

#include "document/CPenAttr.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CDrawContext;

class CNetGrid {
public:
    enum { kModeNone = 0, kModeLadder = 1, kModeRadar = 2 };

    CNetGrid() = default;
    CNetGrid(const CNetGrid&) = default;
    CNetGrid& operator=(const CNetGrid&) = default;
    virtual ~CNetGrid() = default;

    // int 100 (read back without a test), mode, ladder length, interval, pen. A damaged
    // record throws CArchiveException and leaves the grid as it was.
    virtual void Serialize(CArchive& ar);
    // Loading only: the record from the ladder length on, with the mode already read.
    void SerializeRest(CArchive& ar, int mode);

    // 0..2 only.
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    // 0.01 mm; negatives ignored.
    void SetLadderLength(int length);
    int GetLadderLength() const { return m_ladderLength; }
    // Degrees; values below 2 ignored.
    void SetInterval(int degrees);
    int GetInterval() const { return m_interval; }
    CPenAttr& GetPen() { return m_pen; }
    const CPenAttr& GetPen() const { return m_pen; }
    void SetPen(const CPenAttr& pen) { m_pen = pen; }

    // Graduation count: 90 / interval, less one when the interval divides 90.
    int GetGraduationCount() const;

    // The grid about the page point centre for a net of radius R.
    void Draw(CDC* dc, CDrawContext& context, POINT center, int radius, BOOL projection, int hemisphere) const;

private:
    int m_mode = kModeLadder;
    int m_ladderLength = 500;
    int m_interval = 30;
    CPenAttr m_pen;
};
