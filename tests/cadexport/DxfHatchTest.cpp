// HATCH records: boundaries, patterns and the groups around them.
#include "DxfTestPages.h"

#include "cadexport/CDxfCircleHatch.h"
#include "cadexport/CDxfPolygonHatch.h"
#include "cadexport/CDxfSectorHatch.h"

#include <gtest/gtest.h>

namespace {

using namespace dxftest;

// The groups after the entity head (from the first group 10).
std::vector<Group> Body(CDxfRecord& record)
{
    // Skips the entity head by starting at the first group 10. With no group 10, find_if gives end
    // and the body is empty.
    const std::vector<Group> groups = RecordGroups(record);
    const auto first = std::find_if(groups.begin(), groups.end(), [](const Group& g) { return g.code == 10; });
    return std::vector<Group>(first, groups.end());
}

// A solid fill has name SOLID and group 70 set to 1. It has one boundary path made of a single arc
// edge (72 = 2) from 0 to 360 degrees. Boundary values carry two decimals and the angles carry
// one.
TEST(DxfHatch, SolidCircleFill)
{
    CDxfCircleHatch hatch;
    ASSERT_TRUE(hatch.Set({10, 20}, 5, 0, 1));
    const std::vector<Group> expected = {
        {10, "0.00"}, {20, "0.00"}, {30, "0.00"}, {210, "0.00"}, {220, "0.00"}, {230, "1.00"},
        {2, "SOLID"}, {70, "     1"}, {71, "     0"}, {91, "        1"}, {92, "        1"}, {93, "        1"},
        {72, "     2"}, {10, "10.00"}, {20, "20.00"}, {40, "5.00"}, {50, "0.0"}, {51, "360.0"}, {73, "     1"},
        {97, "        0"}, {75, "     0"}, {76, "     1"}, {98, "        1"}, {10, "10.0"}, {20, "0.0"},
    };
    EXPECT_EQ(Body(hatch), expected);
}

// HS_CROSS turns into the VRDL_CROSS pattern, and the rectangle becomes four line edges (72 = 1)
// with the fill flag 0.
TEST(DxfHatch, CrossHatchedRectangle)
{
    CDxfPolygonHatch hatch;
    ASSERT_TRUE(hatch.Set({1, 2, 3, 4}, CDxfHatch::PatternFromHatchStyle(HS_CROSS), 5));
    const std::vector<Group> body = Body(hatch);
    EXPECT_EQ(ValueOf(body, 2), "VRDL_CROSS");
    EXPECT_EQ(ValueOf(body, 70), "     0");
    EXPECT_EQ(std::count(body.begin(), body.end(), Group{72, "     1"}), 4);
    const auto data = std::find(body.begin(), body.end(), Group{52, "0.0"});
    ASSERT_NE(data, body.end());
    // The pattern data is 16 groups long: angle, scale, double flag and line count, then 6 groups
    // for each of the 2 lines. Each line's offset is 0.667 turned with the line. At 0 degrees that
    // is (0, 0.667), and at 90 degrees it is (-0.667, 0).
    const std::vector<Group> pattern(data, data + 16);
    EXPECT_EQ(pattern, (std::vector<Group>{
        {52, "0.0"}, {41, "1.0"}, {77, "     0"}, {78, "     2"},
        {53, "0.0"}, {43, "40.0"}, {44, "0.0"}, {45, "0.000"}, {46, "0.667"}, {79, "     0"},
        {53, "90.0"}, {43, "40.0"}, {44, "0.0"}, {45, "-0.667"}, {46, "0.000"}, {79, "     0"}}));
    EXPECT_EQ(*(data + 16), (Group{98, "        1"}));
    EXPECT_EQ(*(data + 17), (Group{10, "40.0"}));
}

// For centre (0,0), radius 10 and 0 to 90 degrees, the start point is 10·(cos 0, sin 0) = (10,0)
// and the end point is 10·(cos 90, sin 90) = (0,10). The path is a line out to (10,0), a
// counterclockwise arc, and a line back from (0,10).
TEST(DxfHatch, SectorRunsOutAlongTheStartAndBackFromTheEnd)
{
    CDxfSectorHatch hatch;
    ASSERT_TRUE(hatch.Set({0, 0}, 10, 0, 90, 0, 256));
    const std::vector<Group> body = Body(hatch);
    const auto edges = std::find(body.begin(), body.end(), Group{93, "        3"});
    ASSERT_NE(edges, body.end());
    // A line edge takes 5 groups and an arc takes 7, hence the slices +1..+6, +6..+13 and
    // +13..+18.
    EXPECT_EQ(std::vector<Group>(edges + 1, edges + 6),
              (std::vector<Group>{{72, "     1"}, {10, "0.00"}, {20, "0.00"}, {11, "10.00"}, {21, "0.00"}}));
    EXPECT_EQ(std::vector<Group>(edges + 6, edges + 13),
              (std::vector<Group>{{72, "     2"}, {10, "0.00"}, {20, "0.00"}, {40, "10.00"}, {50, "0.0"},
                                  {51, "90.0"}, {73, "     1"}}));
    EXPECT_EQ(std::vector<Group>(edges + 13, edges + 18),
              (std::vector<Group>{{72, "     1"}, {10, "0.00"}, {20, "10.00"}, {11, "0.00"}, {21, "0.00"}}));
}

// Hatch styles 0 to 5 map to patterns 1 to 6, and any other style falls back to 0, SOLID. The
// number of 53 groups equals the number of pattern lines: 1 for single patterns, 2 for crosses, 0
// for solid.
TEST(DxfHatch, PatternsAndHatchStyles)
{
    const struct {
        int hatchStyle;
        int pattern;
        const char* name;
        int lines;
    } cases[] = {{HS_HORIZONTAL, 1, "VRDL_HORIZONTAL", 1}, {HS_VERTICAL, 2, "VRDL_VERTICAL", 1},
                 {HS_FDIAGONAL, 3, "VRDL_FDIAGONAL", 1},   {HS_BDIAGONAL, 4, "VRDL_BDIAGONAL", 1},
                 {HS_CROSS, 5, "VRDL_CROSS", 2},           {HS_DIAGCROSS, 6, "VRDL_DIAGCROSS", 2},
                 {6, 0, "SOLID", 0},                       {-1, 0, "SOLID", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CDxfHatch::PatternFromHatchStyle(c.hatchStyle), c.pattern);
        CDxfPolygonHatch hatch;
        ASSERT_TRUE(hatch.Set({0, 0, 1, 1}, c.pattern, 256));
        const std::vector<Group> body = Body(hatch);
        EXPECT_EQ(ValueOf(body, 2), c.name);
        EXPECT_EQ(CountCode(body, 53), c.lines) << c.name;
    }
    // SetPattern itself brings out-of-range values, 7 and -1, back to kSolid.
    CDxfPolygonHatch hatch;
    hatch.SetPattern(7);
    EXPECT_EQ(hatch.GetPattern(), CDxfHatch::kSolid);
    hatch.SetPattern(-1);
    EXPECT_EQ(hatch.GetPattern(), CDxfHatch::kSolid);
}

// In diamond mode the box -5..5 becomes a path through the middles of its sides. The first edge
// runs from (-5,0) on the left to (0,-5) at the bottom.
TEST(DxfHatch, DiamondRunsBetweenTheMiddlesOfTheSides)
{
    CDxfPolygonHatch hatch;
    hatch.SetDiamond(TRUE);
    ASSERT_TRUE(hatch.Set({-5, -5, 5, 5}, 0, 256));
    const std::vector<Group> body = Body(hatch);
    const auto first = std::find(body.begin(), body.end(), Group{72, "     1"});
    ASSERT_NE(first, body.end());
    EXPECT_EQ(std::vector<Group>(first, first + 5),
              (std::vector<Group>{{72, "     1"}, {10, "-5.00"}, {20, "0.00"}, {11, "0.00"}, {21, "-5.00"}}));
}

}   // namespace
