/*
 * Reads the host name and the user name into fixed buffers, folds them with the local date and
 * time into a 32-bit seed, and hands out ids counting up from it. Next and Peek both go through
 * SkipTaken, which steps past 0, 0xFFFFFFFF and every id recorded by NoteUsedId, so the id Peek
 * shows is the one Next returns.
 */
#include "common/CUniqueIdGen.h"

#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

namespace {

// Sum of each byte (unsigned) times its 1-based position, over at most maxBytes bytes.
DWORD WeightedSum(const char* text, int maxBytes)
{
    DWORD sum = 0;
    if (!text)
        return 0;
    // The loop stops at the terminator or after maxBytes bytes, whichever comes first; "ab" gives
    // 97*1 + 98*2 = 293.
    for (int k = 1; k <= maxBytes && text[k - 1] != '\0'; ++k)
        sum += DWORD(BYTE(text[k - 1])) * DWORD(k);
    return sum;
}

void GetComputerNameText(char* buffer, size_t size)
{
    buffer[0] = '\0';
    if (gethostname(buffer, size) != 0)
        buffer[0] = '\0';
    // gethostname may leave a name that fills the buffer without a terminator, so the last byte is
    // forced to zero and a longer name is cut to 15 characters.
    buffer[size - 1] = '\0';
}

void GetUserNameText(char* buffer, size_t size)
{
    buffer[0] = '\0';
    const char* name = std::getenv("USER");
    if (!name || !*name) {
        const passwd* entry = getpwuid(geteuid());
        name = entry ? entry->pw_name : nullptr;
    }
    if (!name)
        return;
    size_t i = 0;
    for (; i + 1 < size && name[i]; ++i)
        buffer[i] = name[i];
    buffer[i] = '\0';
}

} // namespace

DWORD CUniqueIdGen::ComputeSeed(const char* computerName, const char* userName, int year, int month, int day,
                                int hour, int minute, int second)
{
    DWORD s = DWORD(year) + DWORD(month) * 30u + DWORD(day);
    // The buffers the names are read into hold 16 and 64 characters with the terminator.
    s += WeightedSum(computerName, 15);
    s += WeightedSum(userName, 63);
    const DWORD t = DWORD(hour) * 3600u + DWORD(minute) * 60u + DWORD(second);
    // The shift drops the top 17 bits of s, and the second of the day (at most 86399, below 2^17)
    // fills the low 17 bits without overlapping s.
    return DWORD(s << 17) | t;
}

CUniqueIdGen::CUniqueIdGen()
{
    char computer[16];
    char user[64];
    GetComputerNameText(computer, sizeof computer);
    GetUserNameText(user, sizeof user);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    m_next = SkipReserved(ComputeSeed(computer, user, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                      local.tm_hour, local.tm_min, local.tm_sec));
}

CUniqueIdGen::CUniqueIdGen(DWORD seed) : m_next(SkipReserved(seed)) {}

DWORD CUniqueIdGen::SkipReserved(DWORD id)
{
    return (id == kNoId || id == kInvalidId) ? 1u : id;
}

DWORD CUniqueIdGen::SkipTaken(DWORD id) const
{
    id = SkipReserved(id);
    while (m_used.count(id) != 0)
        id = SkipReserved(DWORD(id + 1u));
    return id;
}

DWORD CUniqueIdGen::Next()
{
    const DWORD id = SkipTaken(m_next);
    // m_next moves on from the id actually returned rather than from the old m_next, so noted ids
    // skipped this time are not scanned again.
    m_next = SkipReserved(DWORD(id + 1u));
    return id;
}

void CUniqueIdGen::NoteUsedId(DWORD id)
{
    if (id == kNoId || id == kInvalidId)
        return;
    m_used.insert(id);
}
