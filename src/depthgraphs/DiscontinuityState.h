// Open and grout-filled discontinuities, as every depth graph tells them apart. A record
// is grout-filled when its code in the first category column (in column order) that has
// a category with auxiliary attribute 2 ("ｸﾞﾗｳﾄ充填") is the index of the first such
// category; without such a column no record is. A record is open likewise with
// auxiliary attribute 1; without such a column, when its aperture is above 0.
#pragma once

#include "platform/types.h"

class CCategoryColumn;
class CDataTable;

// The category column and its category index (-1 when there is none) of a rule.
struct CategoryRule {
    const CCategoryColumn* column = nullptr;
    int category = -1;

    bool Found() const { return column != nullptr; }
    // The record's code is the rule's category; FALSE without a column.
    BOOL Matches(int record) const;
};

CategoryRule FindGroutRule(const CDataTable* table);
CategoryRule FindOpenRule(const CDataTable* table);
// The rule's verdict, or (without a rule column) an aperture above 0.
BOOL IsOpenRecord(const CategoryRule& open, int record, double aperture);
