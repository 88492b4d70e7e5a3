// A group of one page item's features: an SXF composite figure of kind 3 named
// "VRDL_GROUP_%03d", placed once on the sheet. The numbers come from a counter that
// starts at 1 for the program's first group and is never reset.
#pragma once

#include "cadexport/CSxfFeatureList.h"

class CSxfGroup : public CSxfFeatureList {
public:
    CSxfGroup();
    int WriteAssembly() override;

    int GetNumber() const { return m_number; }
    // The next group is number 1 again, as in a fresh program run (for files that must
    // come out byte for byte the same, such as the documentation's examples).
    static void ResetNumbering() { s_nextNumber = 1; }
    const CString& GetName() const { return m_name; }

private:
    int m_number;
    CString m_name;

    static int s_nextNumber;
};
