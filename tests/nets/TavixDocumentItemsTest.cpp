// The analysis document with page items: lines, texts and diagrams linked to a registered
// data set, through save and load of the .tvp, damaged files, and data files that changed
// or moved between save and load.
#include "DocumentResources.h"
#include "data/CCategoryCond.h"
#include "document/CDocItemLine.h"
#include "document/CDocItemText.h"
#include "document/CPointArray.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "document/DocItemTextSheet.h"
#include "nets/CGcDiagram.h"
#include "nets/CPaiDiagram.h"
#include "DiagramTestData.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFile.h"
#include "platform/CScriptedUi.h"
#include "platform/errors.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace {

ByteVector ItemBytes(CTavixDocItem& item)
{
    CArchive ar;
    item.Serialize(ar);
    return ar.GetBuffer();
}

ByteVector LinkBytes(CTavixDocItem& item)
{
    CArchive ar;
    item.GetDataSource().Serialize(ar);
    return ar.GetBuffer();
}

ByteVector Contents(CTavixDocument& doc)
{
    CCompoundFile file;
    EXPECT_TRUE(doc.StoreCompound(file));
    ByteVector data;
    EXPECT_TRUE(file.ReadStream("Contents", data));
    return data;
}

void WriteTvp(const std::string& path, const ByteVector& contents)
{
    CCompoundFile file;
    file.SetStream("Contents", contents);
    ASSERT_TRUE(file.Save(path.c_str()));
}

// What the filter dialog does after changing a diagram's filter.
void FilterChanged(CPaiDiagram& d)
{
    d.UpdateFilterCaption(FALSE);
    d.CountCategories();
    d.UpdateInfoAndLegend(FALSE);
}

// Nine records, two more than the saved data set, in other directions and categories;
// the depths stay inside the range of the stored filter's depth condition.
const std::vector<DiagramRec> kChangedRecords = {
    {1.1, 45, 30, 2}, {1.8, 135, 50, 2}, {2.5, 225, 70, 3}, {3.2, 315, 20, 1}, {3.9, 60, 60, 3},
    {4.6, 150, 40, 2}, {5.3, 240, 15, 1}, {6.0, 330, 75, 3}, {6.7, 20, 85, 2},
};

class TavixDocumentItemsTest : public DiagramDataTest {
protected:
    std::string DataPath() const { return (m_dir / "bh1.tvq").string(); }
    std::string DocPath(const char* name) const { return (m_dir / name).string(); }

    // Three pages:
    //   0: line, pole diagram (category A filtered out), text from the sheet, text made
    //      directly;
    //   1: no items;
    //   2: great-circle diagram sent to the back, under a line and a text.
    void BuildRichDocument(CTavixDocument& doc)
    {
        Register(MakeDiagramTable(kDiagramRecords));
        ASSERT_TRUE(doc.OnNewDocument());
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(doc.AddPage());
        for (int i = 0; i < 3; ++i) {
            doc.GetPage(i)->SetZoom(75 + 25 * i);
            doc.GetPage(i)->SetViewCenter(POINT{1000 * i, 2000 + i});
        }

        CTavixDocPage& first = *doc.GetPage(0);
        CPointArray points;
        for (POINT p : {POINT{1000, 2000}, POINT{4000, 2500}, POINT{3000, 6000}, POINT{1200, 5100}})
            points.Add(p);
        const int line = first.AddLineItem(points);
        ASSERT_EQ(line, 0);
        static_cast<CDocItemLine*>(first.GetItem(line))->GetPen().Set(PS_DASH, 2, RGB(10, 20, 30));

        ASSERT_EQ(first.CreateItemAt(CTavixDocItem::kTypePaiDiagram, 0, POINT{9000, 11000}, SIZE{7000, 7000}), 1);
        auto* pai = dynamic_cast<CPaiDiagram*>(first.GetItem(1));
        ASSERT_NE(pai, nullptr);
        auto* sort = dynamic_cast<CCategoryCond*>(pai->GetDataSource().GetFilter()->GetCondition(2));
        ASSERT_NE(sort, nullptr);
        sort->SetFlag(1, 0);
        sort->SetEnabled(TRUE);
        FilterChanged(*pai);

        m_ui.OnDialog<DocItemTextSheet>([](DocItemTextSheet& s) {
            s.TextPage().SetDlgItemText(IDC_DOCITEM_TEXT, "孔1 ﾃｷｽﾄ\r\n二行目");
            s.TextPage().Controls().SetCurSel(IDC_DOCITEM_TEXT_ALIGN, 2);
            s.PressButton(IDOK);
        });
        ASSERT_EQ(first.CreateItemAt(CTavixDocItem::kTypeText, 0, POINT{2500, 20000}, SIZE{}), 2);

        auto* plain = new CDocItemText;
        first.BindNewItem(plain, 0);
        plain->SetText("表題");
        plain->SetAlignment(CDocItemText::kAlignCenter);
        plain->SetRect(RECT{500, 500, 9500, 1700});
        plain->GetFont().SetPointSize(16);
        plain->GetFramePen().Set(PS_SOLID, 1, RGB(0, 0, 255));
        ASSERT_EQ(first.AddItem(plain), 3);

        CTavixDocPage& third = *doc.GetPage(2);
        ASSERT_EQ(third.CreateItemAt(CTavixDocItem::kTypeGcDiagram, 0, POINT{10000, 10000}, SIZE{0, 0}), 0);
        auto* gc = dynamic_cast<CGcDiagram*>(third.GetItem(0));
        ASSERT_NE(gc, nullptr);
        for (int record : {0, 2, 3})
            gc->SetRecordFlag(record, TRUE);
        gc->UpdateInfoBox(FALSE);
        points.RemoveAll();
        points.Add(POINT{0, 0});
        points.Add(POINT{15000, 100});
        ASSERT_EQ(third.AddLineItem(points), 1);
        auto* note = new CDocItemText;
        third.BindNewItem(note, 0);
        note->SetText("注記");
        note->SetPosition(POINT{3000, 25000});
        ASSERT_EQ(third.AddItem(note), 2);
        // Z-order: the diagram goes to the top and back down to the bottom, the note one
        // step under the line.
        third.BringForward(gc);
        third.BringForward(gc);
        third.SendBackward(note);
        third.SendBackward(gc);
        third.SendBackward(gc);
        ASSERT_EQ(third.GetItem(0), gc);
        ASSERT_EQ(third.GetItem(1), note);

        ASSERT_TRUE(doc.GoToPage(1));
    }

    CScriptedUi m_ui;
};

void ExpectSameLink(CTavixDocItem& saved, CTavixDocItem& loaded)
{
    ASSERT_EQ(saved.UsesData(), loaded.UsesData());
    if (!saved.UsesData())
        return;
    const CDataSetRefList* a = saved.GetDataSource().GetDataSetRefs();
    const CDataSetRefList* b = loaded.GetDataSource().GetDataSetRefs();
    ASSERT_EQ(a->GetCount(), b->GetCount());
    for (int i = 0; i < a->GetCount(); ++i) {
        EXPECT_STREQ(a->GetEntry(i)->GetPath(), b->GetEntry(i)->GetPath());
        EXPECT_EQ(a->GetEntry(i)->GetId(), b->GetEntry(i)->GetId());
        EXPECT_EQ(a->GetEntry(i)->GetKind(), b->GetEntry(i)->GetKind());
        EXPECT_FALSE(b->IsMissing(i));
    }
    // Read again from the file, with the same filter in force.
    ASSERT_EQ(saved.GetDataSource().GetRecordCount(), loaded.GetDataSource().GetRecordCount());
    for (int r = 0; r < saved.GetDataSource().GetRecordCount(); ++r)
        EXPECT_EQ(saved.GetDataSource().IsRecordShown(r), loaded.GetDataSource().IsRecordShown(r)) << r;
    EXPECT_EQ(LinkBytes(saved), LinkBytes(loaded));
}

void ExpectSameItem(CTavixDocItem& saved, CTavixDocItem& loaded)
{
    EXPECT_STREQ(saved.GetClassName(), loaded.GetClassName());
    EXPECT_EQ(saved.GetCategory(), loaded.GetCategory());
    EXPECT_EQ(saved.GetTypeCode(), loaded.GetTypeCode());
    EXPECT_EQ(saved.GetUniqueId(), loaded.GetUniqueId());
    EXPECT_EQ(saved.GetParentId(), loaded.GetParentId());
    EXPECT_EQ(saved.GetAnchorMode(), loaded.GetAnchorMode());
    EXPECT_EQ(saved.GetPosition(), loaded.GetPosition());
    EXPECT_EQ(saved.GetRect(), loaded.GetRect());
    if (auto* line = dynamic_cast<CDocItemLine*>(&saved)) {
        auto* other = dynamic_cast<CDocItemLine*>(&loaded);
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(line->GetPoints().GetCount(), other->GetPoints().GetCount());
        for (int i = 0; i < line->GetPoints().GetCount(); ++i)
            EXPECT_EQ(*line->GetPoints().GetAt(i), *other->GetPoints().GetAt(i));
        EXPECT_EQ(line->GetPen().GetStyle(), other->GetPen().GetStyle());
    }
    if (auto* text = dynamic_cast<CDocItemText*>(&saved)) {
        auto* other = dynamic_cast<CDocItemText*>(&loaded);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(text->GetText(), other->GetText());
        EXPECT_EQ(text->GetAlignment(), other->GetAlignment());
        EXPECT_EQ(text->GetFont().GetPointSize(), other->GetFont().GetPointSize());
    }
    if (auto* gc = dynamic_cast<CGcDiagram*>(&saved)) {
        auto* other = dynamic_cast<CGcDiagram*>(&loaded);
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(gc->GetRecordCount(), other->GetRecordCount());
        for (int r = 0; r < gc->GetRecordCount(); ++r)
            EXPECT_EQ(gc->GetRecordFlag(r), other->GetRecordFlag(r)) << r;
    }
    if (auto* pai = dynamic_cast<CPaiDiagram*>(&saved)) {
        auto* other = dynamic_cast<CPaiDiagram*>(&loaded);
        ASSERT_NE(other, nullptr);
        for (int i = 0; i < CPaiDiagram::kCategories; ++i)
            EXPECT_EQ(pai->GetCategoryCount(i), other->GetCategoryCount(i)) << i;
        EXPECT_EQ(pai->GetInfoBox()->GetText(), other->GetInfoBox()->GetText());
        EXPECT_EQ(other->GetInfoBox()->GetParentItem(), other);
    }
    ExpectSameLink(saved, loaded);
    // Everything else the record holds.
    EXPECT_EQ(ItemBytes(saved), ItemBytes(loaded));
}

void ExpectEmptyWithDefaults(CTavixDocument& doc)
{
    EXPECT_EQ(doc.GetPageCount(), 0);
    EXPECT_EQ(doc.GetCurrentPage(), nullptr);
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_TRUE(doc.GetStorages().empty());
    EXPECT_EQ(doc.GetPathSubstList(), nullptr);
    EXPECT_STREQ(doc.GetOpeningPathName(), "");
    EXPECT_EQ(doc.GetFileVersion(), 110);
    EXPECT_EQ(doc.GetPaperSize(), (SIZE{21000, 29700}));
    EXPECT_EQ(doc.GetMargins(), (RECT{2000, 2000, 1500, 1500}));
    EXPECT_EQ(doc.GetPageNumberFormatText(), "( %u / %u )");
    EXPECT_EQ(doc.GetPageNumberFont().GetPointSize(), 10);
    EXPECT_TRUE(doc.IsShowMargins());
}

// What every document that opens must do: saved, it opens again with the same pages, the
// items the save keeps (see CTavixDocPage::IsStoredItem) of the same classes and records,
// and saves into the same bytes.
void ExpectSavesAndReopensTheSame(CTavixDocument& loaded)
{
    CCompoundFile file;
    ASSERT_TRUE(loaded.StoreCompound(file));
    CTavixDocument reloaded;
    ASSERT_TRUE(reloaded.LoadCompound(file)) << reloaded.GetErrorText().c_str();
    ASSERT_EQ(reloaded.GetPageCount(), loaded.GetPageCount());
    for (int p = 0; p < loaded.GetPageCount(); ++p) {
        CTavixDocPage& before = *loaded.GetPage(p);
        CTavixDocPage& after = *reloaded.GetPage(p);
        ASSERT_EQ(after.GetItemCount(), before.CountStoredItems()) << "page " << p;
        for (int i = 0, j = 0; i < before.GetItemCount(); ++i) {
            if (!CTavixDocPage::IsStoredItem(before.GetItem(i)))
                continue;
            CTavixDocItem& a = *before.GetItem(i);
            CTavixDocItem& b = *after.GetItem(j++);
            EXPECT_STREQ(b.GetClassName(), a.GetClassName()) << "page " << p << " item " << i;
            EXPECT_EQ(ItemBytes(b), ItemBytes(a)) << "page " << p << " item " << i;
        }
    }
    EXPECT_EQ(reloaded.GetItemCount(), loaded.GetItemCount());
    EXPECT_EQ(Contents(reloaded), Contents(loaded));
}

// --- Round trip

TEST_F(TavixDocumentItemsTest, PagesWithLinesTextsAndDiagramsSaveAndLoadBackEqual)
{
    CTavixDocument doc;
    BuildRichDocument(doc);
    if (HasFatalFailure())
        return;
    const std::string path = DocPath("rich.tvp");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str())) << doc.GetErrorText().c_str();

    CTavixDocument loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str())) << loaded.GetErrorText().c_str();
    EXPECT_TRUE(m_ui.FileRequests().empty());
    ASSERT_EQ(loaded.GetPageCount(), 3);
    EXPECT_EQ(loaded.GetCurrentPageIndex(), 1);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        CTavixDocPage& a = *doc.GetPage(p);
        CTavixDocPage& b = *loaded.GetPage(p);
        EXPECT_EQ(a.GetZoom(), b.GetZoom());
        EXPECT_EQ(a.GetViewCenter(), b.GetViewCenter());
        ASSERT_EQ(a.GetItemCount(), b.GetItemCount());
        for (int i = 0; i < a.GetItemCount(); ++i) {
            SCOPED_TRACE(i);
            ExpectSameItem(*a.GetItem(i), *b.GetItem(i));
        }
    }
    // The order in which the items were built, and what they hold.
    ASSERT_EQ(loaded.GetPage(0)->GetItemCount(), 4);
    ASSERT_EQ(loaded.GetPage(1)->GetItemCount(), 0);
    ASSERT_EQ(loaded.GetPage(2)->GetItemCount(), 3);
    const int order0[] = {1, 32, 4, 4}, order2[] = {33, 4, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(loaded.GetPage(0)->GetItem(i)->GetTypeCode(), order0[i]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded.GetPage(2)->GetItem(i)->GetTypeCode(), order2[i]);
    auto* sheetText = static_cast<CDocItemText*>(loaded.GetPage(0)->GetItem(2));
    EXPECT_EQ(sheetText->GetText(), "孔1 ﾃｷｽﾄ\r\n二行目");
    EXPECT_EQ(sheetText->GetAlignment(), CDocItemText::kAlignRight);
    auto* pai = static_cast<CPaiDiagram*>(loaded.GetPage(0)->GetItem(1));
    EXPECT_STREQ(pai->GetDataSource().GetDataSetRefs()->GetEntry(0)->GetPath(), DataPath().c_str());
    EXPECT_EQ(pai->GetDataSource().GetRecordCount(), 7);
    EXPECT_EQ(pai->GetCategoryCount(0), 0u); // A filtered out
    EXPECT_EQ(pai->GetCategoryCount(1), 2u);
    EXPECT_EQ(pai->GetCategoryCount(2), 1u);
    auto* gc = static_cast<CGcDiagram*>(loaded.GetPage(2)->GetItem(0));
    int selected = 0, total = 0;
    gc->GetSelectedCount(&selected, &total);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(total, 7);

    const ByteVector contents = Contents(doc);
    EXPECT_EQ(Contents(loaded), contents);

    // In a new session, whose generator starts where this one did, no new id is one the
    // document already uses (items and the titles and boxes of the diagrams).
    DiagramShell fresh;
    SetShellServices(&fresh);
    CTavixDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str())) << reopened.GetErrorText().c_str();
    std::set<DWORD> used;
    for (int p = 0; p < reopened.GetPageCount(); ++p) {
        for (int i = 0; i < reopened.GetPage(p)->GetItemCount(); ++i) {
            CTavixDocItem* item = reopened.GetPage(p)->GetItem(i);
            used.insert(item->GetUniqueId());
            if (auto* net = dynamic_cast<CStereoNet*>(item)) {
                used.insert(net->GetFilterCaption()->GetUniqueId());
                if (net->GetResultBox())
                    used.insert(net->GetResultBox()->GetUniqueId());
            }
            if (auto* d = dynamic_cast<CPaiDiagram*>(item)) {
                used.insert(d->GetInfoBox()->GetUniqueId());
                used.insert(d->GetLegend()->GetUniqueId());
            }
            if (auto* d = dynamic_cast<CGcDiagram*>(item))
                used.insert(d->GetInfoBox()->GetUniqueId());
        }
    }
    EXPECT_GE(used.size(), 10u);
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(used.count(fresh.NewUniqueId()), 0u);
    SetShellServices(&m_shell);

    // The loaded diagrams carry their titles and boxes along as the saved ones do.
    for (auto [p, i] : {std::pair{0, 1}, std::pair{2, 0}}) {
        CTavixDocItem& a = *reopened.GetPage(p)->GetItem(i);
        CTavixDocItem& b = *doc.GetPage(p)->GetItem(i);
        CDocItemText* box = p == 0 ? static_cast<CPaiDiagram&>(a).GetInfoBox() : static_cast<CGcDiagram&>(a).GetInfoBox();
        const POINT boxAt = box->GetPosition();
        for (CTavixDocItem* item : {&a, &b}) {
            const POINT at = item->GetPosition();
            item->SetPosition(POINT{at.x + 1500, at.y - 700});
        }
        EXPECT_EQ(box->GetPosition(), (POINT{boxAt.x + 1500, boxAt.y - 700}));
        EXPECT_EQ(ItemBytes(a), ItemBytes(b)) << p;
    }
    // And once more through a file of its own.
    const std::string again = DocPath("again.tvp");
    ASSERT_TRUE(loaded.OnSaveDocument(again.c_str())) << loaded.GetErrorText().c_str();
    CCompoundFile reread;
    ASSERT_TRUE(reread.Open(again.c_str()));
    ByteVector stored;
    ASSERT_TRUE(reread.ReadStream("Contents", stored));
    EXPECT_EQ(stored, contents);
}

// --- Damaged files

// Offsets in "Contents" where one record ends and the next begins: the document record,
// each page's head, each item, and inside each item the base fields, the data link, the
// link's filter and references and, for a net, its stereonet part.
std::vector<size_t> RecordBoundaries(CTavixDocument& doc, size_t contentsSize)
{
    std::vector<size_t> out;
    size_t pagesSize = 0;
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        CArchive ar;
        doc.GetPage(p)->Serialize(ar);
        pagesSize += ar.GetBuffer().size();
    }
    size_t at = contentsSize - 4 - pagesSize; // the end of the document record
    out.push_back(at);
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        CTavixDocPage& page = *doc.GetPage(p);
        out.push_back(at + 2);
        at += 2 + 4 * 6 + 8 * size_t(page.CountStoredItems());
        out.push_back(at);
        for (int i = 0; i < page.GetItemCount(); ++i) {
            CTavixDocItem& item = *page.GetItem(i);
            if (!CTavixDocPage::IsStoredItem(&item))
                continue;
            const size_t fixed = 2 + 4 * 16;
            out.push_back(at + fixed);
            CArchive base;
            item.CTavixDocItem::Serialize(base);
            const size_t link = base.GetBuffer().size() - fixed;
            CArchive filter;
            if (CDataFilter* f = item.GetDataSource().GetFilter())
                f->Serialize(filter);
            out.push_back(at + fixed + 16);
            out.push_back(at + fixed + 16 + filter.GetBuffer().size());
            out.push_back(at + fixed + link);
            if (auto* net = dynamic_cast<CStereoNet*>(&item)) {
                CArchive head;
                net->CStereoNet::Serialize(head);
                out.push_back(at + head.GetBuffer().size());
            }
            at += ItemBytes(item).size();
            out.push_back(at);
        }
    }
    EXPECT_EQ(at, contentsSize - 4) << "boundaries out of step with the stream";
    return out;
}

TEST_F(TavixDocumentItemsTest, CutOffOrDamagedContentsFailCleanly)
{
    CTavixDocument doc;
    BuildRichDocument(doc);
    if (HasFatalFailure())
        return;
    const ByteVector contents = Contents(doc);
    ASSERT_GT(contents.size(), 2000u);

    std::set<size_t> cuts = {0, 1, contents.size() - 1, contents.size() - 4};
    for (size_t b : RecordBoundaries(doc, contents.size()))
        for (size_t c : {b - 1, b, b + 1})
            if (c < contents.size())
                cuts.insert(c);
    std::mt19937 rng(4711);
    for (int i = 0; i < 300; ++i)
        cuts.insert(rng() % contents.size());

    const std::string path = DocPath("damaged.tvp");
    for (size_t cut : cuts) {
        SCOPED_TRACE(cut);
        WriteTvp(path, ByteVector(contents.begin(), contents.begin() + std::ptrdiff_t(cut)));
        CTavixDocument loaded;
        ASSERT_TRUE(loaded.OnNewDocument());
        ASSERT_TRUE(loaded.AddPage());
        ASSERT_FALSE(loaded.OnOpenDocument(path.c_str()));
        EXPECT_EQ(loaded.GetError(), ERROR_FILE_CORRUPT);
        EXPECT_EQ(loaded.GetErrorText(), "ﾌｧｲﾙが壊れているか, 途中で切れています.");
        ExpectEmptyWithDefaults(loaded);
        EXPECT_TRUE(loaded.GetPathName().IsEmpty());
        if (HasFailure())
            return;
    }

    // Flipped bytes either load or fail the same way; what loads saves and loads again.
    for (int round = 0; round < 300; ++round) {
        ByteVector bad = contents;
        for (int k = 0, n = 1 + int(rng() % 3); k < n; ++k)
            bad[rng() % bad.size()] ^= BYTE(1 + rng() % 255);
        WriteTvp(path, bad);
        CTavixDocument loaded;
        if (!loaded.OnOpenDocument(path.c_str())) {
            SCOPED_TRACE(round);
            EXPECT_NE(loaded.GetError(), 0u);
            EXPECT_FALSE(loaded.GetErrorText().IsEmpty());
            ExpectEmptyWithDefaults(loaded);
            continue;
        }
        SCOPED_TRACE(round);
        ExpectSavesAndReopensTheSame(loaded);
        if (HasFailure())
            return;
    }
}

// A page item of a category the page does not create by type code whose own record named
// a diagram: it loaded as a plain item, was saved under the diagram's pair, and the saved
// file no longer opened, all its pages lost. Such a record is damage now, refused at once.
TEST_F(TavixDocumentItemsTest, PlainItemNamingADiagramIsRefusedNotSavedIntoAnUnopenableFile)
{
    const std::string path = VRD_SOURCE_DIR "/fuzz/reproducers/tvp/tvp-saved-unopenable.tvp";
    CTavixDocument loaded;
    EXPECT_FALSE(loaded.OnOpenDocument(path.c_str()));
    EXPECT_EQ(loaded.GetError(), ERROR_FILE_CORRUPT);
    ExpectEmptyWithDefaults(loaded);

    // The same fault in a document of our own: a plain item on page 1 whose record names
    // the pole diagram, and one naming category 1 without a type.
    CTavixDocument doc;
    BuildRichDocument(doc);
    if (HasFatalFailure())
        return;
    for (const auto& [category, type] : {std::pair{1, 32}, std::pair{1, 0}, std::pair{4, 4}}) {
        SCOPED_TRACE(testing::Message() << "(" << category << ", " << type << ")");
        auto* plain = new CTavixDocItem;
        ASSERT_EQ(doc.GetPage(1)->AddItem(plain), 0);
        ByteVector contents = Contents(doc);
        doc.GetPage(1)->DeleteItem(plain);
        // The page's pair stays (0, 0); the item's own category and type code sit 22
        // bytes into its record, the only one without ids.
        CTavixDocItem blank;
        const ByteVector record = ItemBytes(blank);
        const auto at = std::search(contents.begin(), contents.end(), record.begin(), record.end());
        ASSERT_NE(at, contents.end());
        auto patch = [&](std::ptrdiff_t offset, int32_t v) {
            for (int i = 0; i < 4; ++i)
                at[offset + i] = BYTE(uint32_t(v) >> (8 * i));
        };
        patch(22, category);
        patch(26, type);
        const std::string damaged = DocPath("plain.tvp");
        WriteTvp(damaged, contents);
        CTavixDocument again;
        EXPECT_FALSE(again.OnOpenDocument(damaged.c_str()));
        EXPECT_EQ(again.GetError(), ERROR_FILE_CORRUPT);
    }
}

// --- The data file between save and load

TEST_F(TavixDocumentItemsTest, LoadedDiagramsReadTheDataFileAsItIsNow)
{
    CTavixDocument doc;
    BuildRichDocument(doc);
    if (HasFatalFailure())
        return;
    const std::string path = DocPath("changed.tvp");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));

    // Another program rewrites the data file.
    CDataTable changed = MakeDiagramTable(kChangedRecords);
    ASSERT_TRUE(CTvqFile().Save(DataPath().c_str(), &changed, nullptr));

    CTavixDocument loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str())) << loaded.GetErrorText().c_str();
    auto* pai = dynamic_cast<CPaiDiagram*>(loaded.GetPage(0)->GetItem(1));
    ASSERT_NE(pai, nullptr);
    const CGraphDataSource& link = pai->GetDataSource();
    ASSERT_EQ(link.GetRecordCount(), int(kChangedRecords.size()));
    unsigned expected[3] = {};
    for (size_t r = 0; r < kChangedRecords.size(); ++r) {
        const int code = kChangedRecords[r].sort;
        // The stored filter still holds category A back.
        EXPECT_EQ(bool(link.IsRecordShown(int(r))), code != 1) << r;
        if (code != 1)
            ++expected[code - 1];
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pai->GetCategoryCount(i), expected[i]) << i;
    EXPECT_EQ(pai->GetInfoBox()->GetText(), pai->FormatInfoText());
    EXPECT_NE(pai->GetInfoBox()->GetText().Find("7/9"), -1) << pai->GetInfoBox()->GetText().c_str();

    auto* gc = dynamic_cast<CGcDiagram*>(loaded.GetPage(2)->GetItem(0));
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(gc->GetRecordCount(), int(kChangedRecords.size()));
    for (int r = 0; r < gc->GetRecordCount(); ++r)
        EXPECT_EQ(gc->GetRecordFlag(r), (r == 0 || r == 2 || r == 3) ? 1 : 0) << r;
    int selected = 0, total = 0;
    gc->GetSelectedCount(&selected, &total);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(total, 9);
}

TEST_F(TavixDocumentItemsTest, MissingDataFileKeepsTheReferenceThroughLoadAndSave)
{
    CTavixDocument doc;
    BuildRichDocument(doc);
    if (HasFatalFailure())
        return;
    const std::string path = DocPath("moved.tvp");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // Away from its path and from the document's folder, where the load looks next.
    const fs::path away = m_dir / "away";
    fs::create_directories(away);
    fs::rename(DataPath(), away / "bh1.tvq");

    CTavixDocument loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str())) << loaded.GetErrorText().c_str();
    EXPECT_EQ(loaded.GetError(), 0u);
    // The user is asked once for the file (and cancels); the second diagram's reference
    // to the same file is not asked for again.
    EXPECT_EQ(m_ui.FileRequests().size(), 1u);
    EXPECT_FALSE(m_ui.StatusText().IsEmpty());

    CTavixDocItem* savedItems[] = {doc.GetPage(0)->GetItem(1), doc.GetPage(2)->GetItem(0)};
    CTavixDocItem* loadedItems[] = {loaded.GetPage(0)->GetItem(1), loaded.GetPage(2)->GetItem(0)};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(loadedItems[k], nullptr);
        EXPECT_EQ(loadedItems[k]->GetTypeCode(), savedItems[k]->GetTypeCode());
        const CDataSetRefList* refs = loadedItems[k]->GetDataSource().GetDataSetRefs();
        ASSERT_EQ(refs->GetCount(), 1);
        EXPECT_TRUE(refs->IsMissing(0));
        EXPECT_STREQ(refs->GetEntry(0)->GetPath(), DataPath().c_str());
        EXPECT_EQ(loadedItems[k]->GetDataSource().GetTable(), nullptr);
        EXPECT_EQ(LinkBytes(*loadedItems[k]), LinkBytes(*savedItems[k]));
    }
    auto* gc = static_cast<CGcDiagram*>(loadedItems[1]);
    ASSERT_EQ(gc->GetRecordCount(), 7);
    EXPECT_EQ(gc->GetRecordFlag(2), 1);

    // Saved again, the reference is written as it was; with the file back in place the
    // diagrams find their data again.
    const std::string resaved = DocPath("resaved.tvp");
    ASSERT_TRUE(loaded.OnSaveDocument(resaved.c_str())) << loaded.GetErrorText().c_str();
    fs::rename(away / "bh1.tvq", DataPath());
    CTavixDocument back;
    ASSERT_TRUE(back.OnOpenDocument(resaved.c_str())) << back.GetErrorText().c_str();
    EXPECT_EQ(m_ui.FileRequests().size(), 1u);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        CTavixDocItem* item = k == 0 ? back.GetPage(0)->GetItem(1) : back.GetPage(2)->GetItem(0);
        ASSERT_NE(item, nullptr);
        ExpectSameLink(*savedItems[k], *item);
    }
    EXPECT_EQ(Contents(back), Contents(doc));
}

} // namespace
