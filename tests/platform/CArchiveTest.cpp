/*
 * Exercises the binary archive: WriteSample writes every kind of value in one order and ReadSample
 * reads them back in the same order, for a round trip and for data cut at every point. Further
 * tests pin the exact bytes of integers, doubles, string length prefixes and counts, read UTF-16
 * strings as CP932, and split text lines. Every failure is expected as a CArchiveException:
 * reading the wrong direction, lengths or counts larger than the data, truncation, and random
 * bytes, which must never leave the position past the end of the data.
 */
#include "platform/CArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Each int is cut to a BYTE, so expected layouts can be written inline.
std::vector<BYTE> Bytes(std::initializer_list<int> list)
{
    std::vector<BYTE> v;
    for (int b : list)
        v.push_back(BYTE(b));
    return v;
}

// Every kind of value, written in one go.
std::vector<BYTE> WriteSample()
{
    CArchive ar;
    // ReadSample reads in exactly this order, so any change here must be made there too; -0.0
    // checks the sign bit survives, and 300 characters need the long length prefix.
    ar << BYTE(0xAB) << WORD(0xBEEF) << int16_t(-2) << int32_t(-123456789) << uint32_t(0xDEADBEEF)
       << 3.25 << -0.0 << CString("") << CString("表示") << CString(std::string(300, 'x'));
    // 5 takes the two-byte count, 70000 the escaped wide form (see CountPrefixes).
    ar.WriteCount(5);
    ar.WriteCount(70000);
    const char raw[] = {'r', 'a', 'w'};
    ar.Write(raw, 3);
    // The first line ends in CRLF and the last has none, so ReadString must return it at the end
    // of the data.
    ar.WriteString("line one\r\n");
    ar.WriteString("last");
    return ar.GetBuffer();
}

// Reads back what WriteSample wrote; throws when the data is cut short.
void ReadSample(CArchive& ar, bool check)
{
    BYTE b; WORD w; int16_t s; int32_t i; uint32_t u; double d1, d2;
    CString e, t, l;
    ar >> b >> w >> s >> i >> u >> d1 >> d2 >> e >> t >> l;
    const DWORD c1 = ar.ReadCount(), c2 = ar.ReadCount();
    char raw[3];
    ar.Read(raw, 3);
    CString line1, line2, none;
    // ReadString reports the end of the data by returning false, not by throwing; turning that
    // into endOfFile makes every truncation throw.
    if (!ar.ReadString(line1) || !ar.ReadString(line2))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The truncation test passes false, where only the throw matters.
    if (!check)
        return;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, -123456789);
    EXPECT_EQ(u, 0xDEADBEEFu);
    EXPECT_EQ(d1, 3.25);
    // -0.0 compares equal to 0.0, so only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(d2));
    EXPECT_EQ(e, "");
    EXPECT_EQ(t, "表示");
    EXPECT_EQ(l, CString(std::string(300, 'x')));
    EXPECT_EQ(c1, 5u);
    EXPECT_EQ(c2, 70000u);
    EXPECT_EQ(std::string(raw, 3), "raw");
    EXPECT_EQ(line1, "line one");
    EXPECT_EQ(line2, "last");
    EXPECT_FALSE(ar.ReadString(none));
    EXPECT_EQ(ar.Remaining(), 0u);
}

}  // namespace

TEST(CArchiveTest, RoundTripsEveryType)
{
    // An archive built from a buffer is a loading one.
    CArchive ar(WriteSample());
    ASSERT_TRUE(ar.IsLoading());
    ReadSample(ar, true);
}

TEST(CArchiveTest, IntegersAndDoublesAreLittleEndian)
{
    CArchive ar;
    ar << int32_t(0x01020304) << WORD(0x0506) << 1.0;
    // 1.0 as a double is 0x3FF0000000000000, written low byte first.
    EXPECT_EQ(ar.GetBuffer(), Bytes({4, 3, 2, 1, 6, 5, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(CArchiveTest, StringLengthPrefixes)
{
    // Up to 254 takes one byte; from 255, 0xFF then a 16-bit length; 70000 is 0x11170, so it takes
    // 0xFF 0xFFFF then the 32-bit 70 11 01 00.
    struct Case {
        size_t length;
        std::vector<BYTE> prefix;
    } cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        // 0xFFFE is the marker for UTF-16 text, so it already takes the long form.
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'a');
        CArchive out;
        out << CString(text);
        std::vector<BYTE> expected = c.prefix;
        expected.insert(expected.end(), text.begin(), text.end());
        EXPECT_EQ(out.GetBuffer(), expected);

        CArchive in(out.GetBuffer());
        CString back;
        in >> back;
        EXPECT_EQ(back.str(), text);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(CArchiveTest, CountPrefixes)
{
    // Counts are 16-bit little-endian; 70000 takes the 0xFFFF escape followed by 32 bits.
    struct Case {
        DWORD count;
        std::vector<BYTE> bytes;
    } cases[] = {
        {0, Bytes({0x00, 0x00})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        // 0xFFFF itself is the escape, so a count of 65,535 takes the wide form.
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CArchive out;
        out.WriteCount(c.count);
        EXPECT_EQ(out.GetBuffer(), c.bytes);
        CArchive in(out.GetBuffer());
        EXPECT_EQ(in.ReadCount(), c.count);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(CArchiveTest, ReadsUtf16StringsAsCp932)
{
    // 0xFF 0xFFFE marker, then a length of 3 UTF-16 units: "Aあ" and an unpaired surrogate.
    CArchive ar(Bytes({0xFF, 0xFE, 0xFF, 0x03, 'A', 0, 0x42, 0x30, 0x00, 0xD8, 'z'}));
    CString s;
    ar >> s;
    EXPECT_EQ(s, "Aあ?");
    EXPECT_EQ(ar.Remaining(), 1u);
}

TEST(CArchiveTest, ReadStringSplitsLines)
{
    // Only LF and CRLF end a line: the lone CR stays inside "b\rc", "\r\n\n" yields an empty line,
    // and the unterminated "last" is still returned.
    const char text[] = "a\r\n\nb\rc\nlast";
    CArchive ar(reinterpret_cast<const BYTE*>(text), std::strlen(text));
    std::vector<std::string> lines;
    CString line;
    while (ar.ReadString(line))
        lines.push_back(line.str());
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b\rc", "last"}));
}

TEST(CArchiveTest, WrongDirectionThrows)
{
    CArchive out;
    BYTE b;
    try {
        out >> b;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    CArchive in(Bytes({1}));
    try {
        in << b;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
}

TEST(CArchiveTest, LengthsAndCountsBeyondTheDataThrowBeforeAllocating)
{
    // A string claiming 4 GB with 2 bytes behind it.
    CArchive huge(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}));
    CString s("kept");
    EXPECT_THROW(huge >> s, CArchiveException);
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(huge.GetPosition(), 0u);  // a failed read consumes nothing

    CArchive ar(std::vector<BYTE>(16));
    // 4 items of 4 bytes fill the 16 bytes exactly, so they pass.
    EXPECT_NO_THROW(ar.CheckCount(4, 4));
    EXPECT_NO_THROW(ar.CheckCount(0, 0));
    // 20 bytes need more than 16; a negative count; 17 zero-size items are refused though they
    // take no bytes; and 2^62 times 8 overflows 64 bits.
    struct { long long count; size_t size; } bad[] = {{5, 4}, {-1, 1}, {17, 0}, {1LL << 62, 8}};
    for (auto c : bad) {
        try {
            ar.CheckCount(c.count, c.size);
            ADD_FAILURE() << c.count;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    }
}

TEST(CArchiveTest, TruncatedDataThrowsAtEveryCut)
{
    const std::vector<BYTE> full = WriteSample();
    // The last line has no line end, so the data may only be cut before "last" begins.
    const size_t lastLine = full.size() - 4;
    for (size_t cut = 0; cut < lastLine; ++cut) {
        SCOPED_TRACE(cut);
        CArchive ar(full.data(), cut);
        EXPECT_THROW(ReadSample(ar, false), CArchiveException);
    }
}

TEST(CArchiveTest, RandomBytesNeverCrash)
{
    // A fixed seed makes any failing round repeat.
    std::mt19937 rng(12345);
    for (int round = 0; round < 2000; ++round) {
        std::vector<BYTE> data(rng() % 64);
        for (BYTE& b : data)
            b = BYTE(rng() % 4 == 0 ? 0xFF : rng());
        CArchive ar(data);
        try {
            // Only an exception ends this loop, with each read kind picked at random.
            for (;;) {
                switch (rng() % 6) {
                case 0: { CString s; ar >> s; break; }
                case 1: { double d; ar >> d; break; }
                case 2: { int32_t i; ar >> i; break; }
                case 3: { const DWORD n = ar.ReadCount(); ar.CheckCount(n, 2); break; }
                case 4: { CString l; if (!ar.ReadString(l)) AfxThrowArchiveException(CArchiveException::endOfFile); break; }
                default: { BYTE buf[5]; ar.Read(buf, rng() % 6); break; }
                }
            }
        } catch (const CArchiveException&) {
        }
        // Whatever the bytes were, the position never passes the end of the data.
        EXPECT_LE(ar.GetPosition(), data.size());
    }
}
