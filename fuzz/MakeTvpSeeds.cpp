// Writes the seed documents of the .tvp harnesses (no .tvp is kept among the samples):
//   fuzz_make_tvp_seeds <folder>
// makes <folder>/tvp/*.tvp and <folder>/tvp_contents/*.bin (their "Contents" streams).
// The diagrams are linked to the sample data file, copied beside the documents as bh1.tvq;
// the harnesses put that file beside the document they open, where a load finds it.
#include "FuzzDocument.h"
#include "data/CDataSetList.h"
#include "data/ShellServices.h"
#include "document/CDocItemText.h"
#include "document/CPointArray.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/CCompoundFile.h"
#include "platform/CScriptedUi.h"
#include "support/EveryKindPage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Shell services whose data-set list is a member, so main can open the sample data into the same
// list that GetShellServices hands to the document code.
class SeedShell : public CDefaultShellServices {
public:
    SeedShell() : CDefaultShellServices(7000) {}
    CDataSetList& GetDataSetList() override { return list; }
    CDataSetList list;
};

// Writes the whole compound file as <name>.tvp and its Contents stream alone as <name>.bin for the
// contents harness. Nothing is written when storing, building the image or reading the stream back
// fails.
bool Save(CTavixDocument& doc, const fs::path& folder, const char* name)
{
    CCompoundFile file;
    std::vector<BYTE> image, contents;
    if (!doc.StoreCompound(file) || !file.SaveMemory(image) || !file.ReadStream(CTavixDocument::kContentsStream, contents))
        return false;
    std::ofstream(folder / "tvp" / (std::string(name) + ".tvp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    std::ofstream(folder / "tvp_contents" / (std::string(name) + ".bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(contents.data()), std::streamsize(contents.size()));
    return true;
}

// The points become one line item, in the order given.
void AddLine(CTavixDocPage& page, std::initializer_list<POINT> points)
{
    CPointArray array;
    for (POINT p : points)
        array.Add(p);
    page.AddLineItem(array);
}

void AddText(CTavixDocPage& page, const char* text, RECT rect)
{
    auto* item = new CDocItemText;
    page.BindNewItem(item, 0);
    item->SetText(text);
    item->SetRect(rect);
    item->GetFont().SetPointSize(14);
    page.AddItem(item);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // Made absolute so the data file opened below has a full path, independent of the working
    // directory.
    const fs::path folder = fs::absolute(argv[1]);
    fs::create_directories(folder / "tvp");
    fs::create_directories(folder / "tvp_contents");
    const fs::path data = folder / "bh1.tvq";
    // Overwriting lets a rerun into the same folder succeed.
    fs::copy_file(VRD_SOURCE_DIR "/samples/bh-small.tvq", data, fs::copy_options::overwrite_existing);

    RegisterAllItemKinds();
    SeedShell shell;
    // Installed before any file is opened or document made, so all of them see this shell.
    SetShellServices(&shell);
    CScriptedUi ui;
    DWORD error = 0;
    const int index = shell.list.OpenFile(nullptr, data.c_str(), &error);
    if (index < 0) {
        std::fprintf(stderr, "cannot open %s: %u\n", data.c_str(), error);
        return 1;
    }
    // The opened sample table becomes current, which is what the diagrams made below are linked
    // to.
    shell.list.SetCurrentTable(shell.list.GetTable(index));

    // Because of ok && ..., once one seed fails the later Save calls are skipped, though their
    // documents are still built.
    bool ok = true;
    {
        CTavixDocument doc;
        doc.OnNewDocument();
        doc.AddPage();
        ok = ok && Save(doc, folder, "empty");
    }
    {
        CTavixDocument doc;
        doc.OnNewDocument();
        doc.AddPage();
        doc.AddPage();
        // Page 0 gets a three-point line and a two-line text box, page 1 a single segment.
        AddLine(*doc.GetPage(0), {POINT{1000, 2000}, POINT{4000, 2500}, POINT{3000, 6000}});
        // Full-width kanji, half-width katakana and a CRLF break in one text.
        AddText(*doc.GetPage(0), "表題 ﾃｷｽﾄ\r\n二行目", RECT{500, 500, 9500, 1700});
        AddLine(*doc.GetPage(1), {POINT{0, 0}, POINT{15000, 100}});
        ok = ok && Save(doc, folder, "drawing");
    }
    {
        CTavixDocument doc;
        doc.OnNewDocument();
        doc.AddPage();
        CTavixDocPage& page = *doc.GetPage(0);
        page.CreateItemAt(CTavixDocItem::kTypePaiDiagram, 0, POINT{9000, 11000}, SIZE{7000, 7000});
        page.CreateItemAt(CTavixDocItem::kTypeGcDiagram, 0, POINT{10000, 20000}, SIZE{0, 0});
        AddText(page, "孔1", RECT{500, 500, 5000, 1500});
        // Three items means both diagrams and the text were placed; one with size 7000 by 7000,
        // one with zero size.
        ok = ok && page.GetItemCount() == 3 && Save(doc, folder, "diagrams");
    }
    // Every item kind is placed twice, the second time with turned set; failedKind names the kind
    // that could not be placed.
    for (bool turned : {false, true}) {
        CTavixDocument doc;
        doc.OnNewDocument();
        doc.AddPage();
        int failedKind = 0;
        if (!AddEveryKind(*doc.GetPage(0), turned, &failedKind)) {
            std::fprintf(stderr, "item kind %d could not be placed\n", failedKind);
            ok = false;
        }
        ok = ok && Save(doc, folder, turned ? "every-kind-turned" : "every-kind");
    }
    {
        CTavixDocument doc;
        doc.OnNewDocument();
        doc.AddPage();
        // A storage entry holding one 8-byte stream named CONTENTS, added as an embedded item.
        CCompoundEntry storage;
        storage.name = "Embedding 1";
        storage.storage = true;
        CCompoundEntry stream;
        stream.name = "CONTENTS";
        stream.data = {1, 2, 3, 4, 5, 6, 7, 8};
        storage.children.push_back(stream);
        ok = ok && doc.AddEmbeddedItem(storage) != nullptr && Save(doc, folder, "embedded");
    }
    // Services are cleared before shell is destroyed at the end of main.
    SetShellServices(nullptr);
    // The copied data file is removed, leaving only the seed files.
    fs::remove(data);
    // Exit 1 when any seed failed; seeds already written stay in the folder.
    if (!ok) {
        std::fprintf(stderr, "a seed could not be made\n");
        return 1;
    }
    return 0;
}
