/*
 * Checks CTavixDocument end to end: defaults for new documents, page navigation and deletion, the
 * exact "Contents" stream layout, save and load through compound files, embedded object storages,
 * and how damaged or cut-off input is refused. The fixture installs a CDefaultShellServices for
 * each test, restores the previous services afterwards, and provides a temporary directory. Many
 * tests take the stream from StoreCompound, patch ints at known offsets with SetInt, wrap the
 * result in a file with MakeFile and load it with LoadCompound. A failed load must report
 * ERROR_FILE_CORRUPT and leave no pages.
 */
#include "document/CFontAttr.h"
#include "document/CPageSetupRec.h"
#include "document/CPointArray.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "document/CTavixanCntrItem.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFile.h"
#include "platform/CRecordDC.h"
#include "platform/errors.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Directory named after the process id and a per-process counter, so concurrent test processes and
// successive fixtures never share one; the destructor removes it with everything inside.
class TempDir {
public:
    TempDir()
    {
        m_path = fs::temp_directory_path() / ("vrd_doc_" + std::to_string(getpid()) + "_" + std::to_string(s_counter++));
        fs::create_directories(m_path);
    }
    ~TempDir() { fs::remove_all(m_path); }
    std::string File(const char* name) const { return (m_path / name).string(); }

private:
    // Inline static, so every TempDir in the process shares this counter.
    static inline int s_counter = 0;
    fs::path m_path;
};

std::vector<BYTE> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file; a file that cannot be opened gives an empty vector.
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Little-endian int32 at byte offset at, with no bounds check, so the caller must keep at + 4
// within the vector. Example: bytes 6E 00 00 00 give 110.
int32_t GetInt(const std::vector<BYTE>& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(bytes[at + i]) << (8 * i);
    return int32_t(v);
}

// Overwrites four bytes in place in the same little-endian order as PutInt; the vector's size does
// not change.
void SetInt(std::vector<BYTE>& bytes, size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = BYTE(uint32_t(v) >> (8 * i));
}

// Uses EXPECT rather than ASSERT so that a failed store or a missing stream does not abort the
// test; the caller then gets whatever data holds.
std::vector<BYTE> Contents(CTavixDocument& doc)
{
    CCompoundFile file;
    EXPECT_TRUE(doc.StoreCompound(file));
    std::vector<BYTE> data;
    EXPECT_TRUE(file.ReadStream("Contents", data));
    return data;
}

// A compound file with the given "Contents" and the storages.
CCompoundFile MakeFile(const std::vector<BYTE>& contents, const std::vector<CCompoundEntry>& storages = {})
{
    // Storages are added as children of the root only, next to the "Contents" stream.
    CCompoundFile file;
    file.SetStream("Contents", contents);
    for (const CCompoundEntry& s : storages)
        file.Root().children.push_back(s);
    return file;
}

CCompoundEntry Stream(const char* name, std::vector<BYTE> data)
{
    CCompoundEntry e;
    e.name = name;
    e.data = std::move(data);
    return e;
}

// What an embedded object's storage looks like: a few streams, a nested storage, a
// class id.
CCompoundEntry EmbeddedStorage(const char* name, int seed)
{
    std::mt19937 rng(seed);
    // Blob size 5000 + seed, so each storage differs in length as well as content.
    std::vector<BYTE> blob(5000 + seed);
    for (BYTE& b : blob)
        b = BYTE(rng());
    CCompoundEntry s;
    s.name = name;
    s.storage = true;
    for (int i = 0; i < 16; ++i)
        s.classId[size_t(i)] = BYTE(0x10 + i + seed);
    // Stream names beginning with a control byte check that such names survive storing and
    // reading.
    s.children.push_back(Stream("\x01Ole", {1, 0, 0, 2, 0, 0, 0, 0}));
    s.children.push_back(Stream("CONTENTS", blob));
    CCompoundEntry nested;
    nested.name = "ObjInfo";
    nested.storage = true;
    nested.children.push_back(Stream("\x03ObjInfo", {0, 0, 3, 0, 4, 0}));
    s.children.push_back(nested);
    return s;
}

bool SameTree(const CCompoundEntry& a, const CCompoundEntry& b)
{
    // Compares name, kind, data, class id and child count before recursing.
    if (a.name != b.name || a.storage != b.storage || a.data != b.data || a.classId != b.classId
        || a.children.size() != b.children.size())
        return false;
    // Children are matched by name through Find, not by position, so order may differ; the size
    // check above rules out extra children on b's side.
    for (const CCompoundEntry& child : a.children) {
        const CCompoundEntry* other = b.Find(child.name.c_str());
        if (!other || !SameTree(child, *other))
            return false;
    }
    return true;
}

// Reports a printer whose default page is 21590 by 27940 with the margins the test puts in the
// field, plus a device record with names and sizes.
class PrinterShell : public CDefaultShellServices {
public:
    BOOL HasPrinter() override { return TRUE; }
    BOOL GetDefaultPrinterPage(PrinterPageSetup& setup) override
    {
        setup.paper = {21590, 27940};
        setup.margins = margins;
        setup.hasDevMode = true;
        std::strcpy(setup.devMode.dmDeviceName, "Office Laser");
        std::strcpy(setup.devMode.dmFormName, "Letter");
        setup.devMode.dmOrientation = 1;
        setup.devMode.dmPaperSize = 1;
        setup.devMode.dmPaperLength = 2794;
        setup.devMode.dmPaperWidth = 2159;
        return TRUE;
    }
    RECT margins;
};

class TavixDocumentTest : public ::testing::Test {
protected:
    // Setting the shell here and restoring it in TearDown keeps every test independent of the
    // services installed before it.
    void SetUp() override { m_previous = SetShellServices(&m_shell); }
    void TearDown() override { SetShellServices(m_previous); }

    // A new document with pages pages, the first one current.
    static void MakeDoc(CTavixDocument& doc, int pages)
    {
        // ASSERT inside a void helper only leaves MakeDoc; the calling test carries on.
        ASSERT_TRUE(doc.OnNewDocument());
        for (int i = 0; i < pages; ++i)
            ASSERT_TRUE(doc.AddPage());
        // AddPage makes the new page current (see the index of 2 after three adds), so this moves
        // back to the first page.
        if (pages > 1) {
            ASSERT_TRUE(doc.GoToPage(0));
        }
    }

    CDefaultShellServices m_shell{1000};
    IShellServices* m_previous = nullptr;
    TempDir m_dir;
};

// --- Defaults and the record layout

TEST_F(TavixDocumentTest, NewDocumentWithoutPrinterIsA4WithDefaultMargins)
{
    CTavixDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Without a printer the paper size comes out as 21000 by 29700 with margins 2000, 2000, 1500,
    // 1500, and GetPageSetup carries the same margins.
    EXPECT_EQ(doc.GetPaperSize(), (SIZE{21000, 29700}));
    EXPECT_EQ(doc.GetMargins(), (RECT{2000, 2000, 1500, 1500}));
    EXPECT_EQ(doc.GetPageSetup().margins, (RECT{2000, 2000, 1500, 1500}));
    EXPECT_EQ(doc.GetPageCount(), 0);
    EXPECT_EQ(doc.GetCurrentPage(), nullptr);
    EXPECT_EQ(doc.GetPageNumberFont().GetPointSize(), 10);
    EXPECT_EQ(doc.GetPageNumberFormatText(), "( %u / %u )");
    EXPECT_TRUE(doc.IsShowMargins());
    EXPECT_TRUE(doc.GetCadPaperFrame());
    EXPECT_EQ(doc.GetFileVersion(), 110);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(TavixDocumentTest, DefaultPrinterGivesPaperMarginsAndPrinterRecord)
{
    PrinterShell shell;
    SetShellServices(&shell);
    struct Case {
        RECT printerMargins;
        RECT expected;
    } cases[] = {
        {{0, 0, 0, 0}, {2000, 2000, 1500, 1500}},
        {{635, 635, 635, 635}, {635, 635, 635, 635}},
    };
    for (const Case& c : cases) {
        shell.margins = c.printerMargins;
        CTavixDocument doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(doc.GetPaperSize(), (SIZE{21590, 27940}));
        EXPECT_EQ(doc.GetMargins(), c.expected);
        // The printer record takes its names and paper width from the shell's device record.
        EXPECT_STREQ(doc.GetPrinterRecord().GetDeviceName(), "Office Laser");
        EXPECT_STREQ(doc.GetPrinterRecord().GetFormName(), "Letter");
        EXPECT_EQ(doc.GetPrinterRecord().GetPaperWidth(), 2159);
    }
}

TEST_F(TavixDocumentTest, ContentsStartsWithTheDocumentRecord)
{
    CTavixDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    std::vector<BYTE> data = Contents(doc);

    std::vector<BYTE> expected;
    // 17 ints, 68 bytes. Offsets used by later tests: 0 is the file version, 4 the page count, 8
    // the current page index, 44 the show-margins flag. The one-byte text length therefore sits at
    // offset 68.
    for (int v : {110, 0, 0, 2000, 2000, 1500, 1500, 21000, 29700, 1000, 0, 1, 1, 1, 2000, 1, 0})
        PutInt(expected, v);
    expected.push_back(11);
    for (const char* p = "( %u / %u )"; *p; ++p)
        expected.push_back(BYTE(*p));
    PutInt(expected, 0); // reserved flag B
    // The expected font bytes come from CFontAttr's own Serialize, so this test pins the document
    // layout and not the font's.
    CFontAttr font;
    font.SetPointSize(10);
    CArchive fontAr;
    font.Serialize(fontAr);
    expected.insert(expected.end(), fontAr.GetBuffer().begin(), fontAr.GetBuffer().end());
    PutInt(expected, 100);                  // printer record: version
    expected.insert(expected.end(), 8, 0);  // orientation, paper size, length, width
    expected.insert(expected.end(), 64, 0); // device and form name
    // The stream ends with the item count, which later tests find as the last four bytes.
    PutInt(expected, 0);                    // no embedded items

    EXPECT_EQ(data, expected);
}

TEST_F(TavixDocumentTest, PrinterRecordLayoutAndNamesEndWithinTheirBytes)
{
    CPageSetupRec rec;
    rec.SetDeviceName("Laser");
    rec.SetOrientation(2);
    rec.SetPaperSize(9);
    rec.SetPaperLength(2970);
    rec.SetPaperWidth(2100);
    CArchive out;
    rec.Serialize(out);
    std::vector<BYTE> bytes = out.GetBuffer();
    // 4-byte version, four 2-byte fields, then two 32-byte names: 12 + 64 = 76 bytes.
    ASSERT_EQ(bytes.size(), size_t(CPageSetupRec::kRecordSize));
    std::vector<BYTE> head(bytes.begin(), bytes.begin() + 12);
    // 2970 is 0x0B9A and 2100 is 0x0834, stored low byte first.
    EXPECT_EQ(head, (std::vector<BYTE>{100, 0, 0, 0, 2, 0, 9, 0, 0x9A, 0x0B, 0x34, 0x08}));
    EXPECT_EQ(std::memcmp(&bytes[12], "Laser\0", 6), 0);

    // A device name filling all 32 bytes; a form name whose last character would be
    // cut by the terminator.
    std::memset(&bytes[12], 'D', 32);
    std::memset(&bytes[44], 'F', 30);
    // The load must yield the 30 letters only: the two-byte character that the terminator would
    // split is dropped whole rather than left half kept.
    bytes[44 + 30] = char(0x82);
    bytes[44 + 31] = char(0xA0);
    CArchive in(bytes);
    CPageSetupRec loaded;
    loaded.Serialize(in);
    // 32 bytes with no terminator load as 31 characters, because the last byte gives way to the
    // terminator.
    EXPECT_EQ(std::string(loaded.GetDeviceName()), std::string(31, 'D'));
    EXPECT_EQ(std::string(loaded.GetFormName()), std::string(30, 'F'));
    EXPECT_EQ(loaded.GetPaperLength(), 2970);
}

// --- Pages

TEST_F(TavixDocumentTest, AddGoToAndSwapPages)
{
    CTavixDocument doc;
    MakeDoc(doc, 0);
    // With no pages, every move fails.
    EXPECT_FALSE(doc.GoToNextPage());
    EXPECT_FALSE(doc.GoToPage(0));
    ASSERT_TRUE(doc.AddPage());
    // Adding a page marks the document modified.
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.AddPage());
    ASSERT_TRUE(doc.AddPage());
    EXPECT_EQ(doc.GetCurrentPageIndex(), 2);
    EXPECT_EQ(doc.GetCurrentPage(), doc.GetPage(2));
    EXPECT_EQ(doc.GetPage(3), nullptr);
    EXPECT_EQ(doc.GetPage(-1), nullptr);

    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.GoToNextPage());
    // Going to the page that is already current returns FALSE.
    EXPECT_FALSE(doc.GoToPage(2));
    EXPECT_FALSE(doc.GoToPage(3));
    EXPECT_TRUE(doc.GoToPrevPage());
    EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
    EXPECT_TRUE(doc.GoToPage(0));
    EXPECT_FALSE(doc.GoToPrevPage());
    EXPECT_FALSE(doc.IsModified());

    doc.SetTitle("bh1.tvp");
    ASSERT_TRUE(doc.GoToPage(1));
    // The title gets a page suffix holding the 1-based page number, so index 1 shows 2.
    EXPECT_EQ(doc.GetFrameTitle(), "bh1.tvp - [ ﾍﾟｰｼﾞ 2 ]");

    CTavixDocPage* first = doc.GetPage(0);
    CTavixDocPage* third = doc.GetPage(2);
    // An out-of-range swap fails; a swap of a page with itself succeeds; neither marks the
    // document modified.
    EXPECT_FALSE(doc.SwapPages(0, 3));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.SwapPages(1, 1));
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(doc.SwapPages(0, 2));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPage(0), third);
    EXPECT_EQ(doc.GetPage(2), first);
    // Swapping moves the page objects and also rewrites the index each page stores.
    EXPECT_EQ(third->GetIndex(), 0);
    EXPECT_EQ(first->GetIndex(), 2);

    // The current page follows its page when swapped.
    ASSERT_TRUE(doc.GoToPage(0));
    // The current page is third, at index 0; after the swap it is still third, now at index 1.
    ASSERT_TRUE(doc.SwapPages(0, 1));
    EXPECT_EQ(doc.GetCurrentPage(), third);
    EXPECT_EQ(doc.GetCurrentPageIndex(), 1);
}

TEST_F(TavixDocumentTest, DeletePageChoosesTheNextCurrentPage)
{
    struct Case {
        int current;
        int deleted;
        // Indexes the pages captured before deletion, so identity is checked rather than position.
        int expectedCurrent; // index into the original pages; -1: none
        int expectedIndex;
    } cases[] = {
        {2, 2, 1, 1}, // the last of three: the new last page
        {1, 1, 2, 1}, // the middle: the former third page at index 1
        {0, 0, 1, 0},
        {0, 3, 0, 0}, // invalid: ignored
        {0, -1, 0, 0},
    };
    // The last page deleted: the new last page becomes current. A middle page deleted: the page
    // that slides into its slot becomes current. An invalid index changes neither count, flag nor
    // current page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        CTavixDocument doc;
        MakeDoc(doc, 3);
        CTavixDocPage* pages[3] = {doc.GetPage(0), doc.GetPage(1), doc.GetPage(2)};
        if (c.current != 0) {
            ASSERT_TRUE(doc.GoToPage(c.current));
        }
        doc.SetModifiedFlag(FALSE);
        doc.DeletePage(c.deleted);
        bool valid = c.deleted >= 0 && c.deleted < 3;
        EXPECT_EQ(doc.GetPageCount(), valid ? 2 : 3);
        EXPECT_EQ(bool(doc.IsModified()), valid);
        EXPECT_EQ(doc.GetCurrentPage(), pages[c.expectedCurrent]);
        EXPECT_EQ(doc.GetCurrentPageIndex(), c.expectedIndex);
        // Remaining pages are renumbered 0, 1, ... with no gaps.
        for (int i = 0; i < doc.GetPageCount(); ++i)
            EXPECT_EQ(doc.GetPage(i)->GetIndex(), i);
    }

    CTavixDocument doc;
    MakeDoc(doc, 1);
    doc.SetTitle("a.tvp");
    doc.DeletePage(0);
    EXPECT_EQ(doc.GetPageCount(), 0);
    EXPECT_EQ(doc.GetCurrentPage(), nullptr);
    // With no pages left the current index reads 0 and the title loses its page suffix.
    EXPECT_EQ(doc.GetCurrentPageIndex(), 0);
    EXPECT_EQ(doc.GetFrameTitle(), "a.tvp");
}

TEST_F(TavixDocumentTest, SettersAndToggles)
{
    CTavixDocument doc;
    MakeDoc(doc, 0);
    doc.ToggleShowMargins();
    EXPECT_FALSE(doc.IsShowMargins());
    EXPECT_TRUE(doc.IsModified());
    doc.SetCadBasePath("out/a.dxf");
    // A null path is ignored, so the earlier base path stays and the unset graph path stays empty.
    doc.SetCadBasePath(nullptr);
    EXPECT_EQ(doc.GetCadBasePath(), "out/a.dxf");
    doc.SetCadGraphPath(nullptr);
    EXPECT_EQ(doc.GetCadGraphPath(), "");
}

// --- Save and load

TEST_F(TavixDocumentTest, SeveralPagesSaveAndLoadBackEqual)
{
    CTavixDocument doc;
    MakeDoc(doc, 3);
    doc.SetMargins({1000, 1100, 1200, 1300});
    doc.SetPaperSize({29700, 42000});
    doc.ToggleShowMargins();
    doc.SetPrintColor(0);
    doc.SetPrintPageNumber(FALSE);
    doc.SetPageNumberOffset(1500);
    doc.SetPageNumberPosition(2);
    doc.SetPageNumberFormat(1);
    doc.GetPageNumberFont().SetPointSize(14);
    doc.GetPageNumberFont().SetColor(RGB(200, 10, 20));
    doc.GetPrinterRecord().SetDeviceName("ﾌﾟﾘﾝﾀ 1");
    doc.GetPrinterRecord().SetPaperSize(8);
    for (int i = 0; i < 3; ++i) {
        doc.GetPage(i)->SetZoom(50 + 25 * i);
        doc.GetPage(i)->SetViewCenter({100 * i, 200 * i});
    }
    CPointArray points;
    points.Add({0, 0});
    points.Add({5000, 3000});
    doc.GetPage(1)->AddLineItem(points); // when the page can hold lines, they travel too
    ASSERT_TRUE(doc.GoToPage(1));

    std::string path = m_dir.File("several.tvp");
    // A successful save clears the modified flag and takes the file name as the title.
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str())) << doc.GetErrorText().c_str();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "several.tvp");

    CTavixDocument loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path.c_str())) << loaded.GetErrorText().c_str();
    EXPECT_EQ(loaded.GetError(), 0u);
    EXPECT_EQ(loaded.GetFileVersion(), 110);
    EXPECT_FALSE(loaded.IsModified());
    // A clean open leaves no path substitution list and no pending opening path.
    EXPECT_EQ(loaded.GetPathSubstList(), nullptr);
    EXPECT_STREQ(loaded.GetOpeningPathName(), "");
    // Both CAD paths are derived from the document path with its extension replaced by .dxf.
    EXPECT_EQ(loaded.GetCadBasePath(), (m_dir.File("several.dxf")).c_str());
    EXPECT_EQ(loaded.GetCadGraphPath(), (m_dir.File("several.dxf")).c_str());
    EXPECT_EQ(loaded.GetFrameTitle(), "several.tvp - [ ﾍﾟｰｼﾞ 2 ]");

    EXPECT_EQ(loaded.GetMargins(), (RECT{1000, 1100, 1200, 1300}));
    EXPECT_EQ(loaded.GetPageSetup().margins, (RECT{1000, 1100, 1200, 1300}));
    EXPECT_EQ(loaded.GetPaperSize(), (SIZE{29700, 42000}));
    EXPECT_FALSE(loaded.IsShowMargins());
    EXPECT_EQ(loaded.GetPrintColor(), 0);
    EXPECT_FALSE(loaded.IsPrintPageNumber());
    EXPECT_EQ(loaded.GetPageNumberOffset(), 1500);
    EXPECT_EQ(loaded.GetPageNumberPosition(), 2);
    EXPECT_EQ(loaded.GetPageNumberFormat(), 1);
    EXPECT_EQ(loaded.GetPageNumberFont().GetPointSize(), 14);
    EXPECT_EQ(loaded.GetPageNumberFont().GetColor(), RGB(200, 10, 20));
    // Compares the whole printer record, including a device name with non-ASCII bytes.
    EXPECT_TRUE(loaded.GetPrinterRecord() == doc.GetPrinterRecord());
    ASSERT_EQ(loaded.GetPageCount(), 3);
    EXPECT_EQ(loaded.GetCurrentPageIndex(), 1);
    EXPECT_EQ(loaded.GetCurrentPage(), loaded.GetPage(1));
    for (int i = 0; i < 3; ++i) {
        CTavixDocPage* page = loaded.GetPage(i);
        EXPECT_EQ(page->GetIndex(), i);
        EXPECT_EQ(page->GetDocument(), &loaded);
        EXPECT_EQ(page->GetZoom(), 50 + 25 * i);
        EXPECT_EQ(page->GetViewCenter(), (POINT{100 * i, 200 * i}));
        // Item counts are compared with the source pages, so the test holds whether or not
        // AddLineItem added an item.
        EXPECT_EQ(page->GetItemCount(), doc.GetPage(i)->GetItemCount());
    }

    // Saving what was loaded gives the same stream.
    EXPECT_EQ(Contents(loaded), Contents(doc));
}

TEST_F(TavixDocumentTest, VersionHundredHasNoReservedFlagB)
{
    CTavixDocument doc;
    MakeDoc(doc, 0);
    doc.SetPageNumberPosition(0);
    std::vector<BYTE> data = Contents(doc);
    // Version 100: drop flag B, which follows the 11-byte format text at offset 68.
    SetInt(data, 0, 100);
    // Length byte at 68, then 11 text bytes: 68 + 1 + 11 = 80.
    const size_t flagB = 68 + 1 + 11;
    // Checks that offset 80 really holds the zero flag before four bytes there are cut.
    ASSERT_EQ(GetInt(data, flagB), 0);
    data.erase(data.begin() + flagB, data.begin() + flagB + 4);

    CTavixDocument loaded;
    ASSERT_TRUE(loaded.LoadCompound(MakeFile(data))) << loaded.GetErrorText().c_str();
    // An older file loads as version 110, and storing it again writes 110.
    EXPECT_EQ(loaded.GetFileVersion(), 110);
    EXPECT_EQ(loaded.GetPageNumberPosition(), 0);
    EXPECT_EQ(loaded.GetPageNumberFont().GetPointSize(), 10);
    EXPECT_EQ(GetInt(Contents(loaded), 0), 110);
}

TEST_F(TavixDocumentTest, CurrentIndexOutsideThePagesBecomesZeroAndFlagsAreNormalised)
{
    CTavixDocument doc;
    MakeDoc(doc, 2);
    std::vector<BYTE> data = Contents(doc);
    // Index 7 is past the two pages, so loading falls back to page 0.
    SetInt(data, 8, 7);  // current page index
    // Any nonzero flag such as 5 loads as TRUE.
    SetInt(data, 44, 5); // show margins
    CTavixDocument loaded;
    ASSERT_TRUE(loaded.LoadCompound(MakeFile(data)));
    EXPECT_EQ(loaded.GetCurrentPageIndex(), 0);
    EXPECT_EQ(loaded.GetCurrentPage(), loaded.GetPage(0));
    EXPECT_EQ(loaded.IsShowMargins(), TRUE);
}

// --- Embedded objects

TEST_F(TavixDocumentTest, ItemRecordLayout)
{
    // An item may be built without a document.
    CTavixanCntrItem item(nullptr);
    item.SetStorageName("Embedding 1");
    item.SetExtent({3000, 2000});
    CArchive out;
    item.Serialize(out);
    std::vector<BYTE> expected;
    PutInt(expected, 1);
    expected.push_back(11);
    for (const char* p = "Embedding 1"; *p; ++p)
        expected.push_back(BYTE(*p));
    // After a leading 1 and the length-prefixed name come ten ints, of which the second and third
    // are the extent.
    for (int v : {1, 3000, 2000, 100, 0, 0, 0, 0, 0, 0})
        PutInt(expected, v);
    EXPECT_EQ(out.GetBuffer(), expected);

    RECT pos;
    item.OnGetItemPosition(pos);
    // The default position is 10,10 to 210,210 whatever the extent.
    EXPECT_EQ(pos, (RECT{10, 10, 210, 210}));

    CArchive in(expected);
    CTavixanCntrItem loaded(nullptr);
    loaded.Serialize(in);
    EXPECT_EQ(loaded.GetStorageName(), "Embedding 1");
    EXPECT_EQ(loaded.GetExtent(), (SIZE{3000, 2000}));
    // A loaded item's draw aspect is DVASPECT_CONTENT.
    EXPECT_EQ(loaded.GetDrawAspect(), DWORD(DVASPECT_CONTENT));
}

TEST_F(TavixDocumentTest, ItemDrawsAFramedCrossAndNothingForCad)
{
    CTavixanCntrItem item(nullptr);
    CRecordDC dc;
    RECT rect{10, 10, 210, 110};
    item.Draw(&dc, rect);
    // A rectangle and two diagonals; the lines stop at right - 1 and bottom - 1 (209, 109), so the
    // cross stays inside the frame.
    ASSERT_EQ(dc.Records().size(), 3u);
    EXPECT_EQ(dc.Records()[0].kind, CRecordDC::Kind::Rectangle);
    EXPECT_EQ(dc.Records()[0].rect, rect);
    EXPECT_EQ(dc.Records()[1].points, (std::vector<POINT>{{10, 10}, {209, 109}}));
    EXPECT_EQ(dc.Records()[2].points, (std::vector<POINT>{{10, 109}, {209, 10}}));
    EXPECT_EQ(dc.GetCurrentBrush().Log().lbStyle, UINT(BS_SOLID));

    CDrawContext context(&dc);
    dc.ClearRecords();
    item.Draw(&dc, rect, context);
    // A context with no CAD writer attached draws the same three records.
    EXPECT_EQ(dc.Records().size(), 3u); // not a CAD export: drawn

    CRecordCadWriter writer;
    context.AttachCadWriter(&writer);
    dc.ClearRecords();
    item.Draw(&dc, rect, context);
    // With a CAD writer attached the item draws nothing, to the DC or to the writer.
    EXPECT_TRUE(dc.Records().empty());
    EXPECT_TRUE(writer.Log().empty());
}

TEST_F(TavixDocumentTest, EmbeddedStoragesSurviveLoadAndSaveByteForByte)
{
    CTavixDocument doc;
    MakeDoc(doc, 1);
    CCompoundEntry first = EmbeddedStorage("Embedding 1", 1);
    CCompoundEntry second = EmbeddedStorage("Embedding 2", 2);
    ASSERT_NE(doc.AddEmbeddedItem(first), nullptr);
    ASSERT_NE(doc.AddEmbeddedItem(second), nullptr);
    // Only storage entries can become items; a stream gives null.
    EXPECT_EQ(doc.AddEmbeddedItem(Stream("NotStorage", {1})), nullptr);
    std::string path1 = m_dir.File("embedded.tvp");
    ASSERT_TRUE(doc.OnSaveDocument(path1.c_str())) << doc.GetErrorText().c_str();

    // A storage no item names (another program's) is kept as well.
    CCompoundFile withExtra;
    ASSERT_TRUE(withExtra.Open(path1.c_str()));
    CCompoundEntry orphan = EmbeddedStorage("ObjectPool", 3);
    // Added straight through CCompoundFile, so no item names this storage.
    withExtra.Root().children.push_back(orphan);
    ASSERT_TRUE(withExtra.Save(path1.c_str()));

    CTavixDocument loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path1.c_str())) << loaded.GetErrorText().c_str();
    ASSERT_EQ(loaded.GetItemCount(), 2);
    EXPECT_EQ(loaded.GetItem(0)->GetStorageName(), "Embedding 1");
    EXPECT_EQ(loaded.GetItem(1)->GetStorageName(), "Embedding 2");
    EXPECT_EQ(loaded.GetItem(0)->GetDocument(), &loaded);
    // The loaded document keeps all three storages, the unnamed one included.
    EXPECT_EQ(loaded.GetStorages().size(), 3u);

    std::string path2 = m_dir.File("embedded2.tvp");
    ASSERT_TRUE(loaded.OnSaveDocument(path2.c_str())) << loaded.GetErrorText().c_str();

    // Read back with a reader of its own.
    CCompoundFile reread;
    ASSERT_TRUE(reread.Open(path2.c_str()));
    // Exactly three sub-storages, so saving neither drops nor duplicates any.
    std::vector<const CCompoundEntry*> storages = reread.GetSubStorages();
    ASSERT_EQ(storages.size(), 3u);
    for (const CCompoundEntry* expected : {&first, &second, &orphan}) {
        const CCompoundEntry* found = reread.Root().Find(expected->name.c_str());
        ASSERT_NE(found, nullptr) << expected->name;
        EXPECT_TRUE(SameTree(*expected, *found)) << expected->name;
    }
    std::vector<BYTE> contents;
    ASSERT_TRUE(reread.ReadStream("Contents", contents));
    EXPECT_EQ(GetInt(contents, 0), 110);
}

TEST_F(TavixDocumentTest, ForeignItemPartLoadsWithoutItemsAndKeepsStorages)
{
    CTavixDocument doc;
    MakeDoc(doc, 1);
    std::vector<BYTE> data = Contents(doc);
    // The embedded part as the Windows program wrote it: count, then a class tag.
    SetInt(data, data.size() - 4, 1);
    for (BYTE b : {0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00})
        data.push_back(b);
    CCompoundEntry storage = EmbeddedStorage("Embedding 1", 4);
    CTavixDocument loaded;
    ASSERT_TRUE(loaded.LoadCompound(MakeFile(data, {storage}))) << loaded.GetErrorText().c_str();
    EXPECT_EQ(loaded.GetPageCount(), 1);
    EXPECT_EQ(loaded.GetItemCount(), 0);
    // The lowercase lookup succeeds, so FindStorage ignores case.
    ASSERT_NE(loaded.FindStorage("embedding 1"), nullptr);
    EXPECT_TRUE(SameTree(*loaded.FindStorage("Embedding 1"), storage));
}

// --- Damaged files

TEST_F(TavixDocumentTest, NonDocumentFilesFailWithAClearError)
{
    std::string text = m_dir.File("text.tvp");
    WriteBytes(text, {'h', 'e', 'l', 'l', 'o', '\r', '\n'});
    std::string noContents = m_dir.File("nocontents.tvp");
    {
        CCompoundFile file;
        file.SetStream("Other", {1, 2, 3});
        ASSERT_TRUE(file.Save(noContents.c_str()));
    }
    struct Case {
        std::string path;
        DWORD error;
    } cases[] = {
        {text, ERROR_FILE_INVALID},
        {noContents, ERROR_FILE_INVALID},
        {m_dir.File("missing.tvp"), ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CTavixDocument doc;
        MakeDoc(doc, 2);
        // A failed open also discards the two pages the document already had.
        EXPECT_FALSE(doc.OnOpenDocument(c.path.c_str()));
        EXPECT_EQ(doc.GetError(), c.error);
        EXPECT_FALSE(doc.GetErrorText().IsEmpty());
        EXPECT_EQ(doc.GetPageCount(), 0);
        // The opening path name is cleared after a failure.
        EXPECT_STREQ(doc.GetOpeningPathName(), "");
    }
}

TEST_F(TavixDocumentTest, CutOffContentsFailAtEveryByte)
{
    CTavixDocument doc;
    MakeDoc(doc, 2);
    CPointArray points;
    points.Add({0, 0});
    points.Add({100, 100});
    doc.GetPage(0)->AddLineItem(points);
    ASSERT_NE(doc.AddEmbeddedItem(EmbeddedStorage("Embedding 1", 5)), nullptr);
    std::vector<BYTE> data = Contents(doc);

    // Every strict prefix, from empty to one byte short, must be refused.
    for (size_t cut = 0; cut < data.size(); ++cut) {
        std::vector<BYTE> part(data.begin(), data.begin() + cut);
        CTavixDocument loaded;
        // Starting with one page shows that a failed load clears it and falls back to the defaults
        // checked below.
        MakeDoc(loaded, 1);
        ASSERT_FALSE(loaded.LoadCompound(MakeFile(part))) << "cut at " << cut;
        EXPECT_EQ(loaded.GetError(), ERROR_FILE_CORRUPT);
        EXPECT_EQ(loaded.GetPageCount(), 0);
        EXPECT_EQ(loaded.GetItemCount(), 0);
        EXPECT_EQ(loaded.GetCurrentPage(), nullptr);
        EXPECT_EQ(loaded.GetPathSubstList(), nullptr);
        EXPECT_EQ(loaded.GetFileVersion(), 110);
        EXPECT_EQ(loaded.GetMargins(), (RECT{2000, 2000, 1500, 1500}));
    }
    CTavixDocument whole;
    // The uncut stream loads, so every failure above comes from the cut.
    EXPECT_TRUE(whole.LoadCompound(MakeFile(data)));
}

TEST_F(TavixDocumentTest, DamagedCountsFail)
{
    CTavixDocument doc;
    MakeDoc(doc, 2);
    std::vector<BYTE> data = Contents(doc);
    struct Case {
        // With fromEnd and offset 4, the patch hits the item count at the end.
        size_t offset; // from the start, or from the end when fromEnd
        bool fromEnd;
        int32_t value;
    } cases[] = {
        {4, false, 3},           // one page more than stored
        {4, false, -1},
        {4, false, 0x7FFFFFFF},
        {4, true, 1},            // an item that is not there
        {4, true, -16},          // 0xFFFFFFF0 items
        {68, false, 0xFF},       // format text length runs past the end
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = data;
        size_t at = c.fromEnd ? bad.size() - c.offset : c.offset;
        // Writes 0xFF into the length byte at 68 and into the two bytes after it instead of a
        // whole int.
        if (c.offset == 68) {
            bad[68] = BYTE(c.value);
            bad[69] = 0xFF;
            bad[70] = 0xFF;
        } else {
            SetInt(bad, at, c.value);
        }
        CTavixDocument loaded;
        EXPECT_FALSE(loaded.LoadCompound(MakeFile(bad))) << at << " " << c.value;
        EXPECT_EQ(loaded.GetError(), ERROR_FILE_CORRUPT);
        EXPECT_EQ(loaded.GetPageCount(), 0);
    }
}

TEST_F(TavixDocumentTest, RandomDamageNeverCrashes)
{
    CTavixDocument doc;
    MakeDoc(doc, 3);
    ASSERT_NE(doc.AddEmbeddedItem(EmbeddedStorage("Embedding 1", 6)), nullptr);
    std::vector<BYTE> data = Contents(doc);
    CCompoundFile file;
    ASSERT_TRUE(doc.StoreCompound(file));
    std::vector<BYTE> fileBytes;
    ASSERT_TRUE(file.SaveMemory(fileBytes));

    std::mt19937 rng(20240);
    for (int round = 0; round < 400; ++round) {
        // Damaged archive bytes.
        std::vector<BYTE> bad = data;
        // Changes one to four random bytes.
        for (int k = 0, n = 1 + int(rng() % 4); k < n; ++k)
            bad[rng() % bad.size()] = BYTE(rng());
        CTavixDocument loaded;
        // A damaged stream may still load; only a refused one has to leave no pages.
        if (!loaded.LoadCompound(MakeFile(bad))) {
            EXPECT_EQ(loaded.GetPageCount(), 0);
        }

        // Damaged or cut-off compound file.
        std::vector<BYTE> badFile = fileBytes;
        // Odd rounds cut the file short; even rounds scramble eight bytes.
        if (round % 2)
            badFile.resize(rng() % badFile.size());
        else
            for (int k = 0; k < 8; ++k)
                badFile[rng() % badFile.size()] = BYTE(rng());
        CCompoundFile compound;
        // Only files the compound reader accepts reach LoadCompound; the round passes as long as
        // nothing crashes.
        if (compound.OpenMemory(badFile.data(), badFile.size())) {
            CTavixDocument fromFile;
            fromFile.LoadCompound(compound);
        }
    }
}

TEST_F(TavixDocumentTest, FailedSaveKeepsThePreviousFile)
{
    CTavixDocument doc;
    MakeDoc(doc, 1);
    std::string path = m_dir.File("keep.tvp");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    std::vector<BYTE> before = ReadBytes(path);

    // A storage whose name the format cannot hold makes the save fail before writing.
    CCompoundEntry bad = EmbeddedStorage("Embedding 1", 7);
    // A slash in a stream name is what makes this storage unsavable.
    bad.children.push_back(Stream("a/b", {1}));
    ASSERT_NE(doc.AddEmbeddedItem(bad), nullptr);
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_NE(doc.GetError(), 0u);
    EXPECT_FALSE(doc.GetErrorText().IsEmpty());
    // A failed save leaves the document modified and the earlier file byte for byte as it was.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadBytes(path), before);

    // A path in a directory that does not exist also fails with an error code.
    EXPECT_FALSE(doc.OnSaveDocument(m_dir.File("no/such/dir.tvp").c_str()));
    EXPECT_NE(doc.GetError(), 0u);
}

// The file the fuzzer found: 2,000 directory entries share one chain of 1 MiB. Copied
// once per entry, the 1.4 MB file took more than 2 GB to open; it is damaged.
TEST_F(TavixDocumentTest, SharedSectorChainsFailAsADamagedFile)
{
    CTavixDocument doc;
    EXPECT_FALSE(doc.OnOpenDocument(VRD_SOURCE_DIR "/fuzz/reproducers/tvp/tvp-shared-chain.tvp"));
    EXPECT_EQ(doc.GetError(), DWORD(ERROR_FILE_CORRUPT));
    EXPECT_EQ(doc.GetErrorText(), "ﾌｧｲﾙが壊れているか, 途中で切れています.");
    EXPECT_EQ(doc.GetPageCount(), 0);
    // After the failure no storages are kept either.
    EXPECT_TRUE(doc.GetStorages().empty());
}

// As on Windows, and as the data file's save does, a read-only document is not replaced.
TEST_F(TavixDocumentTest, SaveOverAReadOnlyFileIsRefusedAndKeepsIt)
{
    CTavixDocument doc;
    MakeDoc(doc, 1);
    const std::string path = m_dir.File("locked.tvp");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const std::vector<BYTE> before = ReadBytes(path);
    // Read-only for everyone, so the save below has to be refused.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // Adds a page, so the refused save would have written something different.
    ASSERT_TRUE(doc.AddPage());
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(doc.GetError(), DWORD(ERROR_OPEN_FAILED));
    EXPECT_EQ(doc.GetErrorText(), CString("ﾌｧｲﾙに書き込む権限がありません."));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadBytes(path), before);
    // The refused save leaves the file's permissions as they were.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    CTavixDocument reopened;
    // The kept file still opens with its single page.
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    EXPECT_EQ(reopened.GetPageCount(), 1);
}

} // namespace
