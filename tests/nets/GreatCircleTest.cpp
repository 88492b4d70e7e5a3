/*
 * Tests the great-circle diagram placed on a page and linked to a registered data set. Drawing
 * tests count prefixes in the CAD log, or polylines on a recording device, to see which records
 * add circles, pole symbols and labels. Property-sheet tests drive the selector page through a
 * scripted UI: planes listed before records, limits on adding planes, and what OK and Cancel leave
 * behind. The last test round-trips the stored form and feeds it cut and damaged bytes. Each test
 * calls Register before Place, so the new diagram links to the current data set.
 */
#include "DiagramTestData.h"
#include "data/CCategoryCond.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CTavixDocPage.h"
#include "nets/CGcDiagram.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Counts the log lines that begin with prefix; rfind from position 0 can only match at the start
// of a line.
int Count(const std::vector<std::string>& log, const char* prefix)
{
    int n = 0;
    for (const std::string& line : log)
        n += line.rfind(prefix, 0) == 0;
    return n;
}

// Builds an orientation in the data's notation, dip direction then dip, for comparison with what
// the diagram stores.
COrientation DipDir(int dipDir, int dip)
{
    COrientation o;
    o.SetDipDirDip(dipDir, dip);
    return o;
}

class GreatCircleTest : public DiagramDataTest {
protected:
    // Creates the diagram at 10000,10000 with zero size on the test's page; the cast yields null
    // for any other item, so callers assert non-null.
    CGcDiagram* Place()
    {
        const int index = m_page.CreateItemAt(CTavixDocItem::kTypeGcDiagram, 0, POINT{10000, 10000}, SIZE{0, 0});
        EXPECT_GE(index, 0);
        return dynamic_cast<CGcDiagram*>(m_page.GetItem(index));
    }

    // The CAD log of one drawing.
    static std::vector<std::string> CadLog(CGcDiagram& d)
    {
        // Draws once with a CAD writer attached; a group depth of 0 afterwards means every group
        // the drawing opened was closed.
        CRecordDC dc;
        CDrawContext ctx(&dc);
        CRecordCadWriter writer;
        ctx.AttachCadWriter(&writer);
        d.Draw(&dc, ctx);
        EXPECT_EQ(writer.GroupDepth(), 0);
        return writer.Log();
    }

    CTavixDocPage m_page;
};

TEST_F(GreatCircleTest, GreatCirclesAreDrawnForSelectedShownRecords)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CGcDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetTypeCode(), 33);
    ASSERT_EQ(d->GetRecordCount(), int(kDiagramRecords.size()));
    // The info box's count reads selected/total: none of the 7 records is selected yet.
    EXPECT_EQ(d->GetInfoBox()->GetText(), CString("データ数：0/7\n投影法：  シュミット  下半球(L.H)"));

    // A new diagram draws no great circle.
    const std::vector<std::string> bare = CadLog(*d);
    EXPECT_EQ(Count(bare, "Symbol"), 0);

    // Two records: two half circles of 60 segments, two pole symbols, two labels.
    d->SetRecordFlag(1, TRUE);
    d->SetRecordFlag(3, TRUE);
    const std::vector<std::string> two = CadLog(*d);
    // Subtracting the bare drawing's lines removes the net's own lines, leaving 60 segments per
    // selected record.
    EXPECT_EQ(Count(two, "Line") - Count(bare, "Line"), 2 * 60);
    EXPECT_EQ(Count(two, "Symbol"), 2);
    EXPECT_EQ(Count(two, "TextInRect") - Count(bare, "TextInRect"), 2);

    // The first segment starts where the great circle of record 1 starts.
    CNetProjParams p = d->GetProjParams();
    // Record 1 is 120/60 as dip direction and dip; its strike and dip replace the projection's
    // azimuth and angle so that PoleToNet gives that plane's pole offset.
    const COrientation plane = DipDir(kDiagramRecords[1].dipDir, kDiagramRecords[1].dip);
    p.azimuth = plane.strike;
    p.angle = plane.dip;
    CNetProjParams pole = p;
    const POINT offset = d->GetProjector().PoleToNet(&pole);
    CString symbol;
    // The symbol sits at the centre plus the offset, with x added and y subtracted.
    symbol.Format("Symbol %d,%d ", int(d->GetCenter().x + offset.x), int(d->GetCenter().y - offset.y));
    bool found = false;
    for (const std::string& line : two)
        found = found || line.rfind(symbol.str(), 0) == 0;
    EXPECT_TRUE(found) << symbol.str();

    // Options off: no poles, no labels, no circles.
    d->SetPickPoles(FALSE);
    d->SetPickLabels(FALSE);
    d->SetPickCircles(FALSE);
    const std::vector<std::string> off = CadLog(*d);
    EXPECT_EQ(Count(off, "Line"), Count(bare, "Line"));
    EXPECT_EQ(Count(off, "Symbol"), 0);

    // A record the filter hides keeps its flag until the next synchronisation.
    d->SetPickCircles(TRUE);
    // Condition 2 filters on the Sort column; clearing category 1 ("A") hides records 0 and 3, the
    // two with code 1.
    auto* sort = dynamic_cast<CCategoryCond*>(d->GetDataSource().GetFilter()->GetCondition(2));
    ASSERT_NE(sort, nullptr);
    sort->SetFlag(1, 0);   // hides records 0 and 3
    sort->SetEnabled(TRUE);
    // Filtering alone leaves flags as they were; only SyncRecordFlags clears hidden ones, and then
    // record 1 alone draws its 60 lines.
    EXPECT_EQ(d->GetRecordFlag(3), 1);
    d->SyncRecordFlags();
    EXPECT_EQ(d->GetRecordFlag(3), 0);
    EXPECT_EQ(d->GetRecordFlag(1), 1);
    EXPECT_EQ(Count(CadLog(*d), "Line") - Count(bare, "Line"), 60);
}

TEST_F(GreatCircleTest, DeviceDrawingOfASelectedRecord)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CGcDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    // Counts device polylines; with poles and labels off, each selected record adds only its
    // circle.
    auto segments = [&] {
        CRecordDC dc;
        CDrawContext ctx(&dc);
        d->Draw(&dc, ctx);
        int n = 0;
        for (const CRecordDC::Record& r : dc.Records())
            n += r.kind == CRecordDC::Kind::Polyline;
        return n;
    };
    const int bare = segments();
    d->SetRecordFlag(0, TRUE);
    d->SetPickPoles(FALSE);
    d->SetPickLabels(FALSE);
    EXPECT_EQ(segments() - bare, 60);
}

TEST_F(GreatCircleTest, SelectorListsPlanesThenRecords)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CGcDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    d->AddPickedPlane(COrientation(30, 40));
    d->SetRecordFlag(2, TRUE);

    CScriptedUi ui;
    // The list holds the 1 picked plane first, so record i sits at row 1 + i; row 1 shows record 0
    // as dip direction/dip, depth with three decimals, then its category.
    ui.OnDialog<CGCircSheet>([](CGCircSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_selcPage));
        CGCircSelcPage& page = sheet.m_selcPage;
        CGCircCheckListBox& list = page.GetList();
        ASSERT_EQ(list.GetCount(), 1 + 7);
        EXPECT_EQ(list.GetPlaneEntryCount(), 1);
        EXPECT_EQ(list.GetCheck(0), BST_CHECKED);
        EXPECT_EQ(list.GetCheck(1 + 2), BST_CHECKED);
        EXPECT_EQ(list.GetText(1 + 0), CString("30/40       1.000       A"));
        EXPECT_EQ(page.Controls().GetCount(IDC_GCIRC_SELC_LIST), 8);
        // The data's notation is dip direction and dip.
        EXPECT_EQ(page.GetDlgItemText(IDC_GCIRC_SELC_STRIKE_LABEL), CString("方位"));
        list.SetCheck(0, BST_UNCHECKED);
        list.SetCheck(1 + 5, BST_CHECKED);
        sheet.PressButton(IDOK);
    });
    // OK returns true; plane 0 is now hidden, record 5 joins record 2, and the info box counts 2
    // of 7.
    ASSERT_TRUE(d->OnProperties(nullptr));
    EXPECT_EQ(d->GetPickShownFlags()[0], 0);
    EXPECT_EQ(d->GetRecordFlag(5), 1);
    EXPECT_EQ(d->GetRecordFlag(2), 1);
    EXPECT_EQ(d->GetInfoBox()->GetText(), CString("データ数：2/7\n投影法：  シュミット  下半球(L.H)"));
}

TEST_F(GreatCircleTest, AddingPlanesInTheSelector)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CGcDiagram* d = Place();
    ASSERT_NE(d, nullptr);

    CScriptedUi ui;
    ui.OnDialog<CGCircSheet>([](CGCircSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_selcPage));
        CGCircSelcPage& page = sheet.m_selcPage;
        // Azimuth notation: 120 / 30 is a dip direction and dip.
        page.SetDlgItemText(IDC_GCIRC_SELC_STRIKE, "120");
        page.SetDlgItemText(IDC_GCIRC_SELC_DIP, "30");
        EXPECT_TRUE(page.OnAddPlane());
        EXPECT_FALSE(page.OnAddPlane());   // the same plane again
        EXPECT_EQ(page.GetList().GetPlaneEntryCount(), 1);
        // Out of range: refused with the framework's message, nothing added.
        page.SetDlgItemText(IDC_GCIRC_SELC_DIP, "91");
        EXPECT_FALSE(page.OnAddPlane());
        page.SetDlgItemText(IDC_GCIRC_SELC_DIP, "30");
        sheet.PressButton(IDOK);
    });
    ASSERT_TRUE(d->OnProperties(nullptr));
    EXPECT_TRUE(ui.HasMessage("0 から 90 までの整数を入力してください。"));
    ASSERT_EQ(d->GetPickedCount(), 1);
    EXPECT_EQ(d->GetPickedPlane(0), DipDir(120, 30));
    EXPECT_EQ(d->GetPickShownFlags()[0], 1);
}

TEST_F(GreatCircleTest, ThirtyPlanesAtMost)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CGcDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    // Thirty planes fill the list, so a 31st is refused and the count stays at 30.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(d->AddPickedPlane(DipDir(i * 10, 20))) << i;
    CScriptedUi ui;
    ui.OnDialog<CGCircSheet>([](CGCircSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_selcPage));
        sheet.m_selcPage.SetDlgItemText(IDC_GCIRC_SELC_STRIKE, "5");
        sheet.m_selcPage.SetDlgItemText(IDC_GCIRC_SELC_DIP, "50");
        EXPECT_FALSE(sheet.m_selcPage.OnAddPlane());
        sheet.PressButton(IDOK);
    });
    ASSERT_TRUE(d->OnProperties(nullptr));
    EXPECT_EQ(d->GetPickedCount(), 30);
}

// Cancel puts back everything the sheet changed, the analysis valid flag included.
TEST_F(GreatCircleTest, CancelRestoresSelectionAndAnalysis)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CGcDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->AddPickedPlane(DipDir(40, 30)));
    ASSERT_TRUE(d->AddPickedPlane(DipDir(220, 60)));
    // Both picked planes become the analysis planes, so unchecking either one can invalidate the
    // analysis.
    d->SetAnalysisPlane(0, d->GetPickedPlane(0));
    d->SetAnalysisPlane(1, d->GetPickedPlane(1));
    d->SetAnalysisRef(0, 0);
    d->SetAnalysisRef(1, 1);
    d->SetAnalysisValid(TRUE);
    d->Analyze();
    d->SetRecordFlag(4, TRUE);

    CScriptedUi ui;
    ui.OnDialog<CGCircSheet>([](CGCircSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_selcPage));
        CGCircSelcPage& page = sheet.m_selcPage;
        page.SetDlgItemText(IDC_GCIRC_SELC_STRIKE, "300");
        page.SetDlgItemText(IDC_GCIRC_SELC_DIP, "10");
        EXPECT_TRUE(page.OnAddPlane());
        page.PressButton(IDC_GCIRC_SELC_UNCHECK_ALL);
        // Unchecking all rows clears the bound analysis-valid flag at once, while the sheet is
        // still open.
        EXPECT_FALSE(*page.GetBinding().analysisValid);
        // Leaving the page writes the checks through.
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_dispPage));
        EXPECT_EQ(sheet.m_selcPage.GetBinding().recordFlags[4], 0);
        sheet.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(d->OnProperties(nullptr));
    // After Cancel the added third plane is gone, and the shown flags, record 4 and analysis
    // validity are as they were before.
    EXPECT_EQ(d->GetPickedCount(), 2);
    EXPECT_EQ(d->GetPickShownFlags()[0], 1);
    EXPECT_EQ(d->GetPickShownFlags()[1], 1);
    EXPECT_EQ(d->GetPickShownFlags()[2], 0);
    EXPECT_EQ(d->GetRecordFlag(4), 1);
    EXPECT_TRUE(d->IsAnalysisValid());

    // With OK the unchecked analysis plane invalidates the analysis.
    ui.Reset();
    ui.OnDialog<CGCircSheet>([](CGCircSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_selcPage));
        // Row 1 is the second picked plane, one of the analysis planes.
        sheet.m_selcPage.GetList().SetCheck(1, BST_UNCHECKED);
        sheet.PressButton(IDOK);
    });
    EXPECT_TRUE(d->OnProperties(nullptr));
    EXPECT_FALSE(d->IsAnalysisValid());
    EXPECT_EQ(d->GetPickShownFlags()[1], 0);
}

TEST_F(GreatCircleTest, SelectorWithoutPlanesClosesTheSheet)
{
    // Started on the selector page, which has nothing bound.
    CGCircSheet sheet(CGCircSheet::kCaption, nullptr, 6);
    CScriptedUi ui;
    EXPECT_EQ(sheet.DoModal(), CGCircSelcPage::kEndNoPlanes);
}

TEST_F(GreatCircleTest, SerializationRoundTripAndDamage)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CGcDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    d->SetRecordFlag(1, TRUE);
    d->SetRecordFlag(6, TRUE);
    // The info box is updated before storing so that the copy's loaded text can be compared with
    // 2/7.
    d->UpdateInfoBox(FALSE);
    const std::vector<BYTE> bytes = Store(*d);

    CGcDiagram copy;
    ASSERT_TRUE(LoadItem(copy, bytes));
    EXPECT_EQ(copy.GetRecordCount(), 7);
    EXPECT_EQ(copy.GetRecordFlag(1), 1);
    EXPECT_EQ(copy.GetRecordFlag(6), 1);
    EXPECT_EQ(copy.GetInfoBox()->GetText(), CString("データ数：2/7\n投影法：  シュミット  下半球(L.H)"));
    EXPECT_EQ(Store(copy), bytes);

    // Storing only the CStereoNet base gives its length, the offset where the diagram's own fields
    // begin; the record count is 4 bytes past it.
    CArchive head;
    d->CStereoNet::Serialize(head);
    const size_t own = head.GetBuffer().size();
    // A negative and an impossible record count.
    for (int32_t count : {-1, 0x7FFFFFFF}) {
        std::vector<BYTE> bad = bytes;
        for (int i = 0; i < 4; ++i)
            bad[own + 4 + size_t(i)] = BYTE(uint32_t(count) >> (8 * i));
        CGcDiagram g;
        EXPECT_FALSE(LoadItem(g, bad)) << count;
    }
    // Every cut from the diagram's own fields to the last byte must fail to load.
    for (size_t n = own; n < bytes.size(); ++n) {
        CGcDiagram cut;
        EXPECT_FALSE(LoadItem(cut, std::vector<BYTE>(bytes.begin(), bytes.begin() + long(n)))) << n;
    }
    // Two hundred rounds of 4 random byte changes; the result is not checked, each load must only
    // return.
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<BYTE> damaged = bytes;
        for (int k = 0; k < 4; ++k)
            damaged[rng() % damaged.size()] = BYTE(rng());
        CGcDiagram any;
        LoadItem(any, damaged);
    }
}

} // namespace
