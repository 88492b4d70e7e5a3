// A .tvq data file, opened as the data document opens it.
#include "FuzzSupport.h"
#include "FuzzTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope scope;
    OpenDataFileAndCheck(scope.Write("data.tvq", data, size), "the .tvq");
    return 0;
}
