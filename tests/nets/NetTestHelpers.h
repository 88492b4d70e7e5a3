// Small helpers shared by the net tests: angle conversion, counting entries of the CAD log,
// and little-endian records built or patched by hand.
#pragma once

#include "document/CRecordCadWriter.h"
#include "platform/types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

constexpr double kPi = std::numbers::pi;

inline double Rad(double deg) { return deg * kPi / 180.0; }
inline double Deg(double rad) { return rad * 180.0 / kPi; }

// How many entries of the log start with prefix.
inline int CountOf(const CRecordCadWriter& cad, const char* prefix)
{
    return int(std::count_if(cad.Log().begin(), cad.Log().end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

// The values as consecutive little-endian 32-bit integers.
inline std::vector<BYTE> Le(std::initializer_list<int32_t> values)
{
    std::vector<BYTE> out;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i)
            out.push_back(BYTE(uint32_t(v) >> (8 * i)));
    return out;
}

// Overwrites the 32-bit integer at byte offset at.
inline void PutIntAt(std::vector<BYTE>& bytes, size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = BYTE(uint32_t(v) >> (8 * i));
}
