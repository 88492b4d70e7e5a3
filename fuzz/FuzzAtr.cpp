// An attribute file (.atr) of the borehole system: read by its reader, every name asked
// for, then used as the template of a new data set and saved.
#include "FuzzSupport.h"
#include "FuzzTable.h"
#include "data/CDataTable.h"
#include "data/CHorvAtrFile.h"
#include "data/CTemplateList.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScope scope;
    const std::string path = scope.Write("attr.atr", data, size);
    CHorvAtrFile atr;
    // A failed load must give an error number and leave the version at zero.
    if (!atr.Load(path.c_str())) {
        FUZZ_CHECK(atr.GetError() != 0, "failed without an error number");
        FUZZ_CHECK(atr.GetVersion() == 0, "a failed read keeps a version");
        return 0;
    }
    // Only versions 1 and 2 may come out of a load that succeeds.
    FUZZ_CHECK(atr.GetVersion() == 1 || atr.GetVersion() == 2, "version " + std::to_string(atr.GetVersion()));
    for (int column = 0; column < atr.GetColumnCount(); ++column) {
        const int count = atr.GetNameCount(column);
        // Each column's name count lies within the slots, and no name is longer than a slot.
        FUZZ_CHECK(count >= 0 && count <= CHorvAtrFile::kSlotCount, "name count " + std::to_string(count));
        for (int slot = 0; slot < count; ++slot) {
            const char* name = atr.GetName(column, slot);
            FUZZ_CHECK(name && std::strlen(name) <= size_t(CHorvAtrFile::kSlotSize), "a name beyond its slot");
        }
        FUZZ_CHECK(atr.GetColumnName(column) != nullptr, "a column without a name");
    }
    // Both indices may be -1 or a slot number, and nothing else.
    const int crack = atr.GetOpenCrackIndex(), grout = atr.GetGroutIndex();
    FUZZ_CHECK(crack >= -1 && crack < CHorvAtrFile::kSlotCount && grout >= -1 && grout < CHorvAtrFile::kSlotCount,
               "an index outside the slots");

    // The same file then serves as the template of a new table through the shell's template list;
    // any load that succeeded must give a table, which then goes through the table round trip.
    CTemplateList& list = scope.Shell().GetTemplateList();
    std::unique_ptr<CDataTable> table(list.CreateTableFromTemplate(nullptr, path.c_str()));
    FUZZ_CHECK(table != nullptr, "the .atr reads, but makes no new table, error " + std::to_string(list.GetError()));
    CheckTableRoundTrip(*table, "the table of the .atr");
    return 0;
}
