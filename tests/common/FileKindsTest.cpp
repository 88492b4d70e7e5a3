/*
 * Tests the mapping between file extensions and the numbered doc and template kinds in both
 * directions, plus the byte count that WriteTextLine returns. Kind 0 means no match, both for
 * paths and for null input.
 */
#include "common/FileKinds.h"
#include "platform/FileAccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(FileKindsTest, KindsFromExtension)
{
    struct Case {
        const char* path;
        int doc;
        int tmpl;
    };
    // Only the extension of the last path part counts, compared without case; a dot in a folder
    // name, a trailing dot, or an extension one letter short or long gives 0.
    const Case cases[] = {
        {"a.tvp", 1, 0},         {"C:\\data\\BH1.TVQ", 2, 0}, {"bh.vrx", 3, 0},      {"bh.CSV", 3, 0},
        {"bh.hvi", 4, 0},        {"bh.hvt", 5, 0},            {"doc.tvr", 0, 1},     {"t/std.tvm", 0, 2},
        {"x.Tpl", 0, 3},         {"attr.atr", 0, 4},          {"a.tv", 0, 0},        {"a.tvqq", 0, 0},
        {"noext", 0, 0},         {"dir.tvq/name", 0, 0},      {"", 0, 0},            {"a.", 0, 0},
        {"資料.tvq", 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocKindFromExt(c.path), c.doc) << c.path;
        EXPECT_EQ(TemplateKindFromExt(c.path), c.tmpl) << c.path;
    }
    EXPECT_EQ(DocKindFromExt(nullptr), 0);
    EXPECT_EQ(TemplateKindFromExt(nullptr), 0);
}

TEST(FileKindsTest, ExtensionOfKind)
{
    char buffer[8];
    // Kind 3 gives "vrx" although "csv" also maps to kind 3, so not every extension survives the
    // round trip.
    const char* docs[] = {"tvp", "tvq", "vrx", "hvi", "hvt"};
    for (int kind = 1; kind <= 5; ++kind) {
        EXPECT_TRUE(GetDocKindExt(buffer, kind));
        EXPECT_STREQ(buffer, docs[kind - 1]);
    }
    const char* templates[] = {"tvr", "tvm", "tpl", "atr"};
    for (int kind = 1; kind <= 4; ++kind) {
        EXPECT_TRUE(GetTemplateKindExt(buffer, kind));
        EXPECT_STREQ(buffer, templates[kind - 1]);
    }
    // An unknown kind returns FALSE and overwrites the buffer with the wildcard "*".
    for (int kind : {0, -1, 6}) {
        std::strcpy(buffer, "xx");
        EXPECT_FALSE(GetDocKindExt(buffer, kind));
        EXPECT_STREQ(buffer, "*");
    }
    EXPECT_FALSE(GetTemplateKindExt(buffer, 5));
    EXPECT_STREQ(buffer, "*");
}

TEST(FileKindsTest, WriteTextLineCountsTheLine)
{
    const auto path = std::filesystem::temp_directory_path() / "vrd_filekinds_line.txt";
    {
        CFile file;
        ASSERT_TRUE(file.Create(path.string().c_str()));
        // The count includes the CR LF pair: 0+2, then 3+2, and a null text writes only the pair.
        EXPECT_EQ(WriteTextLine(file, "", FALSE), 2);
        EXPECT_EQ(WriteTextLine(file, "abc", TRUE), 5);
        EXPECT_EQ(WriteTextLine(file, nullptr, FALSE), 2);
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "\r\nabc\r\n\r\n");
    std::filesystem::remove(path);
}

} // namespace
