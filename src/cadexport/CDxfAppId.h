// An application id record ("ACAD", the owner of the styles' extended data).
#pragma once

#include "cadexport/CDxfRecord.h"
#include "platform/CString.h"

class CDxfAppId : public CDxfRecord {
public:
    // FALSE (nothing changed) for a null name.
    BOOL Set(const char* name);
    BOOL Write(CDxfStream& file) override;

private:
    CString m_name = "ACAD";
};
