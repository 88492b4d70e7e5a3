// Expected archive bytes written out in a test: little-endian values joined into one record
// (Bytes({Int32(1), Double(2.5)}), or PutInt / PutDouble onto a record built step by step),
// the bytes an object stores and reads, and damaged copies of a good record.
#pragma once

#include "platform/CArchive.h"
#include "platform/types.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

using ByteVector = std::vector<BYTE>;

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

inline void Append(std::vector<BYTE>& out, const std::vector<BYTE>& part)
{
    out.insert(out.end(), part.begin(), part.end());
}

inline void PutInt(std::vector<BYTE>& out, int32_t v)
{
    Append(out, Int32(v));
}

inline void Put16(std::vector<BYTE>& out, uint16_t v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}

inline void PutDouble(std::vector<BYTE>& out, double v)
{
    Append(out, Double(v));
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

// Reads bytes into object; lets CArchiveException through.
template <class T>
void LoadBytes(T& object, const std::vector<BYTE>& bytes)
{
    CArchive ar(bytes.data(), bytes.size());
    object.Serialize(ar);
}

// Calls check(copy) for 300 damaged copies of a good record (not empty): six bytes
// changed at random, and every other copy then cut short at random.
template <class Check>
void ForEachDamagedCopy(const std::vector<BYTE>& good, unsigned seed, Check check)
{
    std::mt19937 rng(seed);
    for (int round = 0; round < 300; ++round) {
        std::vector<BYTE> noise = good;
        for (int k = 0; k < 6; ++k)
            noise[rng() % noise.size()] = BYTE(rng());
        if (round % 2)
            noise.resize(rng() % noise.size());
        check(noise);
    }
}

// Feeds damaged copies of a good record (ForEachDamagedCopy) to a fresh T of file version
// 100: it may refuse them, but must not crash.
template <class T>
void FeedDamagedCopies(const std::vector<BYTE>& good, unsigned seed)
{
    ForEachDamagedCopy(good, seed, [](const std::vector<BYTE>& noise) {
        T target;
        target.SetFileVersion(100);
        CArchive ar(noise);
        try {
            target.Serialize(ar);
        } catch (const CArchiveException&) {
        }
    });
}
