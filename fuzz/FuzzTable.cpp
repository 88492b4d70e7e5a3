/*
 * Checks that a table the program read survives a .tvq save and read, and that the data document's
 * File Open keeps its error contract. The round trip saves, reads back, compares column and record
 * counts, saves again and compares the two saved files byte for byte.
 */
#include "FuzzTable.h"

#include "FuzzSupport.h"
#include "data/CDataSetList.h"
#include "data/CDataTable.h"
#include "data/CTvqFile.h"

#include <memory>

void CheckTableRoundTrip(const CDataTable& table, const std::string& what)
{
    const std::string first = FuzzScope::Path("saved1.tvq");
    const std::string second = FuzzScope::Path("saved2.tvq");
    CTvqFile tvq;
    DWORD error = 0;
    // error is only filled by Save and is shown in the message.
    FUZZ_CHECK(tvq.Save(first.c_str(), &table, &error), what + " does not save as .tvq, error " + std::to_string(error));
    // Read hands back a table this function owns; null means failure, with the reason in GetError.
    std::unique_ptr<CDataTable> back(tvq.Read(first.c_str()));
    FUZZ_CHECK(back != nullptr, what + " saved as .tvq does not read back, error " + std::to_string(tvq.GetError()));
    FUZZ_CHECK(back->GetColumnCount() == table.GetColumnCount(),
               what + ": " + std::to_string(table.GetColumnCount()) + " columns saved, "
                   + std::to_string(back->GetColumnCount()) + " read back");
    FUZZ_CHECK(back->GetRecordCount() == table.GetRecordCount(),
               what + ": " + std::to_string(table.GetRecordCount()) + " records saved, "
                   + std::to_string(back->GetRecordCount()) + " read back");
    FUZZ_CHECK(tvq.Save(second.c_str(), back.get(), &error), what + " read back does not save, error " + std::to_string(error));
    // Comparing save with save, not input with save, lets the first save normalize the input while
    // still catching anything lost or changed by a read.
    FUZZ_CHECK(FuzzScope::Read(first) == FuzzScope::Read(second), what + ": saved again, the .tvq differs");
}

bool OpenDataFileAndCheck(const std::string& path, const std::string& what)
{
    CDataSetList& list = GetShellServices().GetDataSetList();
    DWORD error = 0;
    // A negative index means the open failed, and then error must be set.
    const int index = list.OpenFile(nullptr, path.c_str(), &error);
    if (index < 0) {
        FUZZ_CHECK(error != 0, what + " failed without an error number");
        return false;
    }
    // The table stays in the list and is not freed here.
    const CDataTable* table = list.GetTable(index);
    FUZZ_CHECK(table != nullptr, what + " registered without a table");
    CheckTableRoundTrip(*table, what);
    return true;
}
