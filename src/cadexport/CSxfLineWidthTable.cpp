/*
 * Writes the line width table, one record per width in array order; the first negative write
 * result ends it.
 */
#include "cadexport/CSxfLineWidthTable.h"

#include "cadexport/CSxfApiBinding.h"

namespace {

// Ends at the first value not above 0.
const double kWidths[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0, 0.0};

} // namespace

int CSxfLineWidthTable::Write()
{
    int result = 0;
    // The trailing 0.0 stops the loop, so 0.13 becomes code 1 and 2.0 code 9.
    for (int i = 0; kWidths[i] > 0; ++i) {
        SxfLineWidthRecord record{kWidths[i]};
        if ((result = CSxfApiBinding::WriteTable(SXF_TABLE_LINE_WIDTH, &record)) < 0)
            return Written(result);
    }
    return Written(result);
}
