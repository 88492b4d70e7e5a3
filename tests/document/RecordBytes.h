// Expected archive records built by hand in the document tests, and the bytes an object
// stores or reads.
#pragma once

#include "platform/CArchive.h"
#include "platform/types.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using Bytes = std::vector<BYTE>;

inline void PutInt(Bytes& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(uint32_t(v) >> (8 * i)));
}

inline void PutDouble(Bytes& out, double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        out.push_back(BYTE(bits >> (8 * i)));
}

inline void Append(Bytes& out, const Bytes& part)
{
    out.insert(out.end(), part.begin(), part.end());
}

template <class T>
Bytes Store(T& object)
{
    CArchive ar;
    object.Serialize(ar);
    return ar.GetBuffer();
}

// Lets CArchiveException through.
template <class T>
void Load(T& object, const Bytes& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    object.Serialize(ar);
}

// Feeds 300 damaged copies of a good record (a few bytes changed, then cut at random) to
// a fresh T of file version 100: it may refuse them, but must not crash.
template <class T>
void FeedDamagedCopies(const Bytes& good, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int round = 0; round < 300; ++round) {
        Bytes noise = good;
        for (int k = 0; k < 6; ++k)
            noise[rng() % noise.size()] = BYTE(rng());
        noise.resize(rng() % (noise.size() + 1));
        T target;
        target.SetFileVersion(100);
        CArchive ar(noise);
        try {
            target.Serialize(ar);
        } catch (const CArchiveException&) {
        }
    }
}
