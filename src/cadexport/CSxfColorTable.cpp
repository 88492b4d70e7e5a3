/*
 * Holds the fixed SXF colour tables and writes them as table records: the predefined colour names
 * first, then the user colours as red, green and blue. Writing stops at the first negative library
 * result and stores it through Written.
 */
#include "cadexport/CSxfColorTable.h"

#include "cadexport/CSxfApiBinding.h"

#include "sxflib/SxfText.h"

namespace {

const char* const kSxfColorTablePredefined[CSxfColorTable::kPredefinedCount] = {
    "black", "red",      "green",      "blue",     "yellow",    "magenta",   "cyan",      "white",
    "deeppink", "brown", "orange",     "lightgreen", "lightblue", "lavender", "lightgray", "darkgray"};

const int kUserColors[CSxfColorTable::kUserCount][3] = {
    {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},     {128, 0, 128},
    {0, 128, 128},   {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164}};

} // namespace

const char* CSxfColorTable::GetPredefinedName(int index)
{
    // An index outside 0 to 15 gives an empty name instead of reading past the array.
    return (index >= 0 && index < kPredefinedCount) ? kSxfColorTablePredefined[index] : "";
}

void CSxfColorTable::GetUserColor(int index, int* red, int* green, int* blue)
{
    // An out-of-range index falls back to the first user colour rather than failing, so the three
    // outputs are always set.
    const int* c = kUserColors[(index >= 0 && index < kUserCount) ? index : 0];
    *red = c[0];
    *green = c[1];
    *blue = c[2];
}

int CSxfColorTable::Write()
{
    int result = 0;
    // The write order gives the codes: predefined entry i becomes code i + 1, and user entry i
    // becomes code 17 + i.
    for (int i = 0; i < kPredefinedCount; ++i) {
        SxfPredefinedColourRecord record{};
        SxfSetRecordText(record.name, kSxfColorTablePredefined[i]);
        if ((result = CSxfApiBinding::WriteTable(SXF_TABLE_PREDEFINED_COLOUR, &record)) < 0)
            return Written(result);
    }
    for (int i = 0; i < kUserCount; ++i) {
        SxfUserColourRecord record{kUserColors[i][0], kUserColors[i][1], kUserColors[i][2]};
        if ((result = CSxfApiBinding::WriteTable(SXF_TABLE_USER_COLOUR, &record)) < 0)
            return Written(result);
    }
    // After the loops, this is the last user colour's result, which is not negative.
    return Written(result);
}
