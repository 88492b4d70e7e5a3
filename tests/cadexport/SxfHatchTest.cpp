// SXF output read back from the written .p21: each hatch style's line sets at the angles
// the screen shows them (y up), repeated across the lines; and a path one byte longer than
// the library's name field refused instead of cut to another file's name.
#include "cadexport/CSxfWriter.h"
#include "platform/gdi.h"
#include "sxflib/SxfRecords.h"

#include "SxfWriterFixture.h"
#include "support/P21Reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

using SxfHatchTest = SxfWriterFixture;

// GDI's hatch styles as drawn on the screen, in a frame whose y runs up: horizontal,
// vertical, "\" (forward diagonal, down from left to right), "/" (backward diagonal),
// cross, diagonal cross.
TEST_F(SxfHatchTest, EachStyleHatchesAtItsAnglesAcrossItsLines)
{
    // Straight lines lie 0.67 mm apart, diagonal ones 1.04 mm.
    struct Case {
        int style;
        std::multiset<double> angles;
        double spacing;
    };
    const Case cases[] = {
        {HS_HORIZONTAL, {0.0}, 0.67},        {HS_VERTICAL, {90.0}, 0.67},       {HS_FDIAGONAL, {135.0}, 1.04},
        {HS_BDIAGONAL, {45.0}, 1.04},        {HS_CROSS, {0.0, 90.0}, 0.67},     {HS_DIAGCROSS, {45.0, 135.0}, 1.04},
    };
    const RECT box{1000, 1000, 9000, 5000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ASSERT_TRUE(m_writer.BeginPage(21000, 29700, TRUE));
        ASSERT_TRUE(m_writer.FillRectHatched(&box, c.style, RGB(0, 0, 0)));
        const std::string path = (m_folder.Path() / ("hatch" + std::to_string(c.style) + ".p21")).string();
        ASSERT_TRUE(m_writer.Save(path.c_str()));
        const p21::File f = p21::ReadFile(path);
        ASSERT_TRUE(f.Good());
        std::multiset<double> angles;
        for (const p21::Instance* h : f.OfType("FILL_AREA_STYLE_HATCHING")) {
            const p21::Record* hatching = h->Find("FILL_AREA_STYLE_HATCHING");
            const double angle = hatching->params[5].Number();
            angles.insert(angle);
            // The repeat vector: one spacing at right angles to the lines.
            const p21::Record* repeat = f.Get(hatching->params[2].reference)->Find("ONE_DIRECTION_REPEAT_FACTOR");
            ASSERT_NE(repeat, nullptr);
            const p21::Record* vector = f.Get(repeat->params[1].reference)->Find("VECTOR");
            ASSERT_NE(vector, nullptr);
            EXPECT_DOUBLE_EQ(vector->params[2].Number(), c.spacing);
            const p21::Record* direction = f.Get(vector->params[1].reference)->Find("DIRECTION");
            ASSERT_NE(direction, nullptr);
            const double dx = direction->params[1].items[0].Number(), dy = direction->params[1].items[1].Number();
            const double a = angle * M_PI / 180.0;
            EXPECT_NEAR(std::hypot(dx, dy), 1.0, 1e-6);
            EXPECT_NEAR(dx * std::cos(a) + dy * std::sin(a), 0.0, 1e-6) << angle << ": " << dx << "," << dy;
        }
        EXPECT_EQ(angles, c.angles);
    }
}

// The library's file-name field holds 256 bytes: a path of 256 is written there, one of
// 257 fails and leaves no file under its first 256 bytes either.
TEST_F(SxfHatchTest, PathOneByteTooLongIsRefused)
{
    const size_t limit = size_t(SXF_TEXT_SIZE - 1);
    const std::string folder = m_folder.Path().string() + "/";
    ASSERT_LT(folder.size() + 10, limit);
    for (const size_t length : {limit, limit + 1}) {
        SCOPED_TRACE(length);
        // A name padded with "a" to the length, ending ".p21" after the cut too.
        std::string path = folder + std::string(length - folder.size() - 8, 'a') + ".p21.p21";
        ASSERT_EQ(path.size(), length);
        const std::string cut = path.substr(0, limit);
        ASSERT_TRUE(m_writer.BeginPage(21000, 29700, TRUE));
        const POINT from{0, 0}, to{1000, 1000};
        ASSERT_TRUE(m_writer.Line(&from, &to));
        const BOOL saved = m_writer.Save(path.c_str());
        EXPECT_EQ(saved != FALSE, length == limit);
        EXPECT_EQ(std::filesystem::exists(path), length == limit);
        if (length > limit) {
            EXPECT_FALSE(std::filesystem::exists(cut)) << cut;
        }
        std::filesystem::remove(path);
    }
}

} // namespace
