// A whole .tvp file, opened as File Open opens it. The sample data file sits beside it, so
// that the data links of the seed documents find their data (in the document's folder,
// where a load looks when the recorded path is gone).
#include "FuzzDocument.h"
#include "FuzzSupport.h"
#include "document/CTavixDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterAllItemKinds();
    FuzzScope scope;
    scope.CopyFromSource("samples/bh-small.tvq", "bh1.tvq");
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
