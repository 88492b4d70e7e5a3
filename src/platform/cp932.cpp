/*
 * Walks CP932 text by character with CharLengthAt, so a double-byte character is never split or
 * case-folded through its trail byte. The conversions run through iconv in 1 KiB chunks and
 * replace a bad character instead of failing.
 */
#include "platform/cp932.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

int SafeTruncateLength(const char* text, int length, int maxBytes)
{
    if (maxBytes <= 0 || !text)
        return 0;
    if (length <= maxBytes)
        return length;
    int i = 0;
    while (i < length) {
        const int n = CharLengthAt(text, i, length);
        // For "aXY" with X and Y double-byte (length 5) and maxBytes 3: i goes 0 to 1 to 3, then 3
        // + 2 > 3 stops the walk, so the result is 3.
        if (i + n > maxBytes)
            break;
        i += n;
    }
    return i;
}

int CompareNoCaseCp932(const char* a, const char* b)
{
    auto lower = [](BYTE c) { return (c >= 'A' && c <= 'Z') ? BYTE(c - 'A' + 'a') : c; };
    bool inTrail = false;
    for (;; ++a, ++b) {
        BYTE ca = BYTE(*a), cb = BYTE(*b);
        if (!inTrail) {
            ca = lower(ca);
            cb = lower(cb);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
        // The byte after a lead byte is compared raw. Trail bytes 0x41-0x5A would otherwise be
        // folded, and two different characters would compare equal.
        inTrail = !inTrail && IsDBCSLeadByte(ca);
    }
}

static std::string Convert(const char* to, const char* from, const std::string& in, const char* replacement)
{
    iconv_t cd = iconv_open(to, from);
    // If iconv cannot open this pair of encodings, the input is returned unchanged.
    if (cd == iconv_t(-1))
        return in;
    std::string out;
    out.reserve(in.size() * 2);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char buf[1024];
    while (inLeft > 0) {
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buf, size_t(outPtr - buf));
        if (r == size_t(-1)) {
            // E2BIG only means buf is full; its bytes are already appended, so the loop goes round
            // again.
            if (errno == E2BIG)
                continue;
            // Invalid, unconvertible or incomplete sequence: replace one character and go on.
            out += replacement;
            size_t skip = 1;
            if (std::strcmp(from, "UTF-8") == 0) {
                const BYTE lead = BYTE(*inPtr);
                // For UTF-8 input the lead byte decides how many bytes the bad character takes,
                // capped at what is left. CP932 input skips a single byte.
                skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                if (skip > inLeft)
                    skip = inLeft;
            }
            inPtr += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* outPtr = buf;
    size_t outLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buf, size_t(outPtr - buf));
    iconv_close(cd);
    return out;
}

std::string Cp932ToUtf8(const std::string& cp932)
{
    return Convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD");
}

std::string Utf8ToCp932(const std::string& utf8)
{
    return Convert("CP932", "UTF-8", utf8, "?");
}
