// Which of a run of device draws show in the finished image. Where thousands of records
// crowd a few centimetres of a depth axis, most of their marks and bars are painted over
// by later ones; drawing those costs time and changes no pixel. The DC tells, on scratch
// images, exactly which pixels each kind of draw paints (CDC::ProbePaintedPixels); going
// from the last draw back, a draw whose every pixel a later draw paints is left out, and
// of a draw kept only the pixels no later draw paints are set, straight where the DC can
// (CDC::SetPixelRuns). Where the DC cannot tell (a printer, a recorder, a CAD export, a
// hatch, a dashed pen), every draw is kept and drawn. Probing is bounded by what can be
// seen: only draws whose point and offset lie in the drawable rectangle are probed, and
// no more pixels in all than that rectangle holds, over all the culls of one drawing on a
// DC (Drawing); what is not probed is drawn. A draw that hides all of it leaves out every
// draw before it. Draws between them that are not added (texts) may blend: whatever they
// leave on a left-out draw's pixels is painted over too, so the image stays the same.
#pragma once

#include "platform/CDC.h"
#include "platform/types.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CDrawContext;

class OverdrawCuller {
public:
    // The probing of one drawing on one DC: the culls and PaintsNothing made under it, with
    // its context, share one budget, the pixels of the drawable rectangle (at least
    // 65,536), however many culls the drawing makes and however wide its pens. Opened where
    // an item's drawing begins (a graph's contents, the rock-mass chart); one opened under
    // another joins it; nothing without a DC (a CAD export).
    class Drawing {
    public:
        Drawing(const CDC* dc, CDrawContext& context);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        CDrawContext& m_context;
        long long m_budget = 0;
        bool m_opened = false;
    };

    // A kind of draw: draw paints one on a DC at a device point, with an offset (a line's
    // other end, a shape's size; {0, 0} when the kind has none), selecting its own pen and
    // brush; reach: how many pixels its paint may lie beyond the point and the offset.
    struct Kind {
        std::function<void(CDC&, POINT at, POINT offset)> draw;
        int reach = 0;
        // Optional: whether a draw at the point paints every pixel of the device rectangle
        // on the DC, whatever was there (a mark of a damaged size, pages wide).
        std::function<bool(const CDC& dc, POINT at, POINT offset, const RECT& area)> hides;
    };

    // Each Cull probes at most what the drawable rectangle holds.
    explicit OverdrawCuller(const CDC& dc);
    // Probing from the budget of the drawing open on the context, or as above without one.
    OverdrawCuller(const CDC& dc, const CDrawContext& context);
    // Whether dc can tell that a draw of the kind at the offset paints no pixel (a line
    // of no length with a thin pen, say); false, untold, where the probe would take more
    // than is left of the budget of the drawing open on the context (or, without one,
    // more than the drawable rectangle holds).
    static bool PaintsNothing(const CDC& dc, const Kind& kind, POINT offset, const CDrawContext& context);
    int AddKind(Kind kind);
    void Reserve(std::size_t draws) { m_draws.reserve(draws); }
    // The next draw, in drawing order.
    void Add(int kind, POINT at, POINT offset = POINT{0, 0});
    // Works out which draws show; Keep(i) then tells it for the i-th draw added (every draw
    // is kept before Cull).
    void Cull();
    bool Keep(std::size_t i) const { return i >= m_show.size() || m_show[i] != kLeftOut; }
    // The draws before this one are all left out: it hides all that can be seen, and so
    // does it whatever is drawn between them.
    std::size_t FirstShown() const { return m_firstShown; }
    // Draws the i-th draw added on dc (the DC the culler was made for) unless it is left out.
    void Draw(CDC& dc, std::size_t i);

private:
    struct DrawAt {
        int kind;
        POINT at;
        POINT offset;
    };
    // The pixels a kind paints at an offset, as runs [x0, x1) on rows, relative to the point;
    // the same at every point (the DC refuses to tell what depends on where it lies).
    struct Stamp {
        bool known = false;   // false: kept always, paints over nothing
        RECT bounds{};        // relative to the point, right and bottom excluded
        std::vector<CDC::PixelRun> runs;   // their colours in colors
        std::vector<COLORREF> colors;      // one per pixel, run by run
    };
    enum Show : uint8_t { kLeftOut, kDrawn, kSet };   // kSet: its pixels set from its stamp
    struct StampKey {
        int kind;
        POINT offset;
        bool operator==(const StampKey& o) const
        {
            return kind == o.kind && offset.x == o.offset.x && offset.y == o.offset.y;
        }
    };
    struct StampKeyHash {
        std::size_t operator()(const StampKey& k) const;
    };
    // The scratch image a probe draws on, relative to the point.
    struct ProbeBox {
        long long left, top, width, height;
        // Its pixels, at most the largest long long: a damaged pen reaches billions of
        // pixels either way.
        long long Pixels() const
        {
            if (width <= 0 || height <= 0)
                return 0;
            return height > LLONG_MAX / width ? LLONG_MAX : width * height;
        }
    };
    static ProbeBox ProbeBoxOf(const Kind& kind, POINT offset);
    // The budget of a drawing or a cull on dc: what its drawable rectangle holds.
    static long long ProbeBudgetOf(const CDC& dc);
    // Takes the box's pixels from the budget; false, taking nothing, where they exceed it.
    static bool TakeFromBudget(long long& budget, const ProbeBox& box);
    const Stamp& StampOf(int kind, POINT offset);
    static Stamp Probe(const CDC& dc, const Kind& kind, POINT offset);

    const CDC& m_dc;
    std::vector<Kind> m_kinds;
    std::vector<DrawAt> m_draws;
    std::vector<uint8_t> m_show;
    // The pixels Cull may still probe: the drawing's, or without one its own, refilled by
    // each Cull.
    long long* m_drawingBudget = nullptr;
    long long m_ownBudget = 0;
    long long& ProbeBudget() { return m_drawingBudget ? *m_drawingBudget : m_ownBudget; }
    std::size_t m_firstShown = 0;
    // For each draw set from its stamp: its pixels that no later draw paints (device runs).
    // (The pixels of one drawing number far fewer than 2^32.)
    struct Visible {
        uint32_t first, count;
    };
    std::unique_ptr<Visible[]> m_visible;
    std::vector<CDC::PixelRun> m_visibleRuns;   // their colours in m_stamps
    std::unordered_map<StampKey, Stamp, StampKeyHash> m_stamps;
    // The stamps last looked up, by a few bits of their key (the map keeps its elements
    // in place).
    static constexpr std::size_t kRecent = 256;
    struct Recent {
        StampKey key{};
        const Stamp* stamp = nullptr;
    };
    std::vector<Recent> m_recent = std::vector<Recent>(kRecent);
};
