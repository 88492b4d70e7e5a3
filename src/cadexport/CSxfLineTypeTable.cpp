/*
 * Writes the line type table. The predefined line types go first, by name. Then come the user line
 * types, each with its segment count and pitch lengths. Writing stops at the first negative
 * library result and stores it through Written.
 */
#include "cadexport/CSxfLineTypeTable.h"

#include "cadexport/CSxfApiBinding.h"

#include "sxflib/SxfText.h"

namespace {

const char* const kSxfLineTypeTablePredefined[CSxfLineTypeTable::kPredefinedCount] = {
    "continuous",
    "dashed",
    "dashed spaced",
    "long dashed dotted",
    "long dashed double-dotted",
    "long dashed triplicate-dotted",
    "dotted",
    "chain",
    "chain double dash",
    "dashed dotted",
    "double-dashed dotted",
    "dashed double-dotted",
    "double-dashed double-dotted",
    "dashed triplicate-dotted",
    "double-dashed triplicate-dotted"};

// Holds a user line type's name and its pattern: segments lengths, at most six, are used from
// pitch.
struct UserType {
    const char* name;
    int segments;
    double pitch[6];
};

// Each entry's segment count matches the number of pitch values it lists; the remaining slots are
// zero.
const UserType kUserLineTypes[CSxfLineTypeTable::kUserCount] = {
    {"dashed_vrdl", 2, {6.0, 2.0}},
    {"dotted_vrdl", 2, {1.0, 1.0}},
    {"chain_vrdl", 4, {3.0, 2.0, 1.0, 2.0}},
    {"chain double dash_vrdl", 6, {3.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
};

} // namespace

const char* CSxfLineTypeTable::GetPredefinedName(int index)
{
    // An index outside the predefined range gives an empty name.
    return (index >= 0 && index < kPredefinedCount) ? kSxfLineTypeTablePredefined[index] : "";
}

int CSxfLineTypeTable::Write()
{
    int result = 0;
    // Every predefined name is written in array order, so its position fixes its code.
    for (const char* name : kSxfLineTypeTablePredefined) {
        SxfPredefinedLineTypeRecord record{};
        SxfSetRecordText(record.name, name);
        if ((result = CSxfApiBinding::WriteTable(SXF_TABLE_PREDEFINED_LINE_TYPE, &record)) < 0)
            return Written(result);
    }
    for (const UserType& type : kUserLineTypes) {
        SxfUserLineTypeRecord record{};
        SxfSetRecordText(record.name, type.name);
        record.segmentCount = type.segments;
        // Only segments values are copied; the record's other pitch slots stay zero from its {}
        // initialization.
        for (int i = 0; i < type.segments; ++i)
            record.pitch[i] = type.pitch[i];
        if ((result = CSxfApiBinding::WriteTable(SXF_TABLE_USER_LINE_TYPE, &record)) < 0)
            return Written(result);
    }
    // When every record is written, this is the last user type's result.
    return Written(result);
}
