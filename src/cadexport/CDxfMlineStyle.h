// The multiline style "STANDARD": two elements half a unit either side.
#pragma once

#include "cadexport/CDxfObject.h"

class CDxfMlineStyle : public CDxfObject {
public:
    CDxfMlineStyle() : CDxfObject(kMlineStyle) {}
    BOOL WriteBody(CDxfStream& file) override;
};
