/*
 * Implements an archive over a byte buffer that either appends (store) or consumes from a read
 * position (load); the constructor fixes the mode and each read or write throws CArchiveException
 * when the mode does not match. Integers are written little-endian byte by byte, doubles as their
 * raw 64-bit pattern, strings and counts behind escalating length prefixes that the readers
 * mirror. Reads pass through Need, which refuses to run past the end, and the string and count
 * readers restore the position when any step throws.
 */
#include "platform/CArchive.h"

#include "platform/cp932.h"

#include <cstring>
#include <string>

void AfxThrowArchiveException(int cause)
{
    throw CArchiveException(cause);
}

CArchive::CArchive() : m_mode(store) {}

CArchive::CArchive(const BYTE* data, size_t length) : m_mode(load)
{
    // A null pointer gives an empty loading archive whatever length says.
    if (data)
        m_buffer.assign(data, data + length);
}

CArchive::CArchive(std::vector<BYTE> data) : m_mode(load), m_buffer(std::move(data)) {}

void CArchive::Need(size_t length) const
{
    // Reading a storing archive throws writeOnly; asking for more than remains throws endOfFile
    // before anything is touched.
    if (m_mode != load)
        AfxThrowArchiveException(CArchiveException::writeOnly);
    if (length > Remaining())
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void CArchive::CheckCount(long long count, size_t elementSize) const
{
    // An element takes at least one byte, so a count of empty elements is bounded too.
    const size_t size = elementSize ? elementSize : 1;
    // Dividing what remains, not multiplying count, cannot overflow: with 10 bytes left and 4-byte
    // elements, 10 / 4 = 2, so a count of 2 passes and 3 throws badIndex.
    if (count < 0 || static_cast<unsigned long long>(count) > Remaining() / size)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

void CArchive::Write(const void* data, size_t length)
{
    if (m_mode != store)
        AfxThrowArchiveException(CArchiveException::readOnly);
    if (length == 0)
        return;
    const BYTE* p = static_cast<const BYTE*>(data);
    m_buffer.insert(m_buffer.end(), p, p + length);
    // A storing archive keeps its position at the end of what it holds, so GetPosition reports the
    // bytes stored.
    m_pos = m_buffer.size();
}

void CArchive::Read(void* data, size_t length)
{
    Need(length);
    // Need still checks the mode for zero bytes; the early return skips memcpy, whose pointer may
    // be null for an empty buffer.
    if (length == 0)
        return;
    std::memcpy(data, m_buffer.data() + m_pos, length);
    m_pos += length;
}

namespace {

template <typename U>
void PutLE(CArchive& ar, U v)
{
    // Byte i holds bits 8i to 8i+7, so 0x1234 as uint16_t is written 0x34 then 0x12.
    BYTE b[sizeof(U)];
    for (size_t i = 0; i < sizeof(U); ++i)
        b[i] = BYTE(v >> (8 * i));
    ar.Write(b, sizeof b);
}

template <typename U>
U GetLE(CArchive& ar)
{
    BYTE b[sizeof(U)];
    ar.Read(b, sizeof b);
    U v = 0;
    for (size_t i = 0; i < sizeof(U); ++i)
        v |= U(U(b[i]) << (8 * i));
    return v;
}

// Picks 1 to 4 bytes by range: U+00E9 is below 0x800, so it becomes 0xC0|3 = 0xC3 and 0x80|0x29 =
// 0xA9.
void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE to UTF-8; unpaired surrogates become '?' (there is no CP932 replacement character).
std::string Utf16LeToUtf8(const BYTE* p, size_t units)
{
    std::string out;
    out.reserve(units * 3);
    for (size_t i = 0; i < units; ++i) {
        // Each unit is two bytes, low byte first, so the caller must supply 2 * units bytes.
        uint32_t u = p[2 * i] | (uint32_t(p[2 * i + 1]) << 8);
        // A high surrogate joins a following low one: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const uint32_t lo = p[2 * i + 2] | (uint32_t(p[2 * i + 3]) << 8);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00));
                ++i;
                continue;
            }
        }
        // A lone low surrogate, or a high one without its partner (also as the last unit), ends up
        // here.
        if (u >= 0xD800 && u <= 0xDFFF)
            u = '?';
        AppendUtf8(out, u);
    }
    return out;
}

}  // namespace

CArchive& CArchive::operator<<(BYTE v) { Write(&v, 1); return *this; }
CArchive& CArchive::operator<<(WORD v) { PutLE<uint16_t>(*this, v); return *this; }
// Signed values go out as the unsigned type of the same width, so int16_t -1 is written FF FF.
CArchive& CArchive::operator<<(int16_t v) { PutLE<uint16_t>(*this, uint16_t(v)); return *this; }
CArchive& CArchive::operator<<(int32_t v) { PutLE<uint32_t>(*this, uint32_t(v)); return *this; }
CArchive& CArchive::operator<<(uint32_t v) { PutLE<uint32_t>(*this, v); return *this; }

CArchive& CArchive::operator<<(double v)
{
    uint64_t bits;
    static_assert(sizeof bits == sizeof v);
    // memcpy copies the bit pattern without breaking aliasing rules; the static_assert ties the
    // two sizes.
    std::memcpy(&bits, &v, sizeof bits);
    PutLE<uint64_t>(*this, bits);
    return *this;
}

CArchive& CArchive::operator<<(const CString& s)
{
    const size_t n = s.str().size();
    // Below 0xFF one byte; below 0xFFFE a 0xFF escape and a WORD; else 0xFF, 0xFFFF and a DWORD,
    // because the reader takes WORD 0xFFFE as the UTF-16 marker and 0xFFFF as the DWORD escape. A
    // 300-byte string starts FF 2C 01.
    if (n < 0xFF) {
        *this << BYTE(n);
    } else if (n < 0xFFFE) {
        *this << BYTE(0xFF) << WORD(n);
    } else {
        *this << BYTE(0xFF) << WORD(0xFFFF) << uint32_t(n);
    }
    // The bytes go out as held, with no terminator and no conversion.
    Write(s.str().data(), n);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& v) { Read(&v, 1); return *this; }
CArchive& CArchive::operator>>(WORD& v) { v = GetLE<uint16_t>(*this); return *this; }
CArchive& CArchive::operator>>(int16_t& v) { v = int16_t(GetLE<uint16_t>(*this)); return *this; }
CArchive& CArchive::operator>>(int32_t& v) { v = int32_t(GetLE<uint32_t>(*this)); return *this; }
CArchive& CArchive::operator>>(uint32_t& v) { v = GetLE<uint32_t>(*this); return *this; }

CArchive& CArchive::operator>>(double& v)
{
    const uint64_t bits = GetLE<uint64_t>(*this);
    std::memcpy(&v, &bits, sizeof v);
    return *this;
}

CArchive& CArchive::operator>>(CString& s)
{
    // The prefix is read as a whole before anything is consumed, so a failed read
    // leaves the position where it was.
    const size_t start = m_pos;
    try {
        bool unicode = false;
        uint32_t n = 0;
        // A 0xFF byte followed by WORD 0xFFFE marks UTF-16 text and restarts the prefix; a second
        // marker throws badClass.
        for (;;) {
            const BYTE b = GetLE<uint8_t>(*this);
            if (b < 0xFF) {
                n = b;
                break;
            }
            const WORD w = GetLE<uint16_t>(*this);
            if (w == 0xFFFE) {
                // Marker for UTF-16 text: the length prefix follows.
                if (unicode)
                    AfxThrowArchiveException(CArchiveException::badClass);
                unicode = true;
                continue;
            }
            // FF, FF FF, then 00 00 01 00 reads n = 65536.
            n = (w < 0xFFFF) ? w : GetLE<uint32_t>(*this);
            break;
        }
        // For UTF-16 n counts 16-bit units, so n = 5 needs 10 bytes; Need checks them before p is
        // used.
        const size_t bytes = unicode ? size_t(n) * 2 : size_t(n);
        Need(bytes);
        const BYTE* p = m_buffer.data() + m_pos;
        // UTF-16 text is converted through UTF-8 into CP932; 8-bit text is kept byte for byte.
        if (unicode)
            s = CString(Utf8ToCp932(Utf16LeToUtf8(p, n)));
        else
            s = CString(std::string(reinterpret_cast<const char*>(p), bytes));
        m_pos += bytes;
    } catch (...) {
        // Any exception, conversion or allocation failures included, puts the position back before
        // rethrowing.
        m_pos = start;
        throw;
    }
    return *this;
}

void CArchive::WriteString(const char* text)
{
    if (text)
        Write(text, std::strlen(text));
}

BOOL CArchive::ReadString(CString& line)
{
    if (m_mode != load)
        AfxThrowArchiveException(CArchiveException::writeOnly);
    // An empty remainder gives FALSE, but a lone "\n" at the end still gives TRUE with an empty
    // line.
    if (Remaining() == 0)
        return FALSE;
    const char* begin = reinterpret_cast<const char*>(m_buffer.data()) + m_pos;
    const size_t rest = Remaining();
    const void* lf = std::memchr(begin, '\n', rest);
    // len excludes the LF while the position skips past it: "ab\r\n" yields "ab" and advances 4; a
    // final line without LF is taken whole.
    size_t len = lf ? size_t(static_cast<const char*>(lf) - begin) : rest;
    m_pos += lf ? len + 1 : len;
    if (lf && len > 0 && begin[len - 1] == '\r')
        --len;
    line = CString(std::string(begin, len));
    return TRUE;
}

void CArchive::WriteCount(DWORD count)
{
    // 0xFFFF itself must take the long form, since the reader reads it as the escape: 65535 is
    // written FF FF FF FF 00 00.
    if (count < 0xFFFF) {
        *this << WORD(count);
    } else {
        *this << WORD(0xFFFF) << uint32_t(count);
    }
}

DWORD CArchive::ReadCount()
{
    const size_t start = m_pos;
    try {
        const WORD w = GetLE<uint16_t>(*this);
        return w != 0xFFFF ? w : GetLE<uint32_t>(*this);
    } catch (...) {
        // The WORD is given back too when the DWORD after the escape is missing.
        m_pos = start;
        throw;
    }
}
