// One bit per pixel of a device rectangle (rows from 0, pixels from 0), for telling
// which pixels are painted over.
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
        return EachWord(Row(row), x0, x1, [](uint64_t word, uint64_t mask) { return (word & mask) == mask; });
    }
    // Calls found(a, b) for each stretch a .. b - 1 of unset pixels within x0 .. x1 - 1.
    template <class Found>
    void ForUnset(int row, int x0, int x1, Found found) const
    {
        int start = -1;   // the first unset pixel of the stretch being walked
        for (int x = x0; x < x1;) {
            const uint64_t word = Row(row)[unsigned(x) >> 6];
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
    void Set(int row, int x0, int x1)
    {
        EachWord(Row(row), x0, x1, [](uint64_t& word, uint64_t mask) {
            word |= mask;
            return true;
        });
    }

private:
    const uint64_t* Row(int row) const { return m_bits.data() + size_t(row) * size_t(m_words); }
    uint64_t* Row(int row) { return m_bits.data() + size_t(row) * size_t(m_words); }
    // Calls f(word, mask) for each word of the row that pixels x0 .. x1 - 1 lie in, mask
    // their bits in it, as long as f returns true; whether it did for every word.
    template <class Word, class F>
    static bool EachWord(Word* row, int x0, int x1, F f)
    {
        for (int x = x0; x < x1;) {
            const int from = int(unsigned(x) & 63);
            const int to = std::min(64, from + (x1 - x));
            const uint64_t mask = (to == 64 ? ~0ULL : ((1ULL << to) - 1)) & ~((1ULL << from) - 1);
            if (!f(row[unsigned(x) >> 6], mask))
                return false;
            x += to - from;
        }
        return true;
    }
    int m_words;
    std::vector<uint64_t> m_bits;
};
