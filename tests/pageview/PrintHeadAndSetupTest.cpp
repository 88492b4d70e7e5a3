// What each sheet of the data list prints above its table when the head is asked for on
// every page or on the first only, and a page setup that changes the margins alone.
#include "DataPrintFixture.h"

#include "document/CTavixDocument.h"
#include "pageview/CDocPrintCommands.h"
#include "platform/CCompoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

class DataPrintHeadTest : public DataPrintTest {};

TEST_F(DataPrintHeadTest, FileNameTitleAndCommentOnEveryPageOrTheFirst)
{
    const char* memo = "about this hole";
    for (const BOOL every : {TRUE, FALSE}) {
        SCOPED_TRACE(every ? "every page" : "first page");
        MakeTable(12);
        ASSERT_TRUE(table.SetMemo(memo));
        print.m_headOnEveryPage = every;
        SetRoomForLines(5);
        ASSERT_EQ(Print().Paginate(), 3);
        const int line = print.GetLineHeight();
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE(page);
            const bool head = page == 1 || every;
            std::map<std::string, LONG> tops;
            for (const CRecordDC::Record& r : Sheet(page))
                if (r.kind == CRecordDC::Kind::DrawText)
                    tops[r.text] = r.rect.top;
            const struct {
                std::string text;
                int line;   // lines below the caption's
            } items[] = {{"ファイル名：bh1.tvq", 2}, {"〔 孔1 〕", 3}, {memo, 4}};
            for (const auto& item : items) {
                const auto it = tops.find(item.text);
                ASSERT_EQ(it != tops.end(), head) << item.text;
                if (head) {
                    EXPECT_NEAR(it->second, Device(2000 + item.line * line), 1) << item.text;
                }
            }
        }
    }
}

class PageSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(doc.AddPage());
        doc.SetModifiedFlag(FALSE);
    }
    CTavixDocument doc;
};

// Any one margin changed alone is taken, marks the document changed and is stored with
// it; the same paper and margins again change nothing.
TEST_F(PageSetupTest, MarginsChangedAloneAreTakenAndStored)
{
    const SIZE paper = doc.GetPaperSize();
    const RECT base = doc.GetMargins();
    const RECT cases[] = {
        {base.left + 100, base.top, base.right, base.bottom},
        {base.left, base.top + 100, base.right, base.bottom},
        {base.left, base.top, base.right + 100, base.bottom},
        {base.left, base.top, base.right, base.bottom + 100},
    };
    for (const RECT& margins : cases) {
        SCOPED_TRACE(std::to_string(margins.left) + "," + std::to_string(margins.top) + "," +
                     std::to_string(margins.right) + "," + std::to_string(margins.bottom));
        doc.SetMargins(base);
        doc.SetModifiedFlag(FALSE);
        EXPECT_FALSE(CDocPrintCommands::ApplyPageSetup(doc, paper, base));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(CDocPrintCommands::ApplyPageSetup(doc, paper, margins));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetMargins(), margins);
        EXPECT_EQ(doc.GetPageSetup().margins, margins);
        CCompoundFile file;
        ASSERT_TRUE(doc.StoreCompound(file));
        CTavixDocument loaded;
        ASSERT_TRUE(loaded.LoadCompound(file));
        EXPECT_EQ(loaded.GetMargins(), margins);
        EXPECT_EQ(loaded.GetPaperSize(), paper);
    }
}

} // namespace
