// Expected archive bytes written out in a test: little-endian values joined into one record,
// and the bytes an object stores.
#pragma once

#include "platform/CArchive.h"
#include "platform/types.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

inline std::vector<BYTE> Int32(int32_t v)
{
    std::vector<BYTE> b(4);
    for (int i = 0; i < 4; ++i)
        b[size_t(i)] = BYTE(uint32_t(v) >> (8 * i));
    return b;
}

inline std::vector<BYTE> Double(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    std::vector<BYTE> b(8);
    for (int i = 0; i < 8; ++i)
        b[size_t(i)] = BYTE(bits >> (8 * i));
    return b;
}

inline std::vector<BYTE> Bytes(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// What object.Serialize stores.
template <class T>
std::vector<BYTE> Store(T& object)
{
    CArchive ar;
    object.Serialize(ar);
    return ar.GetBuffer();
}

// Reads bytes into object as a file of fileVersion wrote them; false when the archive
// throws.
template <class T>
bool LoadItem(T& object, const std::vector<BYTE>& bytes, int fileVersion = 100)
{
    CArchive ar(bytes);
    object.SetFileVersion(fileVersion);
    try {
        object.Serialize(ar);
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}
