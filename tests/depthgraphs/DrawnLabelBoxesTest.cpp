/*
 * Checks DrawnLabelBoxes, whose Take accepts a label box only when it overlaps no box accepted
 * before. Each check runs both on a default-built object and on one given a grid area, and both
 * must give the same answers. A table of hand-made cases covers touching edges, reversed corners,
 * tall boxes and extreme coordinates. A seeded random run then compares Take with a plain scan of
 * every accepted box, using Overlap as the reference.
 */
#include "depthgraphs/DrawnLabelBoxes.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace {

// Reference test: lo and hi put each pair of corners in order, so a box given right-to-left or
// bottom-to-top counts the same. The strict < means boxes that only share an edge, such as
// (0,0,10,5) and (10,0,20,5), do not overlap.
bool Overlap(const RECT& a, const RECT& b)
{
    const auto lo = [](LONG p, LONG q) { return p < q ? p : q; };
    const auto hi = [](LONG p, LONG q) { return p < q ? q : p; };
    return lo(a.left, a.right) < hi(b.left, b.right) && lo(b.left, b.right) < hi(a.left, a.right) &&
           lo(a.top, a.bottom) < hi(b.top, b.bottom) && lo(b.top, b.bottom) < hi(a.top, a.bottom);
}

TEST(DrawnLabelBoxes, TakesABoxOnlyWhereItOverlapsNoneTaken)
{
    struct Case {
        const char* what;
        std::vector<RECT> boxes;
        std::vector<bool> taken;
    };
    const Case cases[] = {
        {"apart", {{0, 0, 10, 5}, {20, 0, 30, 5}, {0, 10, 10, 15}}, {true, true, true}},
        {"touching edges", {{0, 0, 10, 5}, {10, 0, 20, 5}, {0, 5, 10, 10}}, {true, true, true}},
        {"overlapping the last", {{0, 0, 10, 5}, {5, 2, 15, 7}}, {true, false}},
        // The second is left out; the third overlaps the first, not the last taken.
        {"overlapping an earlier one", {{0, 0, 10, 5}, {40, 0, 50, 5}, {8, 4, 18, 9}}, {true, true, false}},
        {"corners either way", {{10, 5, 0, 0}, {9, 4, 12, 8}}, {true, false}},
        {"tall box across many bands", {{0, 0, 10, 5}, {100, 0, 110, 5000}, {105, 2000, 120, 2010}}, {true, true, false}},
        {"far apart", {{INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10}, {INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX},
                       {INT_MIN + 5, INT_MIN + 5, INT_MIN + 20, INT_MIN + 20}},
         {true, true, false}},
    };
    for (const Case& c : cases) {
        for (const bool grid : {false, true}) {
            // Several cases, such as the tall box and the INT_MIN/INT_MAX boxes, reach well
            // outside this grid area of (-50,-50)-(200,200).
            DrawnLabelBoxes drawn = grid ? DrawnLabelBoxes(RECT{-50, -50, 200, 200}) : DrawnLabelBoxes();
            std::vector<bool> taken;
            for (const RECT& b : c.boxes)
                taken.push_back(drawn.Take(b));
            EXPECT_EQ(taken, c.taken) << c.what << (grid ? " (grid)" : "");
        }
    }
}

// Labels crowding an area, some reaching out of the grid's area: the same answers as
// checking every box taken.
TEST(DrawnLabelBoxes, AgreesWithCheckingEveryBox)
{
    // The fixed seed 3 makes the 5000 boxes the same on every run.
    std::mt19937 rng(3);
    for (const bool grid : {false, true}) {
        DrawnLabelBoxes drawn = grid ? DrawnLabelBoxes(RECT{0, 0, 400, 300}) : DrawnLabelBoxes();
        std::vector<RECT> taken;
        for (int i = 0; i < 5000; ++i) {
            // x runs from -30 to 429 and y from -30 to 329, so boxes start outside the 400 by 300
            // grid area on every side.
            const LONG x = LONG(rng() % 460) - 30;
            const LONG y = LONG(rng() % 360) - 30;
            // Width 1 to 40 and height 1 to 15, so no box is empty and many stick out past the
            // grid's right or bottom edge.
            const RECT box{x, y, x + LONG(rng() % 40) + 1, y + LONG(rng() % 15) + 1};
            bool free = true;
            for (const RECT& t : taken)
                free = free && !Overlap(box, t);
            // ASSERT stops at the first disagreement and reports the box index, since every later
            // answer depends on the boxes taken before it.
            ASSERT_EQ(drawn.Take(box), free) << i << (grid ? " (grid)" : "");
            // Only accepted boxes join the reference list, just as only they count against later
            // calls to Take.
            if (free)
                taken.push_back(box);
        }
    }
}

}   // namespace
