// The crack-density graph's stored marks and strip at the edges of what a record may hold:
// each value one step beyond its range makes the whole record fail, the edge itself loads and
// is drawn with.
#include "DepthTestData.h"

#include "depthgraphs/CCrkDensityGraph.h"
#include "document/CMarkerSet.h"
#include "document/CTavixDocPage.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

class CrkDensityLimitsTest : public DepthPageTest {};

TEST_F(CrkDensityLimitsTest, MarksAndStripAtTheEdgesOfTheirRanges)
{
    Register(MakeDepthTable(kDepthRecords));
    const int index = m_page->CreateItemAt(CTavixDocItem::kTypeCrkDensityGraph, 0, POINT{6000, 4000}, SIZE{0, 0});
    auto* density = index < 0 ? nullptr : dynamic_cast<CCrkDensityGraph*>(m_page->GetItem(index));
    ASSERT_NE(density, nullptr);
    density->SetOpenMarkColor(RGB(0xEF, 0xCD, 0xAB));
    const ByteVector bytes = Store(*density);
    // Open mark: radius, shape, colour; hair-crack mark: radius, shape, colour; strip width.
    const ByteVector marks = Bytes({Int32(100), Int32(CMarkerSet::kDiamond), Int32(int32_t(RGB(0xEF, 0xCD, 0xAB))),
                                    Int32(50), Int32(CMarkerSet::kDiamond), Int32(0), Int32(500)});
    const int kRadius = CCrkDensityGraph::kMaxMarkRadius, kShapes = CMarkerSet::kShapeCount,
              kStrip = CCrkDensityGraph::kMaxStripWidth;
    struct Case {
        const char* field;
        int slot;   // index of the int in marks
        int32_t value;
        bool loads;
    };
    const Case cases[] = {
        {"open radius", 0, kRadius, true},      {"open radius", 0, kRadius + 1, false},
        {"open radius", 0, -1, false},          {"open shape", 1, 0, true},
        {"open shape", 1, kShapes - 1, true},   {"open shape", 1, kShapes, false},
        {"open shape", 1, -1, false},           {"hair radius", 3, 0, true},
        {"hair radius", 3, kRadius + 1, false}, {"hair radius", 3, -1, false},
        {"hair shape", 4, kShapes - 1, true},   {"hair shape", 4, kShapes, false},
        {"hair shape", 4, -1, false},           {"strip", 6, kStrip, true},
        {"strip", 6, kStrip + 1, false},        {"strip", 6, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        ByteVector with = marks;
        const ByteVector v = Int32(c.value);
        std::copy(v.begin(), v.end(), with.begin() + 4 * c.slot);
        ByteVector record = bytes;
        ASSERT_TRUE(Patch(record, marks, with));
        CCrkDensityGraph target;
        EXPECT_EQ(LoadItem(target, record), c.loads);
        if (!c.loads)
            continue;
        // A loaded value is the one the graph draws with: each mark at twice its radius in
        // its own shape, the other mark unchanged.
        const CMarkerSet& drawn = target.GetMarkers();
        const int openRadius = c.slot == 0 ? c.value : 100, hairRadius = c.slot == 3 ? c.value : 50;
        EXPECT_EQ(drawn.GetMarkerSize(0).cx, 2 * openRadius);
        EXPECT_EQ(drawn.GetMarkerSize(1).cx, 2 * hairRadius);
        EXPECT_EQ(drawn.GetShape(0), c.slot == 1 ? c.value : CMarkerSet::kDiamond);
        EXPECT_EQ(drawn.GetShape(1), c.slot == 4 ? c.value : CMarkerSet::kDiamond);
        EXPECT_EQ(target.GetStripWidth(), c.slot == 6 ? c.value : 500);
    }
}

} // namespace
