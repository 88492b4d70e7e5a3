/*
 * Looks up, per table, the category rule for one auxiliary attribute and applies it to records;
 * the grout and open lookups share one search, and the open test falls back on the aperture only
 * when no rule column exists.
 */
#include "depthgraphs/DiscontinuityState.h"

#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"

namespace {

CategoryRule FindRule(const CDataTable* table, int attribute)
{
    CategoryRule rule;
    if (!table)
        return rule;
    for (int c = 0; c < table->GetColumnCount(); ++c) {
        const auto* column = dynamic_cast<const CCategoryColumn*>(table->GetColumn(c));
        if (!column)
            continue;
        for (int k = 0; k < column->GetCategoryCount(); ++k) {
            if (column->GetCategoryAuxAttr(k) == attribute) {
                rule.column = column;
                rule.category = k;
                return rule;
            }
        }
    }
    return rule;
}

} // namespace

BOOL CategoryRule::Matches(int record) const
{
    // A null column gives FALSE without reading a code, since && stops before GetRecordCode is
    // called.
    return column && column->GetRecordCode(record) == category ? TRUE : FALSE;
}

CategoryRule FindGroutRule(const CDataTable* table)
{
    return FindRule(table, CCategoryColumn::kAttrGrout);
}

CategoryRule FindOpenRule(const CDataTable* table)
{
    return FindRule(table, CCategoryColumn::kAttrOpenCrack);
}

BOOL IsOpenRecord(const CategoryRule& open, int record, double aperture)
{
    // A found rule decides alone, even for a record whose aperture is above 0.
    if (open.Found())
        return open.Matches(record);
    return aperture > 0 ? TRUE : FALSE;
}
