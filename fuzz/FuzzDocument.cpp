/*
 * Saves a document through a CCompoundFile into bytes, opens those bytes in a fresh document and
 * compares the two: pages, view settings, each stored item by class, identity and serialized
 * record, and each embedded storage as a tree; a second save must give the same bytes. Drawing
 * runs every item on every page twice, on a recording DC and with a recording CAD writer attached.
 * Items are compared by their serialized bytes.
 */
#include "FuzzDocument.h"

#include "FuzzSupport.h"
#include "depthgraphs/DepthGraphItemKinds.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CTavixDocItem.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "nets/NetItemKinds.h"
#include "platform/CArchive.h"
#include "platform/CCompoundFile.h"
#include "platform/CRecordDC.h"

#include <string>
#include <vector>

namespace {

// Items are compared by the bytes their own Serialize writes into a fresh archive.
std::vector<BYTE> RecordOf(CTavixDocItem& item)
{
    CArchive ar;
    item.Serialize(ar);
    return ar.GetBuffer();
}

// Both the store into the compound file and the write to memory must succeed; what names the
// document in the messages.
std::vector<BYTE> SavedBytes(CTavixDocument& doc, const char* what)
{
    CCompoundFile file;
    FUZZ_CHECK(doc.StoreCompound(file), std::string(what) + " does not save: " + doc.GetErrorText().c_str());
    std::vector<BYTE> bytes;
    FUZZ_CHECK(file.SaveMemory(bytes), std::string(what) + " cannot be written, error " + std::to_string(file.GetError()));
    return bytes;
}

// Children are matched by name through Find, so their order in the two trees may differ.
bool SameTree(const CCompoundEntry& a, const CCompoundEntry& b)
{
    if (a.name != b.name || a.storage != b.storage || a.data != b.data || a.classId != b.classId
        || a.children.size() != b.children.size())
        return false;
    for (const CCompoundEntry& child : a.children) {
        const CCompoundEntry* other = b.Find(child.name.c_str());
        if (!other || !SameTree(child, *other))
            return false;
    }
    return true;
}

} // namespace

void RegisterAllItemKinds()
{
    // A function-local static runs the registrations only on the first call, however often the
    // harnesses call this.
    static const bool registered = (RegisterNetItems(), RegisterDepthGraphItems(), true);
    (void)registered;
}

void CheckFailedOpen(CTavixDocument& doc)
{
    FUZZ_CHECK(doc.GetError() != 0, "failed without an error number");
    FUZZ_CHECK(!doc.GetErrorText().IsEmpty(), "failed without a text");
    FUZZ_CHECK(doc.GetPageCount() == 0 && doc.GetCurrentPage() == nullptr, "pages left after a failed open");
    FUZZ_CHECK(doc.GetItemCount() == 0 && doc.GetStorages().empty(), "objects left after a failed open");
}

void CheckDocumentRoundTrip(CTavixDocument& loaded)
{
    const std::vector<BYTE> saved = SavedBytes(loaded, "an opened document");
    CCompoundFile file;
    FUZZ_CHECK(file.OpenMemory(saved.data(), saved.size()),
               "the saved document is no compound file, error " + std::to_string(file.GetError()));
    CTavixDocument again;
    FUZZ_CHECK(again.LoadCompound(file), std::string("the saved document does not open: ") + again.GetErrorText().c_str());

    FUZZ_CHECK(again.GetPageCount() == loaded.GetPageCount(), "page count changed");
    FUZZ_CHECK(again.GetCurrentPageIndex() == loaded.GetCurrentPageIndex(), "current page changed");
    for (int p = 0; p < loaded.GetPageCount(); ++p) {
        CTavixDocPage& before = *loaded.GetPage(p);
        CTavixDocPage& after = *again.GetPage(p);
        const std::string page = "page " + std::to_string(p);
        // Items for which IsStoredItem is false are not saved, so the reopened page holds only as
        // many items as CountStoredItems gives.
        FUZZ_CHECK(after.GetItemCount() == before.CountStoredItems(), page + ": item count changed");
        FUZZ_CHECK(after.GetZoom() == before.GetZoom() && after.GetViewCenter() == before.GetViewCenter(),
                   page + ": view changed");
        // i walks every item before the save, and j only the stored ones after it, so each stored
        // item pairs with the next item of the reopened page.
        for (int i = 0, j = 0; i < before.GetItemCount(); ++i) {
            CTavixDocItem& a = *before.GetItem(i);
            if (!CTavixDocPage::IsStoredItem(&a))
                continue;
            CTavixDocItem& b = *after.GetItem(j++);
            const std::string item = page + " item " + std::to_string(i) + " (" + a.GetClassName() + ")";
            FUZZ_CHECK(std::string(a.GetClassName()) == b.GetClassName(), item + " came back as " + b.GetClassName());
            FUZZ_CHECK(a.GetCategory() == b.GetCategory() && a.GetTypeCode() == b.GetTypeCode(), item + ": identity changed");
            FUZZ_CHECK(RecordOf(a) == RecordOf(b), item + ": record changed");
        }
    }
    FUZZ_CHECK(again.GetItemCount() == loaded.GetItemCount(), "embedded item count changed");
    FUZZ_CHECK(again.GetStorages().size() == loaded.GetStorages().size(), "embedded storage count changed");
    for (size_t s = 0; s < loaded.GetStorages().size(); ++s)
        FUZZ_CHECK(SameTree(loaded.GetStorages()[s], again.GetStorages()[s]), "embedded storage changed");
    // The reopened document must save to exactly the bytes it was opened from.
    FUZZ_CHECK(SavedBytes(again, "the reopened document") == saved, "saved again, the bytes differ");
}

void DrawEveryItem(CTavixDocument& doc)
{
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        CTavixDocPage& page = *doc.GetPage(p);
        // Each page gets a fresh recording DC and a screen context at 100 percent zoom.
        CRecordDC dc;
        CDrawContext screen;
        screen.InitFromDC(&dc);
        screen.SetZoomPercent(100);
        for (int i = 0; i < page.GetItemCount(); ++i) {
            page.GetItem(i)->Draw(&dc, screen);
            // Clearing after each item keeps the records from piling up over the page.
            dc.ClearRecords();
        }
        CRecordCadWriter writer;
        // The CAD pass copies the screen context and attaches the writer, reusing the same DC; the
        // writer's log is cleared after each item as the DC's records are.
        CDrawContext cad(screen);
        cad.AttachCadWriter(&writer);
        for (int i = 0; i < page.GetItemCount(); ++i) {
            page.GetItem(i)->Draw(&dc, cad);
            dc.ClearRecords();
            writer.ClearLog();
        }
    }
}
