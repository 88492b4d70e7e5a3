#include "cadexport/CSxfText.h"

#include "cadexport/CSxfApiBinding.h"
#include "cadexport/CSxfFont.h"
#include "cadexport/CSxfTables.h"
#include "cadexport/CSxfWriter.h"
#include "document/CTextWrapper.h"
#include "document/TextLineCount.h"

#include "sxflib/SxfText.h"

#include <algorithm>
#include <cstring>
#include <iterator>

CSxfText::CSxfText() : CSxfFeature(typeText)
{
}

void CSxfText::Set(int font, double height, int colour, const char* text, const CSxfBox& box, int alignment,
                   BOOL wrap)
{
    m_font = font > 0 ? font : 1;
    m_height = height;
    SetColor(colour);
    m_text = text;
    m_box = box;
    m_boxWidth = box.x2 - box.x1;
    m_alignment = alignment;
    m_wrap = wrap;
}

int CSxfText::Write()
{
    CSxfWriter* writer = CSxfWriter::GetActive();
    CSxfFont* font = writer && writer->GetTables() ? writer->GetTables()->GetFont(m_font) : nullptr;
    CDC* dc = CSxfTextContext::GetMeasureDC();
    CTextWrapper* wrapper = CSxfTextContext::GetWrapper();
    if (!font || !dc || !wrapper)
        return Written(-1);
    const CFont previous = dc->SelectObject(font->CreateSizedFont(m_height));
    if (!font->WrapText(m_text, m_wrap ? m_boxWidth : CTextWrapper::kWholeLine)) {
        dc->SelectObject(previous);
        return Written(-1);
    }
    const int n = wrapper->GetCount();
    const double pitch = wrapper->GetLineHeight();
    const double block = wrapper->GetTotalHeight();

    double y;
    if (m_alignment >= 1 && m_alignment <= 3)
        y = m_box.y1 + block;
    else if (m_alignment >= 4 && m_alignment <= 6)
        y = (m_box.y1 + m_box.y2) / 2 + block / 2;
    else
        y = m_box.y2;
    double x = m_box.x1;
    int basePoint = 7;
    if (m_alignment == 2 || m_alignment == 5 || m_alignment == 8) {
        x = (m_box.x1 + m_box.x2) / 2;
        basePoint = 8;
    } else if (m_alignment == 3 || m_alignment == 6 || m_alignment == 9) {
        x = m_box.x2;
        basePoint = 9;
    }

    int result = 0;
    for (int i = 0; i < n; ++i, y -= pitch) {
        const char* line = wrapper->GetAt(i);
        // A blank line (an empty paragraph, or spaces and tabs alone) only moves the next
        // lines down: a text feature must hold a character.
        if (IsBlankLine(line))
            continue;
        SxfTextRecord record{};
        record.layer = GetLayer();
        record.colour = GetColor();
        record.font = m_font;
        // A line longer than the record holds is cut before the character that would
        // not fit, and the writer counts it so that the export can say so.
        SxfSetRecordText(record.text, line);
        // The page shows a tab as a gap; in the file it is a space, as in the DXF export
        // (a trail byte is never a tab).
        std::replace(std::begin(record.text), std::end(record.text), '\t', ' ');
        if (strnlen(line, SXF_TEXT_SIZE) >= size_t(SXF_TEXT_SIZE))
            writer->CountCutText();
        font->MeasureText(record.text, &record.width, &record.height);
        record.x = x;
        record.y = y;
        record.basePoint = basePoint;
        record.direction = m_direction;
        result = CSxfApiBinding::WriteFeature(SXF_FEATURE_TEXT, &record);
        if (result < 0)
            break;
    }
    dc->SelectObject(previous);
    return Written(result);
}
