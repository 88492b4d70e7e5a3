// A .hvi file of the borehole system, opened as the data document opens it (the read
// options dialog accepted as it comes: recorded depths, display names), then imported
// with the other read options.
#include "FuzzSupport.h"
#include "FuzzTable.h"
#include "data/CDataTable.h"
#include "data/CHorvTextImport.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope scope;
    scope.Ui().SetUnscriptedPressesOK(true);
    const std::string path = scope.Write("data.hvi", data, size);
    if (!OpenDataFileAndCheck(path, "the .hvi"))
        return 0;
    // Corrected depths and short names: the other columns the file can give (a file may
    // be sound with one choice and not with the other, as when its short names are empty).
    CHorvTextImport import;
    std::unique_ptr<CDataTable> table(import.Import(path.c_str(), 0, 0));
    if (!table) {
        FUZZ_CHECK(import.GetError() != 0, "the .hvi with other options failed without an error number");
        return 0;
    }
    CheckTableRoundTrip(*table, "the .hvi with other options");
    return 0;
}
