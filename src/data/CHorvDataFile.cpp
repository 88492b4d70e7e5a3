/*
 * Reads a borehole data file through a CTextFileReader into a title and a vector of corrected
 * Records. Load checks the path, creates an owned reader on its first call and keeps it for later
 * loads, opens the file and hands it to Read. Read picks the layout with DetectVersion, finds the
 * title line and the first record line, and turns each record line into a Record through
 * ParseRecord. ParseRecord converts tokens with TokenToInt and TokenToReal, then brings angles,
 * aperture and codes into range. Each Read starts from an empty title and record list, so no
 * earlier load survives it.
 */
#include "data/CHorvDataFile.h"

#include "data/CTextFileReader.h"
#include "platform/cp932.h"
#include "platform/errors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr const char* kSignature = "HORV Ver3.1 DATA FILE";
constexpr const char* kDataMarker = "@DATA@";
constexpr int kFieldCount = 8;

// Out-of-range angles become 0 rather than being clamped: 95 gives 0, while -90 stays -90.
int CorrectAngle(int value)
{
    return (value < -90 || value > 90) ? 0 : value;
}

// Both a missing code and a too-large one end as kNoCode: -1 gives 12, 11 stays 11, and 12 stays
// 12.
int CorrectCode(int value)
{
    return (value < 0 || value > 11) ? CHorvDataFile::kNoCode : value;
}

} // namespace

CHorvDataFile::CHorvDataFile() = default;

// A null path, or one longer than kMaxPath, leaves the path empty; nothing is read here.
CHorvDataFile::CHorvDataFile(const char* path)
{
    if (path && std::strlen(path) <= size_t(kMaxPath))
        m_path = path;
}

CHorvDataFile::~CHorvDataFile()
{
    delete m_reader;
}

int CHorvDataFile::TokenToInt(const char* text)
{
    if (!text)
        return 0;
    // "9999999999" gives INT_MAX whether long is 32 or 64 bits wide, because strtol saturates at
    // LONG_MAX and the clamp covers the wider case.
    const long value = std::strtol(text, nullptr, 10);
    return int(std::clamp<long>(value, INT_MIN, INT_MAX));
}

double CHorvDataFile::TokenToReal(const char* text, double fallback)
{
    if (!text)
        return fallback;
    const double value = std::strtod(text, nullptr);
    // Text such as "inf", "nan", or a decimal that overflows to infinity returns the fallback.
    return std::isfinite(value) ? value : fallback;
}

const CHorvDataFile::Record* CHorvDataFile::GetRecord(int index)
{
    if (index < 0 || index >= GetCount()) {
        m_error = ERROR_INVALID_INDEX;
        return nullptr;
    }
    return &m_records[size_t(index)];
}

BOOL CHorvDataFile::Load(const char* path)
{
    m_error = CTextFileReader::CheckPath(path);
    if (m_error != 0)
        return FALSE;
    m_path = path;
    // The reader is created once and reused by every later Load of this object.
    if (!m_reader) {
        m_reader = new (std::nothrow) CTextFileReader;
        if (!m_reader) {
            m_error = ERROR_NOT_ENOUGH_MEMORY;
            return FALSE;
        }
    }
    if (!m_reader->Open(path)) {
        // A reader that fails without an error of its own reports 1006. Clearing version, title
        // and records keeps an earlier load from looking current.
        m_error = m_reader->GetError() ? m_reader->GetError() : DWORD(ERROR_FILE_INVALID);
        m_version = 0;
        m_title.clear();
        m_records.clear();
        return FALSE;
    }
    return Read(*m_reader);
}

int CHorvDataFile::DetectVersion(CTextFileReader& reader)
{
    if (reader.GetLineCount() < 2)
        return 0;
    if (reader.FindLine(kSignature) == 0)
        return 2;
    // The token count is taken after GetLine(1), so it is the count of the second line. The older
    // layout needs exactly 8 tokens there.
    if (reader.GetLine(1) && reader.GetTokenCount() == kFieldCount)
        return 1;
    return 0;
}

BOOL CHorvDataFile::Read(CTextFileReader& reader)
{
    m_error = 0;
    m_title.clear();
    m_records.clear();
    m_version = DetectVersion(reader);
    if (m_version == 0) {
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    }
    const int titleLine = m_version == 1 ? 0 : 1;
    int firstRecord = 1;
    if (m_version == 2) {
        // The marker is looked for after the title, which is not one.
        int marker = -1;
        for (int i = titleLine + 1; i < reader.GetLineCount() && marker < 0; ++i) {
            const char* line = reader.GetLine(i);
            if (line && std::strcmp(line, kDataMarker) == 0)
                marker = i;
        }
        if (marker < 0) {
            m_error = ERROR_FILE_INVALID;
            m_version = 0;
            return FALSE;
        }
        firstRecord = marker + 1;
    }
    try {
        if (const char* title = reader.GetLine(titleLine)) {
            const int length = int(std::strlen(title));
            // The title is cut to at most kMaxTitle bytes, at the length SafeTruncateLength
            // chooses.
            m_title.assign(title, size_t(SafeTruncateLength(title, length, kMaxTitle)));
        }
        m_records.reserve(size_t(std::max(reader.GetLineCount() - firstRecord, 0)));
        // When the title or marker is the last line, there are no record lines and Read still
        // succeeds with 0 records.
        if (firstRecord < reader.GetLineCount() && reader.SeekLine(firstRecord)) {
            while (const char* line = reader.NextLine()) {
                // A line without any token (empty, or separators only) is no record.
                if (!*line || reader.GetTokenCount() == 0)
                    continue;
                int firstToken = 0;
                if (m_version == 2) {
                    const char* key = reader.GetToken(0);
                    // In version 2, lines whose first token does not start with 'A' are skipped.
                    // The 'A' token itself is not a field.
                    if (!key || key[0] != 'A')
                        continue;
                    firstToken = 1;
                }
                Record record;
                ParseRecord(reader, firstToken, record);
                // push_back may throw bad_alloc. The handler below then empties title and records,
                // so no partial result remains.
                m_records.push_back(record);
            }
        }
    } catch (const std::bad_alloc&) {
        m_records.clear();
        m_title.clear();
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    m_error = 0;
    return TRUE;
}

void CHorvDataFile::ParseRecord(CTextFileReader& reader, int firstToken, Record& record)
{
    // Missing tokens leave the Record defaults in place. A 5-token line keeps code2..code4 at -1,
    // and CorrectCode turns them into kNoCode. Tokens past the eighth field are ignored.
    const int count = std::min(reader.GetTokenCount() - firstToken, kFieldCount);
    for (int field = 0; field < count; ++field) {
        const char* text = reader.GetToken(firstToken + field);
        if (!text)
            break;
        switch (field) {
        case 0: record.depth = TokenToReal(text, 0.0); break;
        case 1: record.strike = TokenToInt(text); break;
        case 2: record.dip = TokenToInt(text); break;
        case 3: record.code1 = TokenToInt(text); break;
        case 4: record.aperture = TokenToReal(text, 0.0); break;
        case 5: record.code2 = TokenToInt(text); break;
        case 6: record.code3 = TokenToInt(text); break;
        case 7: record.code4 = TokenToInt(text); break;
        }
    }
    record.strike = CorrectAngle(record.strike);
    record.dip = CorrectAngle(record.dip);
    // A negative aperture such as -0.5 becomes 0.
    if (!(record.aperture >= 0.0))
        record.aperture = 0.0;
    record.code1 = CorrectCode(record.code1);
    record.code2 = CorrectCode(record.code2);
    record.code3 = CorrectCode(record.code3);
    record.code4 = CorrectCode(record.code4);
}
