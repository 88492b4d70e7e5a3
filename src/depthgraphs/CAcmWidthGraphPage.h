// The graph page ("ｸﾞﾗﾌ", dialog 160) of the cumulative aperture graph: direction, grout
// curve, data marks and the styles and colours of the two curves.
#pragma once

#include "depthgraphs/CAcmGraphPage.h"

class CAcmWidthGraphPage : public CAcmGraphPage {
public:
    CAcmWidthGraphPage();
};
