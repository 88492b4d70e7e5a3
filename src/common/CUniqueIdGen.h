// Source of the 32-bit ids of items, tables and columns. The first id is a seed made from
// the computer name, the user name and the local date and time; each Next hands out the
// current id and moves on by one.
//
// The seed repeats across runs started in the same second of the same day, and ids of
// documents written on other days or machines can lie anywhere, so every loader reports
// the ids it reads through NoteUsedId; Next never hands out an id noted there, so no new
// id equals one an open document or table already uses, wherever in the 32-bit range the
// noted ids lie. 0 (no id) and 0xFFFFFFFF (a column without id) are never handed out.
#pragma once

#include "platform/types.h"

#include <unordered_set>

class CUniqueIdGen {
public:
    static constexpr DWORD kNoId = 0;
    static constexpr DWORD kInvalidId = 0xFFFFFFFF;

    // Seeds from this computer, this user and the local time now.
    CUniqueIdGen();
    // Starts at a given id (a reserved one is skipped).
    explicit CUniqueIdGen(DWORD seed);

    // s = year + month * 30 + day, plus each byte of the computer name (at most 15) and
    // of the user name (at most 63) times its 1-based position; the seed is s shifted
    // left by 17 bits (32-bit) or'ed with the second of the day.
    static DWORD ComputeSeed(const char* computerName, const char* userName, int year, int month, int day,
                             int hour, int minute, int second);

    // The current id, then moves on by one (wrapping at 32 bits, skipping 0 and 0xFFFFFFFF).
    DWORD Next();
    // The id Next will return.
    DWORD Peek() const { return SkipTaken(m_next); }
    // An id in use elsewhere: Next will never return it. 0 and 0xFFFFFFFF are ignored.
    void NoteUsedId(DWORD id);

private:
    static DWORD SkipReserved(DWORD id);
    // The first id from id on that is neither reserved nor noted as used.
    DWORD SkipTaken(DWORD id) const;

    DWORD m_next;
    std::unordered_set<DWORD> m_used;
};
