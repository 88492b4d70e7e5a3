/*
 * Writes the one layer table record, with flag 1, and keeps the library's result.
 */
#include "cadexport/CSxfLayerTable.h"

#include "cadexport/CSxfApiBinding.h"

#include "sxflib/SxfText.h"

int CSxfLayerTable::Write()
{
    SxfLayerRecord record{};
    SxfSetRecordText(record.name, "Varndel");
    record.flag = 1;
    return Written(CSxfApiBinding::WriteTable(SXF_TABLE_LAYER, &record));
}
