// The aperture axis page ("開口幅軸", dialog 169) of the crack density sheet: the range
// (its start fixed), the pitches and the drawing scale of the aperture axis with the
// graph length it gives. The rock-mass chart's sheet uses it on its own too.
#pragma once

#include "depthgraphs/CAcmWidthAxisPage.h"

class CCrkDensityAxisPage : public CAcmWidthAxisPage {
public:
    CCrkDensityAxisPage();
};
