#include "cadexport/CDxfMText.h"

#include "cadexport/DxfGroups.h"
#include "platform/cp932.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace {

// A lead byte followed by anything else (a line feed, say) is not a character of two
// bytes; the lead byte then stands alone.
bool IsTrailByte(BYTE b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}   // namespace

BOOL CDxfMText::Encode(const char* text, CString& value, std::vector<int>* breaks)
{
    if (!text)
        return FALSE;
    // Trail bytes are 0x40 and above, so trimming bytes from the end never takes half
    // of a double-byte character.
    int n = int(std::strlen(text));
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t' || text[n - 1] == '\r' || text[n - 1] == '\n'))
        --n;
    std::string out;
    std::vector<int> units;
    try {
        if (n == 0) {
            out = "\\P";
        } else {
            out.reserve(size_t(n) + 8);
            int i = 0;
            while (i < n) {
                // Each character becomes one unit of the value; a group value may end
                // only between units, never inside a character or an escape.
                if (!out.empty())
                    units.push_back(int(out.size()));
                const char c = text[i];
                if (CharLengthAt(text, i, n) == 2 && IsTrailByte(BYTE(text[i + 1]))) {
                    out.append(text + i, 2);
                    i += 2;
                    continue;
                }
                ++i;
                if (c == '\r' || c == '\n') {
                    out += "\\P";
                    if (i < n && (text[i] == '\r' || text[i] == '\n'))
                        ++i;
                } else if (c == '\\' || c == '{' || c == '}') {
                    // A backslash or brace of the text is no format code.
                    out += '\\';
                    out += c;
                } else if (c == '^') {
                    // A caret and the character after it are a control character in
                    // DXF; "^ " is the caret itself.
                    out += "^ ";
                } else if (c == '\t') {
                    // The page shows a gap; an MTEXT tab would jump to a tab stop.
                    out += ' ';
                } else if (BYTE(c) < 0x20) {
                    out += '^';
                    out += char(c + 0x40);
                } else if (c == '%' && i < n && text[i] == '%') {
                    // "%%d", "%%c", "%%p" would show as a symbol: an empty group keeps
                    // the percent signs apart.
                    out += "%{}";
                } else {
                    out += c;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    if (breaks)
        *breaks = std::move(units);
    value = CString(std::move(out));
    return TRUE;
}

BOOL CDxfMText::EncodeText(const char* text, CString& value)
{
    return Encode(text, value, nullptr);
}

BOOL CDxfMText::EncodeGroups(const char* text, std::vector<CString>& groups)
{
    CString value;
    std::vector<int> breaks;
    if (!Encode(text, value, &breaks))
        return FALSE;
    try {
        std::vector<CString> out;
        const int length = value.GetLength();
        int start = 0;
        size_t next = 0;
        while (length - start > kDxfMaxStringLength) {
            // The last unit boundary that keeps this group within the limit; a unit
            // is at most three bytes, so there is always one.
            int end = start;
            while (next < breaks.size() && breaks[next] - start <= kDxfMaxStringLength)
                end = breaks[next++];
            if (end == start)
                return FALSE;
            out.push_back(value.Mid(start, end - start));
            start = end;
        }
        out.push_back(value.Mid(start));
        groups = std::move(out);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDxfMText::Set(const char* style, double pointSize, const char* text, const CDxfBox& box,
                    int attachment, int direction)
{
    if (!style || !text || !DxfIsValidString(style) || !std::isfinite(pointSize) || !IsFiniteBox(box))
        return FALSE;
    std::vector<CString> groups;
    if (!EncodeGroups(text, groups))
        return FALSE;
    const double cx = box.x1 + (box.x2 - box.x1) / 2;
    const double cy = box.y1 + (box.y2 - box.y1) / 2;
    switch (attachment) {
    case 1: m_at = {box.x1, box.y2}; break;
    case 2: m_at = {cx, box.y2}; break;
    case 3: m_at = {box.x2, box.y2}; break;
    case 4: m_at = {box.x1, cy}; break;
    case 5: m_at = {cx, cy}; break;
    case 6: m_at = {box.x2, cy}; break;
    case 7: m_at = {box.x1, box.y1}; break;
    case 8: m_at = {cx, box.y1}; break;
    case 9: m_at = {box.x2, box.y1}; break;
    default: m_at = {0, 0}; break;
    }
    m_text = text;
    m_groups = std::move(groups);
    m_width = box.x2 - box.x1;
    m_height = pointSize * 5 / 19.5;
    m_attachment = attachment;
    m_direction = direction;
    m_style = style;
    return TRUE;
}

BOOL CDxfMText::WriteBody(CDxfStream& file)
{
    if (m_groups.empty() && !EncodeGroups(m_text, m_groups))
        return FALSE;
    BOOL ok = DxfWriteReal(file, 10, m_at.x, 2) && DxfWriteReal(file, 20, m_at.y, 2)
        && DxfWriteReal(file, 30, 0.0, 2) && DxfWriteReal(file, 40, m_height, 2)
        && DxfWriteReal(file, 41, m_width, 2) && DxfWriteInt16(file, 71, m_attachment)
        && DxfWriteInt16(file, 72, m_direction);
    // A long text: 250-byte pieces in group 3, the rest in group 1.
    for (size_t i = 0; ok && i < m_groups.size(); ++i)
        ok = DxfWriteText(file, i + 1 < m_groups.size() ? 3 : 1, m_groups[i]);
    return ok && DxfWriteText(file, 7, m_style)
        && DxfWriteText(file, 1001, "ACAD") && DxfWriteText(file, 1000, "MTEXTBEGIN")
        && DxfWriteInt16(file, 1070, 73) && DxfWriteInt16(file, 1070, 1)
        && DxfWriteInt16(file, 1070, 44) && DxfWriteReal(file, 1040, 1.0, 1)
        && DxfWriteInt16(file, 1070, 74) && DxfWriteInt16(file, 1070, 0)
        && DxfWriteText(file, 1000, "MTEXTEND");
}
