// The CLASSES section: the nine object and entity classes the drawing may use.
#pragma once

#include "cadexport/CDxfSection.h"

class CDxfClassesSection : public CDxfSection {
public:
    BOOL WriteBody(CDxfStream& file) override;
};
