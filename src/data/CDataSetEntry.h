// One registered data set: the record of its file and the table read from it. The entry
// does not own the table; whoever keeps the entry deletes its table.
#pragma once

#include "data/CDataFileInfo.h"

class CDataTable;

class CDataSetEntry {
public:
    CDataSetEntry() = default;
    CDataSetEntry(const CDataSetEntry&) = default;
    CDataSetEntry& operator=(const CDataSetEntry&) = default;
    ~CDataSetEntry() = default;

    CDataFileInfo info;
    CDataTable* table = nullptr;
};
