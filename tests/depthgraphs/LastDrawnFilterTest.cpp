/*
 * Checks LastDrawnFilter, which is given the device points of a run of draws and keeps only the
 * last draw at each point, since an earlier one there would be painted over. The filter also reads
 * the context's raster operation. With operations that combine with the pixels already there,
 * every draw changes the result and all are kept. A static SetKeepAll switch keeps all as well.
 */
#include "depthgraphs/LastDrawnFilter.h"

#include "platform/CRecordDC.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Asks the filter about each index in order, so a case can state its expected keep and drop
// pattern as one vector.
std::vector<bool> Kept(const std::vector<POINT>& keys, const CDC& dc)
{
    const LastDrawnFilter filter(keys, dc);
    std::vector<bool> kept;
    for (size_t i = 0; i < keys.size(); ++i)
        kept.push_back(filter.Keep(i));
    return kept;
}

TEST(LastDrawnFilter, KeepsTheLastDrawAtEachDevicePoint)
{
    struct Case {
        const char* what;
        std::vector<POINT> keys;
        std::vector<bool> kept;
    };
    // In "repeated after others", index 0 (5,5) comes back at 3 and index 1 (6,5) at 4, so both
    // are dropped while indices 2 to 4 are the last at their points.
    const Case cases[] = {
        {"none", {}, {}},
        {"one", {{3, 4}}, {true}},
        {"all apart", {{0, 0}, {1, 0}, {0, 1}, {-1, -1}}, {true, true, true, true}},
        {"repeated in a row", {{5, 5}, {5, 5}, {5, 5}}, {false, false, true}},
        {"repeated after others", {{5, 5}, {6, 5}, {5, 6}, {5, 5}, {6, 5}}, {false, false, true, true, true}},
        // Far apart: the seen points go into a hash set, same answer.
        {"spread wide",
         {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {0, INT_MAX}, {INT_MAX, INT_MAX}},
         {false, false, true, true, true}},
        {"same x, other y", {{7, -100000}, {7, 100000}, {7, -100000}}, {false, true, true}},
    };
    CRecordDC dc;
    for (const Case& c : cases)
        EXPECT_EQ(Kept(c.keys, dc), c.kept) << c.what;
}

TEST(LastDrawnFilter, KeepsEveryDrawWhenDrawingReadsThePixels)
{
    const std::vector<POINT> keys{{1, 1}, {1, 1}, {2, 2}, {1, 1}};
    const std::vector<bool> lastOnly{false, false, true, true};
    const std::vector<bool> all(keys.size(), true);
    struct Case {
        int rop;
        bool filtered;
    };
    // COPYPEN, BLACK and WHITE set pixels without regard to what is there, so a later draw hides
    // an earlier one. XORPEN, NOT and NOTXORPEN depend on the destination, so dropping a draw
    // would change the picture.
    for (const Case c : {Case{R2_COPYPEN, true}, Case{R2_BLACK, true}, Case{R2_WHITE, true}, Case{R2_XORPEN, false},
                         Case{R2_NOT, false}, Case{R2_NOTXORPEN, false}}) {
        CRecordDC dc;
        dc.SetROP2(c.rop);
        EXPECT_EQ(Kept(keys, dc), c.filtered ? lastOnly : all) << "rop " << c.rop;
    }
    CRecordDC dc;
    // SetKeepAll is static, so it is turned back off and checked before the test ends, or later
    // tests would see every draw kept.
    LastDrawnFilter::SetKeepAll(true);
    EXPECT_EQ(Kept(keys, dc), all);
    LastDrawnFilter::SetKeepAll(false);
    EXPECT_EQ(Kept(keys, dc), lastOnly);
}

} // namespace
