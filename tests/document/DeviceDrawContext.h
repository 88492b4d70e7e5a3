// A drawing context on a device at 254 dpi: 1 device pixel = 10 page units.
#pragma once

#include "document/CDrawContext.h"

inline CDrawContext DeviceContext(CDC* dc)
{
    CDrawContext ctx(dc);
    ctx.SetResolution(SIZE{254, 254});
    return ctx;
}
