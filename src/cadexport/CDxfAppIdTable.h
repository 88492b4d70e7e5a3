// The APPID table: the application id "ACAD".
#pragma once

#include "cadexport/CDxfTable.h"

class CDxfAppIdTable : public CDxfTable {
public:
    CDxfAppIdTable() : CDxfTable("APPID") {}
};
