/*
 * Turns record text buffers, CP932 strings and numbers into the forms written in ISO 10303-21
 * exchange-structure files. Record buffers of SXF_TEXT_SIZE bytes are read and filled through
 * SafeTruncateLength, so a double-byte character is never split at the cut. SxfEncodeString keeps
 * printable ASCII with its two escapes and gathers every other run of characters. Each run goes
 * through Cp932ToUtf8 and AppendUtf16, and AppendHexRun writes it as one hex run. Numbers are
 * written with std::to_chars, which does not depend on the locale, and ShortestDigits is shared by
 * the real and the decimal form.
 */
#include "sxflib/SxfText.h"

#include "platform/cp932.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

CString SxfRecordText(const char* buffer)
{
    if (!buffer)
        return CString();
    // strnlen reads no further than the terminator of a shorter text.
    const int length = SafeTruncateLength(buffer, int(strnlen(buffer, SXF_TEXT_SIZE)), SXF_TEXT_SIZE - 1);
    return CString(buffer, length);
}

void SxfSetRecordText(char* buffer, const char* text)
{
    if (!buffer)
        return;
    // Zeroing the whole buffer first leaves it terminated and padded even for a null or short
    // text.
    std::memset(buffer, 0, SXF_TEXT_SIZE);
    if (!text)
        return;
    const int length = int(strnlen(text, SXF_TEXT_SIZE));
    // At most SXF_TEXT_SIZE - 1 bytes are copied, so the last byte keeps the zero from the memset.
    std::memcpy(buffer, text, size_t(SafeTruncateLength(text, length, SXF_TEXT_SIZE - 1)));
}

// UTF-8 -> UTF-16 code units; a malformed sequence gives U+FFFD.
static void AppendUtf16(const std::string& utf8, std::vector<unsigned>& units)
{
    size_t i = 0;
    while (i < utf8.size()) {
        const BYTE lead = BYTE(utf8[i]);
        // With these defaults, a lead byte outside the accepted ranges (a stray continuation byte,
        // 0xC0, 0xC1, 0xF5 and above) uses up one byte and gives one U+FFFD.
        unsigned cp = 0xFFFD;
        size_t n = 1;
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            n = 2;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            n = 3;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            n = 4;
        }
        if (n > 1) {
            if (i + n > utf8.size()) {
                // A sequence cut off by the end of the string uses up all remaining bytes and
                // gives a single U+FFFD.
                n = utf8.size() - i;
            } else {
                // The mask keeps the payload bits of the lead byte: 0x1F for n = 2, 0x0F for 3,
                // 0x07 for 4; E3 81 82 gives 0x3, then 0xC1, then 0x3042.
                cp = lead & (0x7F >> n);
                for (size_t k = 1; k < n; ++k) {
                    const BYTE c = BYTE(utf8[i + k]);
                    if ((c & 0xC0) != 0x80) {
                        cp = 0xFFFD;
                        // Only the bytes before the bad one are consumed, so the bad byte is read
                        // again as the start of the next character.
                        n = k;
                        break;
                    }
                    cp = (cp << 6) | (c & 0x3F);
                }
            }
        }
        i += n;
        // A code point above U+FFFF becomes a surrogate pair: 0x1F600 minus 0x10000 is 0xF600,
        // giving 0xD83D and 0xDE00.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            units.push_back(0xD800 + (cp >> 10));
            units.push_back(0xDC00 + (cp & 0x3FF));
        } else {
            units.push_back(cp > 0x10FFFF ? 0xFFFD : cp);
        }
    }
}

static void AppendHexRun(std::string& out, const std::vector<unsigned>& units)
{
    static const char hex[] = "0123456789ABCDEF";
    // Each unit is written as four upper-case hex digits, so 0x3042 gives "\X2\3042\X0\".
    out += "\\X2\\";
    for (unsigned u : units) {
        out += hex[(u >> 12) & 0xF];
        out += hex[(u >> 8) & 0xF];
        out += hex[(u >> 4) & 0xF];
        out += hex[u & 0xF];
    }
    out += "\\X0\\";
}

static bool IsPlain(BYTE c, bool commentSafe)
{
    return c >= 0x20 && c < 0x7F && !(commentSafe && c == '*');
}

CString SxfEncodeString(const char* text, int length, bool commentSafe)
{
    std::string out;
    if (!text || length <= 0)
        return CString();
    int i = 0;
    while (i < length) {
        const BYTE c = BYTE(text[i]);
        if (IsPlain(c, commentSafe)) {
            if (c == '\'')
                out += "''";
            else if (c == '\\')
                out += "\\\\";
            else
                out += char(c);
            ++i;
            continue;
        }
        // A run of characters outside printable ASCII, walked by characters; it is
        // converted in one go and written as one \X2\ run.
        const int start = i;
        while (i < length && !IsPlain(BYTE(text[i]), commentSafe))
            i += CharLengthAt(text, i, length);
        if (i > length)
            i = length;
        std::vector<unsigned> units;
        const std::string run(text + start, size_t(i - start));
        bool ascii = true;
        for (char ch : run)
            ascii = ascii && BYTE(ch) < 0x80;
        // Control characters and '*' are ASCII: no conversion needed for them.
        if (ascii) {
            for (char ch : run)
                units.push_back(BYTE(ch));
        } else {
            AppendUtf16(Cp932ToUtf8(run), units);
        }
        AppendHexRun(out, units);
    }
    return CString(std::move(out));
}

// The shortest round-trip digits of value; "fixed" selects the plain decimal form.
static std::string ShortestDigits(double value, bool fixed)
{
    // -0.0 compares equal to 0.0, and the assignment replaces it with positive zero.
    if (value == 0.0)
        value = 0.0; // no "-0"
    char buf[400];
    const auto r = fixed ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, value);
    if (r.ec != std::errc())
        return "0";
    return std::string(buf, r.ptr);
}

CString SxfFormatReal(double value)
{
    if (!std::isfinite(value))
        return CString("0.");
    std::string s = ShortestDigits(value, false);
    // "1e-05" -> "1.E-05", "100" -> "100.", "0.25" stays.
    size_t e = s.find_first_of("eE");
    std::string mantissa = e == std::string::npos ? s : s.substr(0, e);
    std::string exponent = e == std::string::npos ? std::string() : s.substr(e + 1);
    if (mantissa.find('.') == std::string::npos)
        mantissa += '.';
    if (!exponent.empty()) {
        std::string digits = exponent;
        std::string sign;
        if (digits[0] == '+' || digits[0] == '-') {
            if (digits[0] == '-')
                sign = "-";
            digits.erase(0, 1);
        }
        mantissa += "E" + sign + digits;
    }
    return CString(std::move(mantissa));
}

CString SxfFormatDecimal(double value)
{
    if (!std::isfinite(value))
        return CString("0");
    // The fixed form never has an exponent: 1e-05 is written "0.00001".
    return CString(ShortestDigits(value, true));
}

CString SxfFormatInt(long long value)
{
    char buf[32];
    // 32 bytes hold any long long, which needs at most 20 characters.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return CString(std::string(buf, r.ptr));
}
