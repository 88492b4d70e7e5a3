// A layer record. The drawing has one layer, "0", black (7) and continuous.
#pragma once

#include "cadexport/CDxfRecord.h"
#include "platform/CString.h"

class CDxfLayer : public CDxfRecord {
public:
    // FALSE (nothing changed) for a null name or linetype or a colour outside 0-256.
    BOOL Set(const char* name, int color, const char* linetype);
    BOOL Write(CDxfStream& file) override;

private:
    CString m_name = "0";
    int m_color = 7;
    CString m_linetype = "CONTINUOUS";
};
