// A whole .tvp file, opened as File Open opens it. The sample data files sit beside it, so
// that the data links of the seed documents and reproducers find their data (in the
// document's folder, where a load looks when the recorded path is gone): the small one as
// bh1.tvq, the large one under its own name.
#include "FuzzDocument.h"
#include "FuzzSupport.h"
#include "document/CTavixDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterAllItemKinds();
    FuzzScope scope;
    scope.CopyFromSource("samples/bh-small.tvq", "bh1.tvq");
    scope.CopyFromSource("samples/bh-large.tvq", "bh-large.tvq");
    const std::string path = scope.Write("doc.tvp", data, size);
    CTavixDocument doc;
    if (!doc.OnOpenDocument(path.c_str())) {
        CheckFailedOpen(doc);
        return 0;
    }
    CheckDocumentRoundTrip(doc);
    DrawEveryItem(doc);
    return 0;
}
