/*
 * Builds borehole-system table columns from an attribute file, puts them in their fixed order and
 * checks them. BuildTableFromAtr loads the file, reserves the columns and adds each one through
 * AddAtrColumn. AddAtrColumn fills category columns with the file's names and hands every other
 * kind to AddHorvColumn. ArrangeHorvColumns and CheckHorvColumns work only by column codes.
 */
#include "data/HorvColumns.h"

#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CHorvAtrFile.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "platform/errors.h"

#include <new>

int AddHorvColumn(CDataTable& table, CHorvAtrFile& atr, int column)
{
    int kind = 0;
    int code = 0;
    // Any failed lookup here makes the column's add fail with -1.
    if (!atr.GetColumnType(column, kind, code))
        return -1;
    const char* name = atr.GetColumnName(column);
    switch (kind) {
    case kColumnReal:
        // Real and non-negative columns take fixed codes and formats, whatever code the file
        // gives. Orientation and category columns take the file's code.
        return table.AddColumn(CRealColumn(name, CRealColumn::kCodeDepth, kHorvDepthFormat));
    case kColumnOrient:
        return table.AddColumn(COrientColumn(name, code));
    case kColumnPositive:
        return table.AddColumn(CPositiveColumn(name, CPositiveColumn::kCodeAperture, kHorvApertureFormat));
    case kColumnCategory:
        return table.AddColumn(CCategoryColumn(name, code));
    default:
        return -1;
    }
}

int AddAtrColumn(CDataTable& table, CHorvAtrFile& atr, int column)
{
    int kind = 0;
    int code = 0;
    // A failed lookup leaves kind 0, so the call goes on to AddHorvColumn, which repeats the
    // lookup and returns -1.
    atr.GetColumnType(column, kind, code);
    if (kind != kColumnCategory)
        return AddHorvColumn(table, atr, column);

    CCategoryColumn category(atr.GetColumnName(column), code);
    const int names = atr.GetNameCount(column);
    // The capacity is one more than the names, for the empty category 0 that goes in first.
    if (!category.SetCategoryCapacity(names + 1) ||
        category.AddCategoryEx("", CCategoryColumn::kAttrNone, -1) < 0)
        return -1;
    for (int i = 0; i < names; ++i) {
        const char* name = atr.GetName(column, i);
        // Only the Sort column numbers its categories, by name slot; the others get -1.
        const int number = code == CCategoryColumn::kCodeSort ? i : -1;
        if (category.AddCategoryEx(name ? name : "", CCategoryColumn::kAttrNone, number) < 0)
            return -1;
    }
    // Categories are one behind the name slots: category 0 is the empty one.
    if (code == CCategoryColumn::kCodeSort && atr.GetOpenCrackIndex() >= 0)
        category.SetCategoryAuxAttr(atr.GetOpenCrackIndex() + 1, CCategoryColumn::kAttrOpenCrack);
    if (code == CCategoryColumn::kCodeRemark && atr.GetGroutIndex() >= 0)
        category.SetCategoryAuxAttr(atr.GetGroutIndex() + 1, CCategoryColumn::kAttrGrout);
    return table.AddColumn(category);
}

BOOL BuildTableFromAtr(const char* path, CDataTable& table, DWORD& error)
{
    CHorvAtrFile* atr = new (std::nothrow) CHorvAtrFile;
    if (!atr) {
        error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    BOOL ok = FALSE;
    if (!atr->Load(path)) {
        error = atr->GetError();
    } else if (!table.SetColumnCapacity(atr->GetColumnCount())) {
        error = ERROR_NOT_ENOUGH_MEMORY;
    } else {
        // The language is set after loading and before any column name or category name is read.
        atr->SetLanguage(CHorvAtrFile::kLanguageJapanese);
        ok = TRUE;
        for (int i = 0; ok && i < atr->GetColumnCount(); ++i)
            ok = AddAtrColumn(table, *atr, i) >= 0;
        // Any column that fails to add is reported as 8.
        error = ok ? DWORD(0) : DWORD(ERROR_NOT_ENOUGH_MEMORY);
    }
    // The attribute reader is deleted on every path once it has been made.
    delete atr;
    return ok;
}

void ArrangeHorvColumns(CDataTable& table)
{
    struct Slot {
        int kind;
        int code;
    };
    static constexpr Slot kFixed[4] = {
        {kColumnReal, 100}, {kColumnOrient, 101}, {kColumnCategory, 104}, {kColumnPositive, 105}};
    // Each of the first four positions keeps its column when the code there already fits;
    // otherwise the column with the fixed kind and code is swapped in. Codes 101,100 at positions
    // 0 and 1 become 100,101 after one swap.
    for (int p = 0; p < 4 && p < table.GetColumnCount(); ++p) {
        if (table.GetColumn(p)->GetCode() == kFixed[p].code)
            continue;
        const int found = table.FindColumnIndex(kFixed[p].kind, kFixed[p].code);
        if (found >= 0)
            table.SwapColumns(p, found);
    }
    static constexpr int kLater[3] = {CCategoryColumn::kCodeForm, CCategoryColumn::kCodeCondition,
                                      CCategoryColumn::kCodeRemark};
    // A missing Form, Condition or Remark column leaves that position's column where it is.
    for (int p = 4; p < 7 && p < table.GetColumnCount(); ++p) {
        const int found = table.FindColumnIndex(kColumnCategory, kLater[p - 4]);
        if (found >= 0 && found != p)
            table.SwapColumns(p, found);
    }
    // Whatever stands beyond position 6 is deleted from the end.
    while (table.GetColumnCount() > 7)
        table.DeleteColumn(table.GetColumnCount() - 1);
}

BOOL CheckHorvColumns(const CDataTable& table)
{
    int depth = 0, orientation = 0, sort = 0, aperture = 0, others = 0;
    for (int i = 0; i < table.GetColumnCount(); ++i) {
        switch (table.GetColumn(i)->GetCode()) {
        case 100: ++depth; break;
        case 101: ++orientation; break;
        case 104: ++sort; break;
        case 105: ++aperture; break;
        case 106:
        case 107:
        case 108:
        case 111: ++others; break;
        default: break;
        }
    }
    // Codes 100,101,104,105,106,111 pass, since two columns are among the others; a second 100
    // fails.
    return depth == 1 && orientation == 1 && sort == 1 && aperture == 1 && others >= 1 && others <= 3;
}
