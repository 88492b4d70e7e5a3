// The dimension style "STANDARD". Unlike the other table records it writes its handle
// with group 105.
#pragma once

#include "cadexport/CDxfRecord.h"

class CDxfDimStyle : public CDxfRecord {
public:
    // The handle of the text style the dimensions use.
    void SetTextStyle(int handle) { m_textStyle = handle; }
    BOOL Write(CDxfStream& file) override;

private:
    int m_textStyle = 0;
};
