/*
 * Keeps the font entries in order and writes each face as a TEXT_FONT table record. Writing stops
 * at the first negative library result. FindOrAdd maps a face name to its 1-based code, adding the
 * face when no entry matches.
 */
#include "cadexport/CSxfFontTable.h"

#include "platform/cp932.h"

#include "cadexport/CSxfApiBinding.h"

#include "sxflib/SxfText.h"

#include <new>

int CSxfFontTable::Write()
{
    int result = 0;
    for (const auto& font : m_fonts) {
        SxfTextFontRecord record{};
        SxfSetRecordText(record.name, font->GetFace());
        if ((result = CSxfApiBinding::WriteTable(SXF_TABLE_TEXT_FONT, &record)) < 0)
            return Written(result);
    }
    return Written(result);
}

BOOL CSxfFontTable::Add(const char* face)
{
    // A face that Init rejects is deleted with its unique_ptr and never enters the table.
    std::unique_ptr<CSxfFont> font(new (std::nothrow) CSxfFont);
    if (!font || !font->Init(face))
        return FALSE;
    try {
        m_fonts.push_back(std::move(font));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CSxfFontTable::AddDefaults()
{
    // Only the first two faces are required; adding them in this order gives them codes 1 and 2.
    if (!Add("ＭＳ 明朝") || !Add("ＭＳ ゴシック"))
        return FALSE;
    // These results are ignored, so the second face becomes code 3 when the first is missing.
    Add("ＭＳ Ｐ明朝");
    Add("ＭＳ Ｐゴシック");
    return TRUE;
}

int CSxfFontTable::FindOrAdd(const char* face)
{
    // An empty table gives 0 without adding the face.
    if (m_fonts.empty())
        return 0;
    if (!face)
        return 1;
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (CompareNoCaseCp932(m_fonts[i]->GetFace(), face) == 0)
            return int(i) + 1;
    }
    // A new face is appended last, so its code is the new count. For example, a fifth face gets
    // code 5.
    return Add(face) ? GetCount() : 1;
}

CSxfFont* CSxfFontTable::GetFont(int code) const
{
    return (code >= 1 && code <= GetCount()) ? m_fonts[size_t(code - 1)].get() : nullptr;
}
