// The Qt device, counting the scratch images that the overdraw culling probes and the
// pixels they hold: the work a damaged drawing would make it do.
#pragma once

#include "platform/qt/CQtDC.h"

#include <functional>
#include <vector>

class ProbeCountingDC : public CQtDC {
public:
    using CQtDC::CQtDC;
    BOOL ProbePaintedPixels(const std::function<void(CDC&)>& draw, SIZE size, std::vector<COLORREF>& painted) const override
    {
        ++probes;
        pixelsProbed += (long long)size.cx * size.cy;
        return CQtDC::ProbePaintedPixels(draw, size, painted);
    }
    mutable long long probes = 0;
    mutable long long pixelsProbed = 0;
};
