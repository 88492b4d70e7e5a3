// Where a DXF drawing is written to: the file of a save, or memory in tests.
#pragma once

#include "platform/types.h"

#include <cstdint>

class CDxfStream {
public:
    virtual ~CDxfStream() = default;
    // Bytes written; fewer than count (or -1) is a failure after which the writer
    // gives up.
    virtual int64_t Write(const void* data, int64_t count) = 0;
};
