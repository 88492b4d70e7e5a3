// Growable array of orientation pairs (values of the orientation column).
#pragma once

#include "common/CNumberList.h"
#include "data/COrientation.h"

class CPairList : public CNumberList<COrientation> {
};
