#include "cadexport/CDxfMText.h"

#include "cadexport/DxfGroups.h"
#include "platform/cp932.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace {

// A lead byte followed by anything else (a line feed, say) is not a character of two
// bytes; the lead byte then stands alone.
bool IsTrailByte(BYTE b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}   // namespace

BOOL CDxfMText::EncodeText(const char* text, CString& value)
{
    if (!text)
        return FALSE;
    // Trail bytes are 0x40 and above, so trimming bytes from the end never takes half
    // of a double-byte character.
    int n = int(std::strlen(text));
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t' || text[n - 1] == '\r' || text[n - 1] == '\n'))
        --n;
    std::string out;
    try {
        if (n == 0) {
            out = "\\P";
        } else {
            out.reserve(size_t(n) + 8);
            int i = 0;
            while (i < n) {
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
                    out += '\\';
                    out += c;
                } else {
                    out += c;
                }
                if (out.size() > size_t(kDxfMaxStringLength))
                    return FALSE;
            }
        }
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    if (!DxfIsValidString(out.c_str()))
        return FALSE;
    value = CString(std::move(out));
    return TRUE;
}

BOOL CDxfMText::Set(const char* style, double pointSize, const char* text, const CDxfBox& box,
                    int attachment, int direction)
{
    if (!style || !text || !DxfIsValidString(style) || !std::isfinite(pointSize) || !IsFiniteBox(box))
        return FALSE;
    CString value;
    if (!EncodeText(text, value))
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
    m_value = value;
    m_width = box.x2 - box.x1;
    m_height = pointSize * 5 / 19.5;
    m_attachment = attachment;
    m_direction = direction;
    m_style = style;
    return TRUE;
}

BOOL CDxfMText::WriteBody(CDxfStream& file)
{
    if (m_value.IsEmpty() && !EncodeText(m_text, m_value))
        return FALSE;
    return DxfWriteReal(file, 10, m_at.x, 2) && DxfWriteReal(file, 20, m_at.y, 2)
        && DxfWriteReal(file, 30, 0.0, 2) && DxfWriteReal(file, 40, m_height, 2)
        && DxfWriteReal(file, 41, m_width, 2) && DxfWriteInt16(file, 71, m_attachment)
        && DxfWriteInt16(file, 72, m_direction) && DxfWriteText(file, 1, m_value)
        && DxfWriteText(file, 7, m_style)
        && DxfWriteText(file, 1001, "ACAD") && DxfWriteText(file, 1000, "MTEXTBEGIN")
        && DxfWriteInt16(file, 1070, 73) && DxfWriteInt16(file, 1070, 1)
        && DxfWriteInt16(file, 1070, 44) && DxfWriteReal(file, 1040, 1.0, 1)
        && DxfWriteInt16(file, 1070, 74) && DxfWriteInt16(file, 1070, 0)
        && DxfWriteText(file, 1000, "MTEXTEND");
}
