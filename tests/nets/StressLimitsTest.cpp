// The stress overlay's stored arrow length and angle at the edges of what a record may
// hold: one step beyond either edge marks the record as damaged and keeps the overlay.
#include "nets/CStressOverlay.h"
#include "platform/CArchive.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(StressOverlayLimits, ArrowLengthAndAngleAtTheirEdges)
{
    struct Case {
        int32_t length, angle;
        bool loads;
    };
    const Case cases[] = {
        {450, 360, true},        {450, -360, true},         {450, 361, false},       {450, -361, false},
        {10000000, 0, true},     {-10000000, 0, true},      {10000001, 0, false},    {-10000001, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.angle));
        CStressOverlay source;
        CArchive out;
        source.Serialize(out);
        std::vector<BYTE> bytes = out.GetBuffer();
        // Version, length, angle as 32-bit little-endian ints.
        for (int i = 0; i < 4; ++i) {
            bytes[size_t(4 + i)] = BYTE(uint32_t(c.length) >> (8 * i));
            bytes[size_t(8 + i)] = BYTE(uint32_t(c.angle) >> (8 * i));
        }
        CStressOverlay target;
        target.SetFileVersion(100);
        target.SetArrowAngle(7);
        CArchive in(bytes);
        bool threw = false;
        try {
            target.Serialize(in);
        } catch (const CArchiveException&) {
            threw = true;
        }
        EXPECT_EQ(!threw, c.loads);
        EXPECT_EQ(target.GetArrowAngle(), c.loads ? c.angle : 7);
        EXPECT_EQ(target.GetArrowLength(), c.loads ? c.length : 300);
    }
}

} // namespace
