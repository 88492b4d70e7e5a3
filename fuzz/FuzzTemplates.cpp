// A template file in both of its text forms: the field-definition block of a .tvm and the
// "@BEGIN_TEMPLATE@" block of a .tpl (the .atr form has its own harness). Each is read as
// the template list reads it and as a new data set is made from it; a .tvm template is
// saved by the template editor's save, read back and saved again.
#include "FuzzSupport.h"
#include "FuzzTable.h"
#include "data/CDataSetEntry.h"
#include "data/CDataTable.h"
#include "data/CTemplateList.h"

#include <memory>

namespace {

// Saves the table as the template of a registered .tvm file; the file's bytes.
std::vector<BYTE> SaveAsTemplate(CTemplateList& list, const CDataTable& table, const char* name)
{
    const std::string path = FuzzScope::Write(name, "", 0);
    CDataSetEntry entry;
    FUZZ_CHECK(entry.info.SetFromFile(path.c_str()), "cannot register " + path);
    const int index = list.Add(entry);
    FUZZ_CHECK(index >= 0, "cannot register " + path);
    CDataTable copy(table);
    FUZZ_CHECK(list.SaveTemplateFile(index, &copy), std::string("the template does not save as ") + name + ", error "
                                                        + std::to_string(list.GetError()));
    return FuzzScope::Read(path);
}

void CheckTemplateRoundTrip(CTemplateList& list, const CDataTable& table, const std::string& what)
{
    const std::vector<BYTE> first = SaveAsTemplate(list, table, "saved1.tvm");
    CDataTable back;
    FUZZ_CHECK(list.ReadTemplateFile(FuzzScope::Path("saved1.tvm").c_str(), back),
               what + " saved as .tvm does not read back, error " + std::to_string(list.GetError()));
    FUZZ_CHECK(back.GetColumnCount() == table.GetColumnCount(), what + ": the .tvm read back has other columns");
    FUZZ_CHECK(SaveAsTemplate(list, back, "saved2.tvm") == first, what + ": saved again, the .tvm differs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* name : {"form.tvm", "form.tpl"}) {
        FuzzScope scope;
        scope.Ui().SetUnscriptedPressesOK(true);
        const std::string path = scope.Write(name, data, size);
        const std::string what = std::string("the ") + name;
        CTemplateList& list = scope.Shell().GetTemplateList();
        CDataTable table;
        if (!list.ReadTemplateFile(path.c_str(), table)) {
            FUZZ_CHECK(list.GetError() != 0, what + " failed without an error number");
            continue;
        }
        CheckTableRoundTrip(table, what);
        CheckTemplateRoundTrip(list, table, what);
        std::unique_ptr<CDataTable> fresh(list.CreateTableFromTemplate(nullptr, path.c_str()));
        FUZZ_CHECK(fresh != nullptr, what + " reads, but makes no new table, error " + std::to_string(list.GetError()));
        FUZZ_CHECK(fresh->GetColumnCount() == table.GetColumnCount(), what + ": the new table has other columns");
        CheckTableRoundTrip(*fresh, what + " as a new table");
    }
    return 0;
}
