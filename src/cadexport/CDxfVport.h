// The active viewport record, looking at the whole page.
#pragma once

#include "cadexport/CDxfRecord.h"

class CDxfVport : public CDxfRecord {
public:
    // The page in millimetres.
    void Set(double width, double height) { m_width = width; m_height = height; }
    BOOL Write(CDxfStream& file) override;

private:
    double m_width = 210.0;
    double m_height = 297.0;
};
