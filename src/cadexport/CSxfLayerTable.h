// The SXF layer table: one layer "Varndel", shown. Every feature is on layer 1.
#pragma once

#include "cadexport/CSxfFeature.h"

class CSxfLayerTable : public CSxfFeature {
public:
    int Write() override;
};
