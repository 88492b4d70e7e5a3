// A shell whose data-set list is its own, so that a test registers data documents without
// touching the process-wide shell. Ids start at firstId.
#pragma once

#include "data/CDataSetList.h"
#include "data/ShellServices.h"

class DataSetListShell : public CDefaultShellServices {
public:
    explicit DataSetListShell(DWORD firstId) : CDefaultShellServices(firstId) {}
    CDataSetList& GetDataSetList() override { return list; }
    CDataSetList list;
};
