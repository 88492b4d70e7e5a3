#include "cadexport/DxfGroups.h"

#include "cadexport/CDxfStream.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Room for a real's digits: the largest double has 309 digits before the point.
constexpr size_t kRealRoom = 400;

// The formatters below write into a caller's buffer and return the end of what they
// wrote; the buffers are sized so that an int or a handle always fits.

// The digits are copied by hand: a group holds a handful of them, and a call of memcpy
// per group costs more than the copy.
char* PutInt(char* out, int value, int width)
{
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    const int length = int(r.ptr - digits);
    for (int i = length; i < width; ++i)
        *out++ = ' ';
    for (int i = 0; i < length; ++i)
        *out++ = digits[i];
    return out;
}

char* PutCode(char* out, int code)
{
    return PutInt(out, code, code >= 0 && code < 1000 ? 3 : 0);
}

char* PutHandle(char* out, int handle)
{
    const auto r = std::to_chars(out, out + 16, unsigned(handle), 16);
    for (char* c = out; c != r.ptr; ++c)
        if (*c >= 'a' && *c <= 'f')
            *c = char(*c - 'a' + 'A');
    return r.ptr;
}

#if defined(__SIZEOF_INT128__)
// The reals of a drawing are page coordinates, sizes and angles with at most four
// decimals. For them this writes the same characters as std::to_chars with a precision
// (the exact binary value rounded half to even) with integer arithmetic alone: value =
// mantissa * 2^exponent, so value * 10^decimals is rounded by one shift. Null where it
// does not apply (more decimals, a value of 2^63 / 10^decimals or more).
char* PutFixedFast(char* out, double value, int decimals)
{
    static constexpr uint32_t kPow10[] = {1, 10, 100, 1000, 10000};
    if (decimals < 0 || decimals > 4)
        return nullptr;
    const auto bits = std::bit_cast<uint64_t>(value);
    const int biased = int((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    if (biased == 0x7FF)
        return nullptr;
    const uint64_t mantissa = biased == 0 ? fraction : fraction | (uint64_t(1) << 52);
    const int exponent = biased == 0 ? -1074 : biased - 1075;
    const uint32_t scale = kPow10[decimals];
    // Below 2^67.
    unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * scale;
    uint64_t rounded = 0;
    if (exponent >= 0) {
        if (exponent > 10)
            return nullptr;
        scaled <<= exponent;
        if (scaled >> 63)
            return nullptr;
        rounded = uint64_t(scaled);
    } else if (exponent > -100) {
        const int shift = -exponent;
        unsigned __int128 whole = scaled >> shift;
        const unsigned __int128 rest = scaled - (whole << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (whole & 1) != 0))
            ++whole;
        if (whole >> 63)
            return nullptr;
        rounded = uint64_t(whole);
    }
    // else below 2^-32 after scaling: rounds to 0.
    if (bits >> 63)
        *out++ = '-';
    out = std::to_chars(out, out + 24, rounded / scale).ptr;
    if (decimals > 0) {
        *out++ = '.';
        uint64_t part = rounded % scale;
        for (int i = decimals - 1; i >= 0; --i) {
            out[i] = char('0' + part % 10);
            part /= 10;
        }
        out += decimals;
    }
    return out;
}
#else
char* PutFixedFast(char*, double, int)
{
    return nullptr;
}
#endif

// Null when the value is not finite or its digits do not fit in kRealRoom.
char* PutReal(char* out, double value, int decimals)
{
    if (!std::isfinite(value))
        return nullptr;
    if (char* end = PutFixedFast(out, value, decimals))
        return end;
    const auto r = std::to_chars(out, out + kRealRoom, value, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? r.ptr : nullptr;
}

// One group is assembled here and handed to the stream in one write: the code line
// (at most 11 characters), the value (at most kRealRoom, more than any valid string
// value) and two line ends.
class GroupBuffer {
public:
    explicit GroupBuffer(int code) : m_end(PutCode(m_text, code))
    {
        *m_end++ = '\r';
        *m_end++ = '\n';
    }
    char* Value() { return m_end; }
    BOOL Write(CDxfStream& file, char* valueEnd)
    {
        *valueEnd++ = '\r';
        *valueEnd++ = '\n';
        const int64_t length = int64_t(valueEnd - m_text);
        return file.Write(m_text, length) == length ? TRUE : FALSE;
    }

private:
    char m_text[16 + kRealRoom + 2];
    char* m_end;
};

}   // namespace

std::string DxfCodeText(int code)
{
    char buffer[16];
    return std::string(buffer, PutCode(buffer, code));
}

std::string DxfIntText(int value, int width)
{
    char buffer[16];
    std::string digits(buffer, PutInt(buffer, value, 0));
    if (int(digits.size()) < width)
        digits.insert(0, size_t(width) - digits.size(), ' ');
    return digits;
}

std::string DxfHandleText(int handle)
{
    char buffer[16];
    return std::string(buffer, PutHandle(buffer, handle));
}

std::string DxfRealText(double value, int decimals)
{
    char buffer[kRealRoom];
    const char* end = PutReal(buffer, value, decimals);
    return end ? std::string(buffer, size_t(end - buffer)) : std::string();
}

bool DxfIsValidString(const char* value)
{
    if (!value)
        return false;
    // One pass: stop at the end, a line break or the first byte too many.
    for (size_t i = 0; i <= size_t(kDxfMaxStringLength); ++i) {
        const char c = value[i];
        if (c == '\0')
            return true;
        if (c == '\r' || c == '\n')
            return false;
    }
    return false;
}

BOOL DxfWriteString(CDxfStream& file, const char* text)
{
    if (!text)
        return FALSE;
    const int64_t length = int64_t(std::strlen(text));
    return file.Write(text, length) == length ? TRUE : FALSE;
}

BOOL DxfWriteText(CDxfStream& file, int code, const char* value)
{
    if (!DxfIsValidString(value))
        return FALSE;
    GroupBuffer group(code);
    const size_t length = std::strlen(value);
    std::memcpy(group.Value(), value, length);
    return group.Write(file, group.Value() + length);
}

BOOL DxfWriteInt16(CDxfStream& file, int code, int value)
{
    GroupBuffer group(code);
    return group.Write(file, PutInt(group.Value(), value, 6));
}

BOOL DxfWriteInt32(CDxfStream& file, int code, int value)
{
    GroupBuffer group(code);
    return group.Write(file, PutInt(group.Value(), value, 9));
}

BOOL DxfWriteHandle(CDxfStream& file, int code, int handle)
{
    GroupBuffer group(code);
    return group.Write(file, PutHandle(group.Value(), handle));
}

BOOL DxfWriteReal(CDxfStream& file, int code, double value, int decimals)
{
    GroupBuffer group(code);
    char* end = PutReal(group.Value(), value, decimals);
    return end ? group.Write(file, end) : FALSE;
}
