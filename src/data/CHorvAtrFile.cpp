#include "data/CHorvAtrFile.h"

#include "data/ColumnKind.h"
#include "platform/FileAccess.h"
#include "platform/UserLanguage.h"
#include "platform/errors.h"

#include <cstring>
#include <vector>

namespace {

struct FixedColumn {
    int kind;
    int code;
    const char* japanese;
    const char* other;
    int table; // -1: no name table
};

const FixedColumn kColumns[CHorvAtrFile::kColumnCount] = {
    {kColumnReal, 100, "深度", "Depth", -1},
    {kColumnOrient, 101, "走向傾斜", "Strike/Dip", -1},
    {kColumnCategory, 104, "区分", "Sort", 0},
    {kColumnPositive, 105, "開口量", "Aperture", -1},
    {kColumnCategory, 106, "形状", "Form", 1},
    {kColumnCategory, 107, "状態", "Condition", 2},
    {kColumnCategory, 108, "備考", "Remark", 3},
};

// Offsets of the four name tables; version 2 has 12 reserved bytes after each.
const int kTableOffsets[2][CHorvAtrFile::kTableCount] = {
    {128, 272, 416, 560},
    {128, 284, 440, 596},
};

} // namespace

CHorvAtrFile::CHorvAtrFile()
{
    SetLanguage(PRIMARYLANGID(GetUserDefaultLangID()) == LANG_JAPANESE ? kLanguageJapanese : kLanguageOther);
}

void CHorvAtrFile::Clear()
{
    m_version = 0;
    std::memset(m_header, 0, sizeof m_header);
    std::memset(m_names, 0, sizeof m_names);
    std::memset(m_counts, 0, sizeof m_counts);
    m_openCrack = -1;
    m_grout = -1;
}

BOOL CHorvAtrFile::Load(const char* path)
{
    if (!path || !*path) {
        m_error = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    m_path = path;
    m_error = 0;
    // Whatever happens below, nothing of an earlier file stays.
    Clear();

    CFile file;
    if (!file.OpenRead(path)) {
        m_error = ERROR_OPEN_FAILED;
        return FALSE;
    }
    const int64_t size = file.GetLength();
    if (size != kSizeVersion1 && size != kSizeVersion2) {
        m_error = size < 0 ? ERROR_READ_FAULT : ERROR_FILE_INVALID;
        return FALSE;
    }
    std::vector<BYTE> data(size_t(size), 0);
    if (file.Read(data.data(), size) != size) {
        m_error = ERROR_READ_FAULT;
        return FALSE;
    }
    file.Close();

    const int version = size == kSizeVersion1 ? 1 : 2;
    std::memcpy(m_header, data.data(), kHeaderSize);
    if (version == 2) {
        // An index that names no slot counts as none.
        auto slotIndex = [](BYTE b) { const int i = static_cast<signed char>(b); return i < kSlotCount && i >= 0 ? i : -1; };
        if (data[120] != 0)
            m_openCrack = slotIndex(data[121]);
        if (data[122] != 0)
            m_grout = slotIndex(data[123]);
    }
    for (int t = 0; t < kTableCount; ++t) {
        const int offset = kTableOffsets[version - 1][t];
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const int start = offset + slot * kSlotSize;
            if (start + kSlotSize > size)
                break; // cannot happen with the two sizes; kept as the guard of the read
            const BYTE* raw = data.data() + start;
            // A name ends at its first zero byte, or at a CR or LF (never part of a
            // character): the names go into the line-based template and data files, where
            // a line end inside a name would shift every line after it.
            size_t length = 0;
            while (length < size_t(kSlotSize) && raw[length] != 0 && raw[length] != '\r' && raw[length] != '\n')
                ++length;
            std::memcpy(m_names[t][slot], raw, length);
            m_names[t][slot][length] = '\0';
            if (length > 0)
                m_counts[t] = slot + 1;
        }
    }
    m_version = version;
    return TRUE;
}

int CHorvAtrFile::TableOfColumn(int column)
{
    return column >= 0 && column < kColumnCount ? kColumns[column].table : -1;
}

BOOL CHorvAtrFile::GetColumnType(int column, int& kind, int& code) const
{
    if (column < 0 || column >= kColumnCount) {
        kind = 0;
        code = 0;
        return FALSE;
    }
    kind = kColumns[column].kind;
    code = kColumns[column].code;
    return TRUE;
}

const char* CHorvAtrFile::GetColumnName(int column) const
{
    if (column < 0 || column >= kColumnCount)
        return nullptr;
    return m_language == kLanguageJapanese ? kColumns[column].japanese : kColumns[column].other;
}

int CHorvAtrFile::GetNameCount(int column) const
{
    const int table = TableOfColumn(column);
    return table < 0 ? 0 : m_counts[table];
}

const char* CHorvAtrFile::GetName(int column, int index)
{
    const int table = TableOfColumn(column);
    if (table < 0)
        return nullptr;
    if (index < 0 || index >= kSlotCount) {
        m_error = ERROR_INVALID_INDEX;
        return nullptr;
    }
    return m_names[table][index];
}
