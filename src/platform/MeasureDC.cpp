/*
 * Keeps one process-wide factory and falls back to a recording DC when the factory is empty or
 * returns null.
 */
#include "platform/MeasureDC.h"

#include "platform/CRecordDC.h"

namespace {

// A function-local static, so the factory exists before its first use.
MeasureDCFactory& Factory()
{
    static MeasureDCFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<CDC> CreateMeasureDC()
{
    if (Factory()) {
        if (std::unique_ptr<CDC> dc = Factory()())
            return dc;
    }
    return std::make_unique<CRecordDC>();
}

MeasureDCFactory SetMeasureDCFactory(MeasureDCFactory factory)
{
    MeasureDCFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}
