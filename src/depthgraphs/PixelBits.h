// One bit per pixel of a device rectangle (rows from 0, pixels from 0), for telling
// which pixels are painted over or taken.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class PixelBits {
public:
    PixelBits(int width, int height) : m_words((width + 63) / 64), m_bits(size_t(m_words) * size_t(height), 0) {}
    // Whether every pixel x0 .. x1 - 1 of the row is set.
    bool Covered(int row, int x0, int x1) const
    {
        if (x0 < x1 && (unsigned(x0) >> 6) == (unsigned(x1 - 1) >> 6)) {
            const uint64_t word = m_bits[size_t(row) * size_t(m_words) + (unsigned(x0) >> 6)];
            const int from = int(unsigned(x0) & 63);
            const int n = x1 - x0;
            const uint64_t mask = (n == 64 ? ~0ULL : ((1ULL << n) - 1)) << from;
            return (word & mask) == mask;
        }
        for (int x = x0; x < x1;) {
            const uint64_t word = m_bits[size_t(row) * size_t(m_words) + (unsigned(x) >> 6)];
            const int from = int(unsigned(x) & 63);
            const int to = std::min(64, from + (x1 - x));
            const uint64_t mask = (to == 64 ? ~0ULL : ((1ULL << to) - 1)) & ~((1ULL << from) - 1);
            if ((word & mask) != mask)
                return false;
            x += to - from;
        }
        return true;
    }
    // Calls found(a, b) for each stretch a .. b - 1 of unset pixels within x0 .. x1 - 1.
    template <class Found>
    void ForUnset(int row, int x0, int x1, Found found) const
    {
        int start = -1;   // the first unset pixel of the stretch being walked
        for (int x = x0; x < x1;) {
            const uint64_t word = m_bits[size_t(row) * size_t(m_words) + (unsigned(x) >> 6)];
            const int from = int(unsigned(x) & 63);
            const int to = std::min(64, from + (x1 - x));
            const int base = x - from;
            for (int bit = from; bit < to;) {
                // The next pixel whose state differs from the stretch's.
                const uint64_t look = (start < 0 ? ~word : word) >> bit;
                const int run = look ? std::countr_zero(look) : 64 - bit;
                const int end = std::min(to, bit + run);
                if (end < to) {
                    if (start < 0) {
                        start = base + end;
                    } else {
                        found(start, base + end);
                        start = -1;
                    }
                }
                bit = end;
            }
            x = base + to;
        }
        if (start >= 0)
            found(start, x1);
    }
    // Whether any pixel x0 .. x1 - 1 of the row is set.
    bool AnySet(int row, int x0, int x1) const
    {
        for (int x = x0; x < x1;) {
            const uint64_t word = m_bits[size_t(row) * size_t(m_words) + (unsigned(x) >> 6)];
            const int from = int(unsigned(x) & 63);
            const int to = std::min(64, from + (x1 - x));
            const uint64_t mask = (to == 64 ? ~0ULL : ((1ULL << to) - 1)) & ~((1ULL << from) - 1);
            if (word & mask)
                return true;
            x += to - from;
        }
        return false;
    }
    void Set(int row, int x0, int x1)
    {
        for (int x = x0; x < x1;) {
            uint64_t& word = m_bits[size_t(row) * size_t(m_words) + (unsigned(x) >> 6)];
            const int from = int(unsigned(x) & 63);
            const int to = std::min(64, from + (x1 - x));
            word |= (to == 64 ? ~0ULL : ((1ULL << to) - 1)) & ~((1ULL << from) - 1);
            x += to - from;
        }
    }

private:
    int m_words;
    std::vector<uint64_t> m_bits;
};
