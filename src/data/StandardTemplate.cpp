/*
 * Builds the standard column template and installs it into an empty template list.
 * CreateStandardTemplateTable assembles a CDataTable one column at a time, using the Categories
 * helper for the three category columns, and returns nullptr if any column add or allocation
 * fails. InstallStandardTemplate writes that table to the template folder only when no file of the
 * standard name exists yet. It then registers the file as a list entry and makes that entry the
 * default.
 */
#include "data/StandardTemplate.h"

#include "data/CCategoryColumn.h"
#include "data/CDataSetEntry.h"
#include "data/CDataTable.h"
#include "data/CFieldDefineBlock.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTemplateList.h"
#include "data/CTextColumn.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"

#include <filesystem>
#include <memory>
#include <new>

namespace {

// One category name with its attribute; the order of the list passed to Categories decides its
// number.
struct Category {
    const char* name;
    int attribute; // 1 open, 2 grout-filled
};

// A category column whose code 0 is the empty entry and whose names count from 1.
CCategoryColumn Categories(const char* name, int code, std::initializer_list<Category> categories)
{
    CCategoryColumn column(name, code);
    // Code 0 is taken by an empty name before any listed category, so the listed ones are numbered
    // from 1: for {A, B, C}, A is 1, B is 2 and C is 3.
    column.AddCategory("");
    int number = 1;
    for (const Category& c : categories)
        column.AddCategoryEx(c.name, c.attribute, number++);
    return column;
}

} // namespace

CDataTable* CreateStandardTemplateTable()
{
    // The nothrow new turns a failed allocation into nullptr instead of an exception, and the
    // unique_ptr frees the table on every early return.
    std::unique_ptr<CDataTable> table(new (std::nothrow) CDataTable);
    if (!table)
        return nullptr;
    // A bad_alloc thrown while the columns are built is reported like the failed new, as nullptr.
    try {
        table->SetTitle(kStandardTemplateTitle);
        // Each AddColumn must return a non-negative index. Once one fails, ok stays false and the
        // && short-circuit skips the remaining adds, so a partly built table is discarded.
        bool ok = table->AddColumn(CRealColumn("深度", 100, NumberFormatPair{3, 2})) >= 0;
        ok = ok && table->AddColumn(COrientColumn("走向傾斜", 101)) >= 0;
        ok = ok && table->AddColumn(CPositiveColumn("開口幅", 105, NumberFormatPair{1, 1})) >= 0;
        ok = ok && table->AddColumn(Categories("種別", 104, {{"節理", 0}, {"亀裂", 0}, {"断層", 0}, {"層理", 0}})) >= 0;
        ok = ok && table->AddColumn(Categories("形状", 106, {{"平面", 0}, {"波状", 0}, {"不規則", 0}})) >= 0;
        // The state says which discontinuities are open and which are filled.
        ok = ok && table->AddColumn(Categories("状態", 107, {{"密着", 0}, {"開口", 1}, {"充填", 2}})) >= 0;
        ok = ok && table->AddColumn(CTextColumn("備考", 5)) >= 0;
        return ok ? table.release() : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL InstallStandardTemplate(CTemplateList& list)
{
    // A list that already has entries is treated as having a template, so nothing is written or
    // registered and TRUE is returned.
    if (list.GetCount() > 0)
        return TRUE;
    const CString path = list.MakeTemplatePath(kStandardTemplateFile);
    if (!DoesFileExist(path)) {
        std::error_code error;
        // The error_code overload does not throw. A folder that could not be made shows up later
        // as a failed Open.
        std::filesystem::create_directories(ToNativePath(list.GetTemplateFolder()), error);
        std::unique_ptr<CDataTable> table(CreateStandardTemplateTable());
        if (!table)
            return FALSE;
        // The created table has no ids, so they are assigned here, before writing, so that the
        // file carries them.
        list.AssignNewIds(*table);
        CSafeFileWriter writer;
        if (!writer.Open(path))
            return FALSE;
        // Commit is reached only after a complete Write. If either the write or the commit fails,
        // Abandon drops the output.
        if (!CFieldDefineBlock().Write(writer.File(), *table, nullptr) || !writer.Commit()) {
            writer.Abandon();
            return FALSE;
        }
    }
    // Reached both for a file just written and for one that was already there; in both cases the
    // entry is read from the file on disk.
    CDataSetEntry entry;
    if (!entry.info.SetFromFile(path))
        return FALSE;
    list.FillTitle(entry);
    const int index = list.Add(entry);
    // Add reports failure with a negative index, and only a valid index becomes the default.
    if (index < 0)
        return FALSE;
    list.SetDefaultIndex(index);
    return TRUE;
}
