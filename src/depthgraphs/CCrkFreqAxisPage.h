// The frequency axis page ("割れ目頻度軸", dialog 168) of the crack frequency sheet: the
// range (its start fixed) and the pitches of the count axis in whole numbers, with the
// largest bin count beside them. The rock-mass chart's sheet uses it on its own too.
#pragma once

#include "depthgraphs/CAcmCountAxisPage.h"

class CCrkFreqAxisPage : public CAcmCountAxisPage {
public:
    CCrkFreqAxisPage();
};
