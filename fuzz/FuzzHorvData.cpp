// A data file of the borehole system without columns of its own, read as .vrx, as .csv
// and as .hvt, each time with the sample attribute file chosen when the program asks for
// one.
#include "FuzzSupport.h"
#include "FuzzTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* name : {"data.vrx", "data.csv", "data.hvt"}) {
        FuzzScope scope;
        const std::string attr = scope.CopyFromSource("tests/fixtures/horv/sample_v2.atr", "attr.atr");
        scope.Ui().QueueFile(attr.c_str());
        OpenDataFileAndCheck(scope.Write(name, data, size), std::string("the ") + name);
    }
    return 0;
}
