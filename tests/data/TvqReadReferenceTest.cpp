// The data lines of a .tvq file are read in place, in one pass. Users' files must read
// exactly as they did when every line and token was copied out through the text reader's
// cursors: this test keeps that reading as a reference and compares the two, cell by cell
// and bit by bit, on the samples, the fuzz corpus and reproducers, every cut of them and
// damaged copies.
#include "data/CCategoryCellIO.h"
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CNumberColumn.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "data/CTemplateList.h"
#include "data/CTextCellIO.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"
#include "data/CTextLineIndex.h"
#include "data/CTvqFile.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace tvq_reference {

// --- The reference: the data lines read line by line and token by token through the
// reader's cursors, the text section kept by marker text in a hash map.

class TextIndex {
public:
    void Build(const CTextFileReader& reader, int from)
    {
        CTextFileReader copy(reader);
        const int begin = copy.FindLine("[BEGIN_TEXT_LINE]", from);
        if (begin >= 0) {
            for (int i = begin + 1; i < copy.GetLineCount(); ++i) {
                const char* line = copy.GetLine(i);
                if (!line || line[0] != '<')
                    continue;
                const char* end = std::strchr(line, '>');
                if (!end)
                    continue;
                m_texts.emplace(std::string(line, size_t(end - line + 1)), std::string(end + 1));
            }
        }
        m_built = true;
    }
    bool IsBuilt() const { return m_built; }
    const char* Find(const char* marker) const
    {
        auto it = m_texts.find(marker);
        return it == m_texts.end() ? nullptr : it->second.c_str();
    }

private:
    std::unordered_map<std::string, std::string> m_texts;
    bool m_built = false;
};

bool IsMarkerLine(const char* line, const char* marker)
{
    while (*line == ' ' || *line == '\t')
        ++line;
    if (*line != '[')
        return false;
    return CString(line).Trim() == marker;
}

int FindMarker(CTextFileReader& reader, const char* marker, int from)
{
    const int first = reader.FindLineTrimmed(marker);
    if (first < 0 || first >= from)
        return first;
    const CString wanted(marker);
    for (int i = std::max(from, 0); i < reader.GetLineCount(); ++i) {
        const char* line = reader.GetLine(i);
        if (line && CString(line).Trim() == wanted)
            return i;
    }
    return -1;
}

template <class T>
bool ParseWhole(const char* text, const char* end, T& value)
{
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end && result.ptr != text;
}

bool ParseStoredPair(const char* text, const char* end, COrientation& pair)
{
    const char* slash = static_cast<const char*>(std::memchr(text, '/', size_t(end - text)));
    if (!slash || slash - text > 4 || end - slash > 5)
        return false;
    int strike = 0, dip = 0;
    if (!ParseWhole(text, slash, strike) || !ParseWhole(slash + 1, end, dip))
        return false;
    if (*(slash + 1) == '+' || strike < -90 || strike > 90 || dip < -90 || dip > 90)
        return false;
    pair = COrientation(strike, dip);
    return true;
}

class Cells {
public:
    Cells(const CTextFileReader& reader, CDataTable& table) : m_reader(reader), m_table(table) {}

    bool Read(CTextFileReader& reader, int row)
    {
        const int count = std::min(m_table.GetColumnCount(), reader.GetTokenCount());
        for (int c = 0; c < count; ++c) {
            const char* text = reader.GetToken(c);
            if (!text || !ReadCell(m_table.GetColumn(c), text, row))
                return false;
        }
        return true;
    }

private:
    bool ReadCell(CDataColumn* base, const char* text, int row)
    {
        const char* end = text + std::strlen(text);
        switch (base->GetKind()) {
        case kColumnReal:
        case kColumnPositive: {
            double value = 0.0;
            auto* numeric = dynamic_cast<CNumberColumn*>(base);
            if (numeric && ParseWhole(text, end, value) && std::isfinite(value))
                return numeric->SetValue(row, value) >= 0;
            return m_number.ReadCell(text, base, row);
        }
        case kColumnOrient: {
            COrientation pair;
            auto* orient = dynamic_cast<COrientColumn*>(base);
            if (orient && ParseStoredPair(text, end, pair))
                return orient->SetValue(row, pair) >= 0;
            return m_orient.ReadCell(text, base, row);
        }
        case kColumnCategory: {
            int code = 0;
            auto* category = dynamic_cast<CCategoryColumn*>(base);
            if (category && ParseWhole(text, end, code))
                return category->SetRecordCode(row, code) >= 0;
            return m_category.ReadCell(text, base, row);
        }
        case kColumnText: {
            if (!m_index.IsBuilt())
                BuildIndex();
            const char* value = m_index.Find(text);
            return static_cast<CTextColumn*>(base)->SetValue(row, value ? value : "") >= 0;
        }
        }
        return false;
    }

    void BuildIndex()
    {
        int after = m_reader.GetLineCount();
        CTextFileReader copy(m_reader);
        for (int i = m_reader.GetCurrentLineIndex() + 1; i < copy.GetLineCount(); ++i) {
            const char* line = copy.GetLine(i);
            if (line && IsMarkerLine(line, "[END_DATA_LINE]")) {
                after = i + 1;
                break;
            }
        }
        m_index.Build(m_reader, after);
    }

    const CTextFileReader& m_reader;
    CDataTable& m_table;
    CNumberFormat m_number;
    COrientCellIO m_orient;
    CCategoryCellIO m_category;
    TextIndex m_index;
};

bool ReadDataLines(CDataTable& table, CTextFileReader& reader, int recordCountHint)
{
    const int begin = FindMarker(reader, "[BEGIN_DATA_LINE]", reader.GetCurrentLineIndex());
    if (begin < 0 || !reader.SeekLine(begin) || !reader.NextLine())
        return false;
    const int columns = table.GetColumnCount();
    const int linesAfter = reader.GetLineCount() - begin - 1;
    int capacity = std::clamp(recordCountHint, 0, linesAfter);
    if (columns > 0 && !table.SetRecordCapacity(capacity))
        return false;
    Cells cells(reader, table);
    while (const char* line = reader.NextLine()) {
        if (IsMarkerLine(line, "[END_DATA_LINE]"))
            return true;
        if (columns == 0 || reader.GetTokenCount() != columns)
            continue;
        if (table.GetRecordCount() >= capacity) {
            capacity = std::min(std::max(capacity * 2, 64), linesAfter);
            if (!table.SetRecordCapacity(capacity))
                return false;
        }
        const int row = table.AddRecord();
        if (row < 0 || !cells.Read(reader, row))
            return false;
    }
    return false;
}

// --- Comparing

struct Outcome {
    std::unique_ptr<CDataTable> table; // null when the block or the data lines failed
    int lineAfter = -1;                 // the reader's current line afterwards
};

template <class ReadLines>
Outcome ReadBytesWith(const std::string& bytes, ReadLines readLines)
{
    Outcome outcome;
    CTextFileReader reader;
    if (!reader.SetText(bytes.data(), int(bytes.size())))
        return outcome;
    int records = 0;
    CTemplateList templates;
    std::unique_ptr<CDataTable> table(templates.ReadTable(reader, 2, &records));
    if (table && readLines(*table, reader, records))
        outcome.table = std::move(table);
    outcome.lineAfter = reader.GetCurrentLineIndex();
    return outcome;
}

// Same columns, same record count and the very same cells (doubles bit for bit).
void ExpectSameCells(const CDataTable& a, const CDataTable& b, const std::string& what)
{
    ASSERT_EQ(a.GetColumnCount(), b.GetColumnCount()) << what;
    ASSERT_EQ(a.GetRecordCount(), b.GetRecordCount()) << what;
    for (int c = 0; c < a.GetColumnCount(); ++c) {
        const CDataColumn* x = a.GetColumn(c);
        const CDataColumn* y = b.GetColumn(c);
        ASSERT_EQ(x->GetKind(), y->GetKind()) << what;
        ASSERT_EQ(x->GetCount(), y->GetCount()) << what;
        for (int r = 0; r < a.GetRecordCount(); ++r) {
            switch (x->GetKind()) {
            case kColumnReal:
            case kColumnPositive: {
                const double p = static_cast<const CNumberColumn*>(x)->GetValue(r);
                const double q = static_cast<const CNumberColumn*>(y)->GetValue(r);
                ASSERT_EQ(std::memcmp(&p, &q, sizeof p), 0) << what << " cell " << c << ":" << r << " " << p << " " << q;
                break;
            }
            case kColumnOrient:
                ASSERT_EQ(static_cast<const COrientColumn*>(x)->GetValue(r),
                          static_cast<const COrientColumn*>(y)->GetValue(r)) << what << " cell " << c << ":" << r;
                break;
            case kColumnCategory:
                ASSERT_EQ(static_cast<const CCategoryColumn*>(x)->GetRecordCode(r),
                          static_cast<const CCategoryColumn*>(y)->GetRecordCode(r)) << what << " cell " << c << ":" << r;
                break;
            case kColumnText:
                ASSERT_STREQ(static_cast<const CTextColumn*>(x)->GetValue(r),
                             static_cast<const CTextColumn*>(y)->GetValue(r)) << what << " cell " << c << ":" << r;
                break;
            }
        }
    }
}

void ExpectReadsAsBefore(const std::string& bytes, const std::string& what)
{
    const Outcome before = ReadBytesWith(bytes, ReadDataLines);
    const Outcome now = ReadBytesWith(bytes, [](CDataTable& table, CTextFileReader& reader, int records) {
        return CTvqFile().ReadDataLines(table, reader, records) != FALSE;
    });
    ASSERT_EQ(before.table != nullptr, now.table != nullptr) << what;
    EXPECT_EQ(before.lineAfter, now.lineAfter) << what;
    if (before.table)
        ExpectSameCells(*before.table, *now.table, what);
}

std::vector<std::filesystem::path> Inputs()
{
    const std::filesystem::path root(VRD_SOURCE_DIR);
    std::vector<std::filesystem::path> files;
    for (const char* dir : {"samples", "fuzz/corpus/tvq", "fuzz/reproducers/tvq"})
        for (const auto& entry : std::filesystem::directory_iterator(root / dir))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Cuts of the file: every one from its data lines on in a small file; in a larger one,
// every one in its first data lines and in its last lines (the end of the data lines and
// the text section). And a spread of the rest, where the field-definition block is cut.
std::vector<size_t> CutsOf(const std::string& bytes)
{
    const size_t size = bytes.size();
    const size_t data = std::min(bytes.find("[BEGIN_DATA_LINE]"), size);
    const bool large = size > 16384;
    const size_t spread = large ? 4999 : size > 1500 ? 97 : 7;
    const size_t head = size <= 1500 ? size : large ? 300 : 600, tail = large ? 100 : 300;
    std::vector<size_t> cuts;
    for (size_t n = 0; n <= size; ++n)
        if ((n >= data && n - data < head) || size - n < tail || n % spread == 0)
            cuts.push_back(n);
    return cuts;
}

TEST(TvqReadReferenceTest, SamplesCorpusAndReproducersReadAsBeforeWholeAndCut)
{
    const auto files = Inputs();
    ASSERT_GE(files.size(), 5u);
    std::vector<std::string> seen;
    for (const auto& file : files) {
        const std::string bytes = ReadBytes(file);
        ASSERT_FALSE(bytes.empty()) << file;
        if (std::find(seen.begin(), seen.end(), bytes) != seen.end())
            continue;
        seen.push_back(bytes);
        for (size_t n : CutsOf(bytes)) {
            ExpectReadsAsBefore(bytes.substr(0, n), file.filename().string() + " cut at " + std::to_string(n));
            if (HasFatalFailure())
                return;
        }
    }
}

// The shapes of cell a writer never produces, and text-section lines out of the ordinary,
// put into the data lines of a sample.
TEST(TvqReadReferenceTest, UnusualCellsAndTextLinesReadAsBefore)
{
    const std::string sample = ReadBytes(std::filesystem::path(VRD_SOURCE_DIR) / "samples/bh-small.tvq");
    const size_t dataStart = sample.find("[BEGIN_DATA_LINE]\r\n") + 19;
    const size_t textStart = sample.find("[BEGIN_TEXT_LINE]\r\n") + 19;
    ASSERT_LT(dataStart, textStart);
    const std::vector<std::string> cells = {
        "1e5",     "+1",        ".5",          "5.",         "-0.000",   "0x10",        "1234567890123456.5",
        "inf",     "-nan",      "9999999999",  "-2147483648", "00012",   "1.5 ",        " 1.5",
        "0.1e-3",  "+30/45",    "30/+45",      "091/0",      "-90/-90",  "90/9O",       "N30E/45W",
        "3O/45",   "<6:0>",     "<06:0>",      "<6:00>",     "<6:99999>", "<6:4294967296>", "<6:-1>",
        "<6:1",    "6:1>",      "x<6:1>",      "<6:1>x",     "\x82\xA0", "\x82",        "\xE0,",
        "12345678901234567", "0.000000000000001", "-.5", "1.", "1..2", "--1", "<9999:0>", "<4095:3>",
        "<4096:3>", "-0",    "-",           "999999999",  "-999999999", "1000000000",  "-0/-0",      "-/5",
        "12345678.1234567", "12345678.12345678", "123456789.5", "0.12345678", "1.123456789", "-12345678",
        "12345678", "123456789", "00000000.00000001", "7.", "9999999999999999",
        // Separators and digit runs at the edges of the shapes the masked line reader takes.
        "\t1.5", "1.5\t", "1.5,", ",,1.5", "0090/-0090", "-090/90", "1234/5", "5/12345", "90/-91", "-91/0",
        "<:1>", "<6:>", "<6>", "<6:1:2>", "<>", "<6:123456789>", "<123456789:1>", "<6:0123>", "1.5.",
        "12345678.", "-00000001.00000001", "1\x1f", "99999999", "-99999999",
        // Numbers of eight bytes and just over, a point anywhere in them.
        "1234.567", "-1234.567", "1.234567", "123456.7", "1234567.8", "-123456.78", "1.2.3", "1.-2", "-1-2",
        // The end line's marker in a data line that is not the end line.
        "[END_DATA_LINE]", "x[END_DATA_LINE]"};
    const std::vector<std::string> textLines = {
        "<6:0>one",        "<6:0>again",  "<06:1>zero-led", "<6:2",         "x<6:3>no",
        "<6:4>a>b",        "<6:5>",       "<5:6>other column", "<6:99999>far", "<6:7>\x82>trail",
        std::string("<6:8>with\0zero", 14), "[END_TEXT_LINE]", "<6:9>after the end", "<4096:3>wide", "<6:4294967296>big"};
    std::mt19937 rng(3406);
    for (int round = 0; round < 400; ++round) {
        std::string text = sample;
        // Replace a few fields of data lines.
        for (int k = 0, edits = 1 + int(rng() % 4); k < edits; ++k) {
            const size_t at = dataStart + rng() % (textStart - dataStart - 40);
            size_t start = text.find_last_of(",\n", at) + 1;
            size_t end = text.find_first_of(",\r", at);
            if (end == std::string::npos || end < start)
                continue;
            text.replace(start, end - start, cells[rng() % cells.size()]);
        }
        // And add a few lines to the text section.
        const size_t textAt = text.find("[BEGIN_TEXT_LINE]\r\n") + 19;
        for (int k = 0, added = int(rng() % 4); k < added; ++k) {
            const std::string& line = textLines[rng() % textLines.size()];
            text.insert(textAt, line + "\r\n");
        }
        ExpectReadsAsBefore(text, "round " + std::to_string(round));
        if (HasFatalFailure())
            return;
    }
}

// A text cell finds its text by its marker, also where the marker is kept by its text
// (a column past the table of markers, a record past the file's lines, a leading zero).
TEST(TvqReadReferenceTest, TextCellsFindTheirTextsByEveryKindOfMarker)
{
    const std::string sample = ReadBytes(std::filesystem::path(VRD_SOURCE_DIR) / "samples/bh-small.tvq");
    for (const std::string marker : {"<6:1>", "<4096:3>", "<6:99999>", "<06:1>", "<6:4294967296>"}) {
        std::string text = sample;
        // The first data line's last field (its text cell) becomes the marker.
        const size_t line = text.find("[BEGIN_DATA_LINE]\r\n") + 19;
        const size_t lineEnd = text.find('\r', line);
        const size_t lastField = text.rfind(',', lineEnd) + 1;
        text.replace(lastField, lineEnd - lastField, marker);
        text.insert(text.find("[BEGIN_TEXT_LINE]\r\n") + 19, marker + "found\r\n");
        ExpectReadsAsBefore(text, marker);
        const Outcome now = ReadBytesWith(text, [](CDataTable& table, CTextFileReader& reader, int records) {
            return CTvqFile().ReadDataLines(table, reader, records) != FALSE;
        });
        ASSERT_TRUE(now.table) << marker;
        const auto* column = dynamic_cast<const CTextColumn*>(now.table->GetColumn(6));
        ASSERT_TRUE(column) << marker;
        EXPECT_STREQ(column->GetValue(0), "found") << marker;
    }
}

// Records are appended to the columns in batches: lines of other shapes (a cell for its
// handler, a field too few or too many) next to a batch's edges, and record-count hints
// that make the columns grow as the records come.
TEST(TvqReadReferenceTest, LargeFileWithOtherLinesAtBatchEdgesAndAnyHintReadsAsBefore)
{
    const std::string sample = ReadBytes(std::filesystem::path(VRD_SOURCE_DIR) / "samples/bh-large.tvq");
    const size_t hintAt = sample.find("LINE_COUNT,2000\r\n");
    ASSERT_NE(hintAt, std::string::npos);
    // Data line n (0 based) changed by what a test case gives.
    auto changeLine = [&](std::string& text, int n, const std::string& cell, bool replaceFirst) {
        size_t at = text.find("[BEGIN_DATA_LINE]\r\n") + 19;
        for (int k = 0; k < n; ++k)
            at = text.find('\n', at) + 1;
        const size_t comma = text.find(',', at);
        if (replaceFirst)
            text.replace(at, comma - at, cell);
        else
            text.insert(text.find('\r', at), cell);
    };
    const std::vector<int> lines = {0, 1, 510, 511, 512, 513, 1023, 1024, 1999};
    const struct {
        const char* cell;
        bool replaceFirst;
    } changes[] = {{"1e0", true}, {"12345678901234567", true}, {"", true}, {",9", false}, {",,\t", false}, {"-", true}};
    for (const char* hint : {"0", "1", "63", "511", "512", "2000", "90000"}) {
        std::string base = sample;
        base.replace(hintAt, 15, std::string("LINE_COUNT,") + hint);
        ExpectReadsAsBefore(base, std::string("hint ") + hint);
        for (const auto& change : changes) {
            std::string text = base;
            for (int n : lines)
                changeLine(text, n, change.cell, change.replaceFirst);
            ExpectReadsAsBefore(text, std::string("hint ") + hint + " cell '" + change.cell + "'");
            if (HasFatalFailure())
                return;
        }
    }
}

// Bytes that steer the line and field scanners (zero, line ends, separators, lead bytes)
// and lines longer than a line the reader hands out.
TEST(TvqReadReferenceTest, DamagedBytesAndLongLinesReadAsBefore)
{
    const std::string sample = ReadBytes(std::filesystem::path(VRD_SOURCE_DIR) / "samples/bh-small.tvq");
    const size_t dataStart = sample.find("[BEGIN_DATA_LINE]");
    const char specials[] = {'\0', '\r', '\n', ',', '\t', '<', '>', '[', ']', ' ', '-', '.', '/', '9', char(0x82),
                             char(0x9F), char(0xE0), char(0xFC), char(0xFF)};
    std::mt19937 rng(1120);
    for (int round = 0; round < 400; ++round) {
        std::string text = sample;
        for (int k = 0, flips = 1 + int(rng() % 5); k < flips; ++k) {
            // Mostly in the data and text sections, sometimes anywhere.
            const size_t from = rng() % 8 ? dataStart : 0;
            const size_t at = from + rng() % (text.size() - from);
            switch (rng() % 4) {
            case 0:
                text.insert(at, 1, specials[rng() % sizeof specials]);
                break;
            case 1:
                text.erase(at, 1);
                break;
            case 2:
                // A field run long enough to cut the line near the reader's limit.
                text.insert(at, std::string(1000 + rng() % 60, rng() % 2 ? '7' : char(0x82)));
                break;
            default:
                text[at] = specials[rng() % sizeof specials];
                break;
            }
        }
        ExpectReadsAsBefore(text, "round " + std::to_string(round));
        if (HasFatalFailure())
            return;
    }
}

} // namespace tvq_reference
