// The LTYPE table: BYBLOCK, BYLAYER, CONTINUOUS and the four dashed linetypes the
// pen styles map to. Its count leaves out BYBLOCK and BYLAYER.
#pragma once

#include "cadexport/CDxfTable.h"

class CDxfLtypeTable : public CDxfTable {
public:
    CDxfLtypeTable() : CDxfTable("LTYPE") {}

protected:
    int GetTableCount() const override { return GetRecordCount() > 2 ? GetRecordCount() - 2 : 0; }
};
