/*
 * Checks CGraphLegend: its grid of cells, how it draws to a device and to a CAD writer, and its
 * archive record. TestLegend records every DrawCell call the base makes, with the cell's device
 * rectangle and the page rectangle the draw context holds, so the tests see which cells are
 * visited and where. MakeGrid builds the shared 2 × 2 layout. Drawing tests set line and frame
 * flags on top of it, call Draw with a recording DC or a CAD writer, and compare the recorded
 * calls. Serialisation tests build the expected bytes by hand with LegendRecord, then feed
 * truncated or randomly damaged copies back through Serialize.
 */
#include "DeviceDrawContext.h"

#include "document/CDrawContext.h"
#include "document/CGraphLegend.h"
#include "document/CRecordCadWriter.h"
#include "document/TextMeasure.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

// Records what the base asks the derived legend to draw.
class TestLegend : public CGraphLegend {
public:
    // One DrawCell call: the cell's column and row and both of its rectangles.
    struct Cell {
        int column, row;
        RECT device, page;
    };
    // The page rectangle is read from the context during the call, so it shows what the base
    // stored there for this cell.
    void DrawCell(CDC*, CDrawContext* context, int column, int row, const RECT* device) override
    {
        cells.push_back(Cell{column, row, *device, context->GetCellRect()});
    }
    std::vector<Cell> cells;
};

// At (1000, 2000): columns 1800 and 1200, two rows of 600; rectangle (1000, 2000, 4000, 3200).
void MakeGrid(CGraphLegend& legend)
{
    // Cells start at 1800 wide and 600 high, and only column 1 is changed. Fitting therefore gives
    // 1800 + 1200 by 2 × 600.
    legend.SetPosition(POINT{1000, 2000});
    ASSERT_TRUE(legend.SetCellCount(2, 2));
    legend.SetColumnWidth(1, 1200);
    legend.FitSizeToCells();
}

void ExpectRect(const RECT& r, LONG l, LONG t, LONG rr, LONG b, const char* what)
{
    EXPECT_EQ(r.left, l) << what;
    EXPECT_EQ(r.top, t) << what;
    EXPECT_EQ(r.right, rr) << what;
    EXPECT_EQ(r.bottom, b) << what;
}

TEST(GraphLegend, IdentityAndDefaults)
{
    CGraphLegend legend;
    // A fresh legend has no handles, the given default title and a cell margin of 100 page units.
    EXPECT_EQ(legend.GetCategory(), CTavixDocItem::kCategoryLegend);
    EXPECT_EQ(legend.GetTypeCode(), CTavixDocItem::kTypeLegend);
    EXPECT_EQ(legend.GetHandleMask(), 0u);
    EXPECT_STREQ(legend.GetClassName(), "CGraphLegend");
    EXPECT_EQ(legend.m_title, CString("＜凡例＞"));
    EXPECT_EQ(legend.GetCellMargin().cx, 100);
}

TEST(GraphLegend, CellCountsWidthsAndRectangles)
{
    CGraphLegend legend;
    // A count of 0 or below is refused and keeps the earlier 2 × 3 grid. New cells are 1800 by
    // 600, and a row past the end reads as 0.
    ASSERT_TRUE(legend.SetCellCount(2, 3));
    EXPECT_FALSE(legend.SetCellCount(0, 3));
    EXPECT_FALSE(legend.SetCellCount(2, -1));
    EXPECT_EQ(legend.GetColumnCount(), 2);
    EXPECT_EQ(legend.GetRowCount(), 3);
    EXPECT_EQ(legend.GetColumnWidth(1), 1800);
    EXPECT_EQ(legend.GetRowHeight(2), 600);
    EXPECT_EQ(legend.GetRowHeight(3), 0);

    // The setters return 1 when the size is taken, 0 for the sizes 0 and −5 here, and −1 for a
    // column out of range.
    EXPECT_EQ(legend.SetColumnWidth(1, 0), 0);
    EXPECT_EQ(legend.SetColumnWidth(2, 500), -1);
    EXPECT_EQ(legend.SetColumnWidth(1, 1200), 1);
    EXPECT_EQ(legend.SetRowHeight(0, -5), 0);
    EXPECT_EQ(legend.GetColumnWidth(1), 1200);

    // Cell rectangles are relative to the item and inset by the margin. Column 1 starts at 1800,
    // so cell (1, 0) is (1800 + 100, 100, 1800 + 1200 − 100, 600 − 100) = (1900, 100, 2900, 500).
    ExpectRect(legend.GetCellRect(1, 0), 1900, 100, 2900, 500, "cell (1, 0)");
    ExpectRect(legend.GetCellRect(0, 2), 100, 1300, 1700, 1700, "cell (0, 2)");
    legend.FitSizeToCells();
    EXPECT_EQ(legend.GetSize().cx, 3000);
    EXPECT_EQ(legend.GetSize().cy, 1800);
    // An index out of range gives the whole item rectangle, not an empty one.
    ExpectRect(legend.GetCellRect(2, 0), 0, 0, 3000, 1800, "out of range: the item");
    ExpectRect(legend.GetCellRect(0, -1), 0, 0, 3000, 1800, "out of range: the item");

    // SetAllRowHeights(0) is ignored, and the rows keep 600.
    legend.SetAllColumnWidths(700);
    legend.SetAllRowHeights(0);
    EXPECT_EQ(legend.GetColumnWidth(0), 700);
    EXPECT_EQ(legend.GetRowHeight(0), 600);

    // With no cells, FitSizeToCells keeps the previous size of 3000.
    legend.ClearCells();
    EXPECT_EQ(legend.GetColumnCount(), 0);
    legend.FitSizeToCells();   // nothing without cells
    EXPECT_EQ(legend.GetSize().cx, 3000);
}

TEST(GraphLegend, PropertiesOnlySayTheyCannotOpen)
{
    CScriptedUi ui;
    CGraphLegend legend;
    // OnProperties opens nothing. It shows a single message with the given text and caption and
    // returns FALSE.
    EXPECT_FALSE(legend.OnProperties(nullptr));
    ASSERT_EQ(ui.MessageCount(), 1);
    EXPECT_EQ(ui.LastMessage().text, CString("ﾌﾟﾛﾊﾟﾃｨは開けません。"));
    EXPECT_EQ(ui.LastMessage().caption, CString("ﾌﾟﾛﾊﾟﾃｨ"));
}

TEST(GraphLegend, DeviceDrawing)
{
    TestLegend legend;
    MakeGrid(legend);
    legend.m_columnLines = 1;
    legend.m_firstRowLine = 1;
    legend.m_gridPen.SetColor(RGB(0, 0, 255));
    legend.m_framePen.SetColor(RGB(255, 0, 0));
    CRecordDC dc;
    CDrawContext ctx = DeviceContext(&dc);
    // In this context device coordinates are page coordinates divided by ten, as the expected
    // values show: the item at (1000, 2000) lands at (100, 200).
    legend.Draw(&dc, ctx);

    const std::vector<CRecordDC::Record>& recs = dc.Records();
    // The four records are the title, the box, the column line and the line under the first row.
    // The cells themselves go to DrawCell, not to the DC.
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[0].kind, CRecordDC::Kind::DrawText);
    // The title sits above the item, with its bottom on the item's top at 200 and its left edge
    // aligned with the item.
    EXPECT_EQ(recs[0].text, "＜凡例＞");
    EXPECT_EQ(recs[0].format, UINT(DT_SINGLELINE | DT_VCENTER | DT_LEFT));
    EXPECT_EQ(recs[0].rect.left, 100);
    EXPECT_EQ(recs[0].rect.bottom, 200);

    // A white box even without the frame.
    EXPECT_EQ(recs[1].kind, CRecordDC::Kind::Rectangle);
    ExpectRect(recs[1].rect, 100, 200, 400, 320, "box");
    EXPECT_EQ(recs[1].brush.lbColor, RGB(255, 255, 255));
    EXPECT_EQ(recs[1].pen.lopnStyle, UINT(PS_NULL));

    // The column line at 280 is the page boundary 1000 + 1800, drawn with the grid pen. The
    // first-row line at 260, from 2000 + 600, uses the frame pen.
    EXPECT_EQ(recs[2].points[0].x, 280);
    EXPECT_EQ(recs[2].points[0].y, 200);
    EXPECT_EQ(recs[2].points[1].y, 320);
    EXPECT_EQ(recs[2].pen.lopnColor, RGB(0, 0, 255));
    EXPECT_EQ(recs[3].points[0].y, 260);
    EXPECT_EQ(recs[3].points[0].x, 100);
    EXPECT_EQ(recs[3].points[1].x, 400);
    EXPECT_EQ(recs[3].pen.lopnColor, RGB(255, 0, 0));

    // Cells are visited row by row: index 1 is (1, 0) and index 2 is (0, 1). A cell's page
    // rectangle is its item-relative rectangle moved by the position, so 1900 + 1000 = 2900.
    ASSERT_EQ(legend.cells.size(), 4u);
    EXPECT_EQ(legend.cells[1].column, 1);
    EXPECT_EQ(legend.cells[1].row, 0);
    ExpectRect(legend.cells[1].page, 2900, 2100, 3900, 2500, "cell page");
    ExpectRect(legend.cells[1].device, 290, 210, 390, 250, "cell device");
    EXPECT_EQ(legend.cells[2].row, 1);
    EXPECT_EQ(legend.cells[2].column, 0);
}

TEST(GraphLegend, WithoutCellsOnlyTheTitle)
{
    TestLegend legend;
    legend.SetPosition(POINT{1000, 2000});
    legend.m_frameShown = 1;
    CRecordDC dc;
    CDrawContext ctx = DeviceContext(&dc);
    legend.Draw(&dc, ctx);
    // With no cells only the title is drawn, even with the frame on. With an empty title nothing
    // is drawn at all and DrawCell is never called.
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].kind, CRecordDC::Kind::DrawText);

    dc.ClearRecords();
    legend.m_title = "";
    legend.Draw(&dc, ctx);
    EXPECT_TRUE(dc.Records().empty());
    EXPECT_TRUE(legend.cells.empty());
}

TEST(GraphLegend, CadExport)
{
    TestLegend legend;
    MakeGrid(legend);
    legend.m_firstColumnLine = 1;
    legend.m_rowLines = 1;
    CRecordCadWriter writer;
    CDrawContext ctx;
    ctx.AttachCadWriter(&writer);
    // With no DC but a CAD writer attached, the same Draw writes CAD commands instead of device
    // calls.
    legend.Draw(nullptr, ctx);

    // The title is measured with margins of 2 and placed above the item: left 1000, top 2000 −
    // height, right 1000 + width, bottom 2000.
    const SIZE title = GetTextSizeInFont(legend.m_title.c_str(), legend.m_titleFont, 2, 2);
    CString text;
    text.Format("TextInRect 1000,%d,%d,2000 1 12 #000000 ", int(2000 - title.cy), int(1000 + title.cx));
    // For CAD output the row line comes before the first-column line, and each is wrapped in its
    // own SetPen and ResetPen.
    const std::vector<std::string> expected = {
        "SetFontFace " + legend.m_titleFont.GetFaceName().str(),
        text.str() + legend.m_title.str(),
        "ResetFont",
        // no frame: nothing for the box
        "SetPen 0 #000000", "Line 1000,2600 4000,2600", "ResetPen",
        "SetPen 0 #000000", "Line 2800,2000 2800,3200", "ResetPen",
    };
    EXPECT_EQ(writer.Log(), expected);
    ASSERT_EQ(legend.cells.size(), 4u);
    // Cell (1, 1) is item-relative (1900, 700, 2900, 1100), moved by (1000, 2000).
    ExpectRect(legend.cells[3].page, 2900, 2700, 3900, 3100, "cell page");

    writer.ClearLog();
    legend.m_title = "";
    legend.m_frameShown = 1;
    legend.m_firstColumnLine = 0;
    legend.m_rowLines = 0;
    // A PS_DOT frame pen is written as pen style 2, and the frame as one rectangle around the
    // item.
    legend.m_framePen.SetStyle(PS_DOT);
    legend.Draw(nullptr, ctx);
    const std::vector<std::string> framed = {"SetPen 2 #000000", "Rectangle 1000,2000,4000,3200", "ResetPen"};
    EXPECT_EQ(writer.Log(), framed);
}

// A damaged document's legend by the end of the page coordinates: the title above it and
// the cells past the end stop at the end.
TEST(GraphLegend, TitleAndCellsByTheEndOfTheCoordinatesStopThere)
{
    const int hi = INT_MAX, lo = INT_MIN;
    TestLegend legend;
    MakeGrid(legend);
    // The position leaves 1000 before INT_MAX on x and 10 after INT_MIN on y. The title, wider
    // than 1000, therefore has its right edge held at INT_MAX and its top held at INT_MIN.
    legend.SetPosition(POINT{hi - 1000, lo + 10});
    CRecordCadWriter writer;
    CDrawContext ctx;
    ctx.AttachCadWriter(&writer);
    legend.Draw(nullptr, ctx);

    const SIZE title = GetTextSizeInFont(legend.m_title.c_str(), legend.m_titleFont, 2, 2);
    ASSERT_GT(title.cx, 1000);
    CString text;
    text.Format("TextInRect %d,%d,%d,%d 1 12 #000000 ", hi - 1000, lo, hi, lo + 10);
    ASSERT_FALSE(writer.Log().empty());
    EXPECT_EQ(writer.Log()[1], text.str() + legend.m_title.str());
    // Columns of 1800 and 1200, rows of 600, margins of 100.
    ASSERT_EQ(legend.cells.size(), 4u);
    // Column 0 would end at x + 1800, past INT_MAX, so that edge is held at INT_MAX and the margin
    // is then taken off, giving INT_MAX − 100. Column 1 starts beyond the end, so its left stays
    // at INT_MAX. Rows fit: lo + 10 + 100 = lo + 110.
    ExpectRect(legend.cells[0].page, hi - 900, lo + 110, hi - 100, lo + 510, "first cell");
    ExpectRect(legend.cells[1].page, hi, lo + 110, hi - 100, lo + 510, "cell past the end");
}

ByteVector LegendRecord(CGraphLegend& legend, const ByteVector& flags)
{
    // The expected record is the base item's part, written by the base Serialize, then version
    // 100, five int flags, the title, the frame pen, the grid pen and the title font.
    ByteVector out;
    {
        CArchive ar;
        legend.CTavixDocItem::Serialize(ar);
        out = ar.GetBuffer();
    }
    PutInt(out, 100);
    Append(out, flags);
    CArchive title;
    title << legend.m_title;
    Append(out, title.GetBuffer());
    Append(out, Store(legend.m_framePen));
    Append(out, Store(legend.m_gridPen));
    Append(out, Store(legend.m_titleFont));
    return out;
}

TEST(GraphLegend, RecordLayout)
{
    CGraphLegend legend;
    legend.SetPosition(POINT{300, 400});
    legend.m_title = "Poles";
    legend.m_frameShown = 1;
    legend.m_rowLines = 1;
    legend.m_gridPen.SetColor(RGB(9, 9, 9));
    ByteVector flags;
    // With m_frameShown and m_rowLines set, the flags are 1, 0, 0, 0, 1.
    for (int32_t v : {1, 0, 0, 0, 1})
        PutInt(flags, v);
    const ByteVector expected = LegendRecord(legend, flags);
    EXPECT_EQ(Store(legend), expected);

    ByteVector odd;
    // On reading, the nonzero flag values 3 and −1 come back as 1 in m_firstColumnLine and
    // m_firstRowLine.
    for (int32_t v : {0, 3, -1, 0, 0})
        PutInt(odd, v);
    CGraphLegend back;
    back.SetFileVersion(100);
    CArchive ar(LegendRecord(legend, odd));
    back.Serialize(ar);
    // Remaining() is 0, so the reader consumes the whole record and nothing beyond it.
    EXPECT_EQ(ar.Remaining(), 0u);
    EXPECT_EQ(back.m_title, CString("Poles"));
    EXPECT_EQ(back.m_frameShown, 0);
    EXPECT_EQ(back.m_firstColumnLine, 1);
    EXPECT_EQ(back.m_firstRowLine, 1);
    EXPECT_EQ(back.m_gridPen.GetColor(), RGB(9, 9, 9));
    EXPECT_EQ(back.GetPosition().x, 300);
}

TEST(GraphLegend, DamagedRecordsFailCleanly)
{
    CGraphLegend legend;
    legend.m_title = "Contours";
    legend.m_columnLines = 1;
    const ByteVector good = Store(legend);
    // Every cut short of the full record throws CArchiveException and leaves the title and line
    // flag at their defaults, so a failed load changes nothing.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        CGraphLegend target;
        target.SetFileVersion(100);
        CArchive ar(good.data(), cut);
        EXPECT_THROW(target.Serialize(ar), CArchiveException) << cut;
        EXPECT_EQ(target.m_title, CString("＜凡例＞")) << cut;
        EXPECT_EQ(target.m_columnLines, 0) << cut;
    }

    // Each damaged copy must either throw CArchiveException or load into a legend that can be
    // given cells and drawn on a device.
    ForEachDamagedCopy(good, 4055, [](const ByteVector& noise) {
        TestLegend target;
        target.SetFileVersion(100);
        CArchive ar(noise);
        try {
            target.Serialize(ar);
        } catch (const CArchiveException&) {
            return;
        }
        // The recording device's metrics overflow for absurd font sizes.
        if (target.m_titleFont.GetPointSize() > 1000)
            return;
        target.SetCellCount(2, 2);
        CRecordDC dc;
        CDrawContext ctx = DeviceContext(&dc);
        target.Draw(&dc, ctx);
    });
}

} // namespace
