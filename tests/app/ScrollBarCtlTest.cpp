/*
 * Tests CScrollBarCtl twice: once against a fake port that records every call, and once against
 * CQtScrollBarPort driving a real QScrollBar. The controller keeps the range, position and steps
 * itself. It pushes them out through the port's SetScrollInfo, EnableScrollBar and ShowScrollBar.
 * Scroll codes come in through OnScroll, which the cases expect to answer TRUE just at the
 * SB_ENDSCROLL that closes an action that moved the position. In the Qt test, the callback given
 * to Bind turns the bar's own actions into OnScroll calls, so the controller, not the bar, decides
 * the new value.
 */
#include "support/QtTestApp.h"

#include "common/CScrollBarCtl.h"
#include "platform/qt/CQtScrollBarPort.h"

#include <gtest/gtest.h>

#include <QScrollBar>

#include <climits>
#include <vector>

namespace {

// A window's bars that record what they are told.
class FakeBars : public IScrollBarPort {
public:
    // Range and position are copied only when their mask bits are set, so a position-only update
    // leaves min and max as they were. lastMask keeps the whole mask for tests that check which
    // fields were sent.
    void SetScrollInfo(int bar, const SCROLLINFO& info, BOOL) override
    {
        lastBar = bar;
        lastMask = info.fMask;
        if (info.fMask & SIF_RANGE) {
            min = info.nMin;
            max = info.nMax;
        }
        if (info.fMask & SIF_POS)
            pos = info.nPos;
        ++sets;
    }
    // Fills nTrackPos only when the caller asks for SIF_TRACKPOS, answering with the value the
    // test put in track.
    BOOL GetScrollInfo(int, SCROLLINFO& info) override
    {
        if (info.fMask & SIF_TRACKPOS)
            info.nTrackPos = track;
        return TRUE;
    }
    // Keeps every arrow state in call order, so a test can see the reset to ESB_ENABLE_BOTH that
    // comes before the final state.
    void EnableScrollBar(int, UINT a) override { arrows.push_back(a); }
    void ShowScrollBar(int, BOOL show) override { shown = show; }

    int lastBar = -1;
    UINT lastMask = 0;
    // sets counts SetScrollInfo calls, which lets a test prove that nothing reached the bar.
    int min = 0, max = 0, pos = 0, track = 0, sets = 0;
    std::vector<UINT> arrows;
    BOOL shown = FALSE;
};

TEST(ScrollBarCtl, AttachAndRange)
{
    CScrollBarCtl ctl;
    FakeBars bars;
    // Both a null port and a bar number of 3 are refused, and the control stays unbound after
    // each.
    EXPECT_FALSE(ctl.Attach(nullptr, SB_VERT));
    EXPECT_FALSE(ctl.Attach(&bars, 3));
    EXPECT_EQ(ctl.GetBar(), CScrollBarCtl::kUnbound);

    // Unbound: values change, nothing reaches a bar.
    ctl.SetRangeAndPos(5, 0, 10, TRUE);
    // While unbound, the position is still clamped and kept: 5 lies inside 0..10.
    EXPECT_EQ(ctl.GetPos(), 5);
    EXPECT_EQ(bars.sets, 0);

    ASSERT_TRUE(ctl.Attach(&bars, SB_VERT));
    EXPECT_EQ(ctl.GetPos(), 0); // attaching resets
    // Position 50 over range 0..20 clamps to 20, and a single SetScrollInfo carries range,
    // position and SIF_DISABLENOSCROLL together.
    ctl.SetRangeAndPos(50, 0, 20, TRUE);
    EXPECT_EQ(ctl.GetPos(), 20);
    EXPECT_EQ(bars.lastBar, SB_VERT);
    EXPECT_EQ(bars.lastMask, SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL);
    EXPECT_EQ(bars.max, 20);
    EXPECT_EQ(bars.pos, 20);
    // A position of -5 clamps up to the minimum 0.
    ctl.SetRangeAndPos(-5, 0, 20, TRUE);
    EXPECT_EQ(ctl.GetPos(), 0);

    // Unlike SetRangeAndPos, SetPos does not clamp: 30 lies outside 0..20, so it is dropped and
    // the position stays 0.
    ctl.SetPos(30, TRUE); // outside: ignored
    EXPECT_EQ(ctl.GetPos(), 0);
    ctl.SetPos(7, TRUE);
    EXPECT_EQ(bars.pos, 7);
    // A position change alone sends only SIF_POS, leaving the bar's range untouched.
    EXPECT_EQ(bars.lastMask, SIF_POS);
    // Narrowing the range to 0..5 clamps the kept position 7 down to 5.
    ctl.SetRange(0, 5, TRUE); // keeps the position, clamped
    EXPECT_EQ(ctl.GetPos(), 5);

    ctl.SetSteps(3, 9);
    // A zero line step rejects the whole call: the page step 5 is not taken either, and 3 and 9
    // remain.
    ctl.SetSteps(0, 5);
    EXPECT_EQ(ctl.GetLineStep(), 3);
    EXPECT_EQ(ctl.GetPageStep(), 9);
}

TEST(ScrollBarCtl, ScrollCodesReportOncePerAction)
{
    struct Step {
        int code;
        int pos;      // position after the code
        BOOL result;  // what OnScroll answers
    };
    struct Case {
        const char* name;
        int start;
        std::vector<Step> steps;
    };
    // Range 0..100, line 1, page 10, tracking position 42.
    const std::vector<Case> cases = {
        {"line down, end", 50, {{SB_LINEDOWN, 51, FALSE}, {SB_ENDSCROLL, 51, TRUE}, {SB_ENDSCROLL, 51, FALSE}}},
        {"several codes, one report", 50,
         {{SB_LINEDOWN, 51, FALSE}, {SB_LINEDOWN, 52, FALSE}, {SB_PAGEUP, 42, FALSE}, {SB_ENDSCROLL, 42, TRUE}}},
        {"at the maximum nothing moves", 100, {{SB_LINEDOWN, 100, FALSE}, {SB_ENDSCROLL, 100, FALSE}}},
        {"page up clamps at the minimum", 4, {{SB_PAGEUP, 0, FALSE}, {SB_ENDSCROLL, 0, TRUE}}},
        {"thumb track never moves", 10, {{SB_THUMBTRACK, 10, FALSE}, {SB_ENDSCROLL, 10, FALSE}}},
        {"thumb position takes the tracking position", 10,
         {{SB_THUMBTRACK, 10, FALSE}, {SB_THUMBPOSITION, 42, FALSE}, {SB_ENDSCROLL, 42, TRUE}}},
        {"top and bottom", 30, {{SB_BOTTOM, 100, FALSE}, {SB_TOP, 0, FALSE}, {SB_ENDSCROLL, 0, TRUE}}},
        {"unknown code", 30, {{99, 30, FALSE}, {SB_ENDSCROLL, 30, FALSE}}},
    };
    // Each case gets fresh bars and a fresh controller, a line step of 1, a page step of 10 and
    // the fake tracking position 42. For example, "several codes, one report" goes 50, 51, 52,
    // then 52 minus 10 gives 42, and only the final SB_ENDSCROLL answers TRUE.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBars bars;
        bars.track = 42;
        CScrollBarCtl ctl;
        ASSERT_TRUE(ctl.Attach(&bars, SB_HORZ));
        ctl.SetSteps(1, 10);
        ctl.SetRangeAndPos(c.start, 0, 100, FALSE);
        for (const Step& step : c.steps) {
            EXPECT_EQ(ctl.OnScroll(step.code, 0), step.result) << "code " << step.code;
            EXPECT_EQ(ctl.GetPos(), step.pos) << "code " << step.code;
            // The fake's position must match after every single code, so each move is pushed to
            // the bar at once rather than at SB_ENDSCROLL.
            EXPECT_EQ(bars.pos, step.pos) << "code " << step.code; // the bar follows at once
        }
    }
}

TEST(ScrollBarCtl, StepsNearTheIntLimitsDoNotOverflow)
{
    FakeBars bars;
    CScrollBarCtl ctl;
    ctl.Attach(&bars, SB_VERT);
    ctl.SetSteps(INT_MAX, INT_MAX);
    // Starts one below INT_MAX over the full int range. INT_MAX-1 plus a page of INT_MAX would
    // overflow int, yet the position must land exactly on INT_MAX.
    ctl.SetRangeAndPos(INT_MAX - 1, INT_MIN, INT_MAX, FALSE);
    ctl.OnScroll(SB_PAGEDOWN, 0);
    EXPECT_EQ(ctl.GetPos(), INT_MAX);
    // In the same way, INT_MIN+1 minus INT_MAX would pass below INT_MIN, and the result must clamp
    // to INT_MIN.
    ctl.SetPos(INT_MIN + 1, FALSE);
    ctl.OnScroll(SB_PAGEUP, 0);
    EXPECT_EQ(ctl.GetPos(), INT_MIN);
}

TEST(ScrollBarCtl, ArrowsFollowThePosition)
{
    struct Case {
        int pos, min, max;
        UINT arrows;
    };
    const Case cases[] = {
        {0, 0, 0, ESB_DISABLE_BOTH},
        {0, 0, 10, ESB_DISABLE_LTUP},
        {10, 0, 10, ESB_DISABLE_RTDN},
        {5, 0, 10, ESB_ENABLE_BOTH},
    };
    for (const Case& c : cases) {
        FakeBars bars;
        CScrollBarCtl ctl;
        ctl.Attach(&bars, SB_CTL);
        ctl.SetRangeAndPos(c.pos, c.min, c.max, FALSE);
        // EnableArrows first enables both arrows, then disables the side at a limit. An empty
        // range 0..0 disables both, a position at the minimum disables left/up, one at the maximum
        // disables right/down, and a position in between leaves both enabled.
        ctl.EnableArrows();
        EXPECT_EQ(bars.arrows, (std::vector<UINT>{ESB_ENABLE_BOTH, c.arrows})) << c.pos << " " << c.max;
    }
    FakeBars bars;
    CScrollBarCtl ctl;
    ctl.Attach(&bars, SB_CTL);
    ctl.Show();
    EXPECT_TRUE(bars.shown);
    ctl.Hide();
    EXPECT_FALSE(bars.shown);
}

// The Qt bar: the controller owns the position; the bar's own stepping becomes a scroll
// code and an end of scroll.
TEST(QtScrollBarPort, DrivesAQScrollBar)
{
    QScrollBar bar(Qt::Vertical);
    CQtScrollBarPort port;
    CScrollBarCtl ctl;
    int reports = 0;
    // The port passes the bar and the code to this callback; reports counts TRUE answers, that is,
    // finished actions that moved the position.
    port.Bind(SB_VERT, &bar, [&](int, int code) {
        if (ctl.OnScroll(code, 0))
            ++reports;
    });
    ASSERT_TRUE(ctl.Attach(&port, SB_VERT));
    ctl.SetSteps(5, 20);
    ctl.SetRangeAndPos(10, 0, 100, TRUE);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 10);

    // The bar's own single step becomes a line-down code. The new value 15 comes from the
    // controller's line step of 5 and is then written back to the bar.
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(ctl.GetPos(), 15); // the controller's line step, not the bar's
    EXPECT_EQ(bar.value(), 15);
    EXPECT_EQ(reports, 1);
    // A page up of 20 from 15 clamps at the minimum 0 and counts as a second report.
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(reports, 2);

    // A dragged thumb counts when released.
    bar.setSliderDown(true);
    // While the slider is held down, moving it changes nothing in the controller.
    bar.setSliderPosition(60);
    EXPECT_EQ(ctl.GetPos(), 0);
    // Releasing the slider reports the drag position 60 as one action.
    bar.setSliderDown(false);
    EXPECT_EQ(ctl.GetPos(), 60);
    EXPECT_EQ(reports, 3);

    // An empty range 0..0 leaves the QScrollBar disabled.
    ctl.SetRangeAndPos(0, 0, 0, TRUE);
    EXPECT_FALSE(bar.isEnabled());
}

} // namespace
