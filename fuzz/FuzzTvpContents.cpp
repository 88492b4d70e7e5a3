// The "Contents" stream of a .tvp: the document archive alone, in a compound file of its
// own, so that the fuzzer spends its time in the records rather than in the container.
// As for the whole file, the sample data file sits beside the document.
#include "FuzzDocument.h"
#include "FuzzSupport.h"
#include "document/CTavixDocument.h"
#include "platform/CCompoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterAllItemKinds();
    FuzzScope scope;
    scope.CopyFromSource("samples/bh-small.tvq", "bh1.tvq");
    CCompoundFile file;
    file.SetStream(CTavixDocument::kContentsStream, std::vector<BYTE>(data, data + size));
    std::vector<BYTE> image;
    FUZZ_CHECK(file.SaveMemory(image), "a compound file with one stream cannot be written");
    // Opened from a file, so that the data links look in the document's folder.
    const std::string path = scope.Write("doc.tvp", image.data(), image.size());
    CTavixDocument doc;
    if (!doc.OnOpenDocument(path.c_str())) {
        CheckFailedOpen(doc);
        return 0;
    }
    CheckDocumentRoundTrip(doc);
    DrawEveryItem(doc);
    return 0;
}
