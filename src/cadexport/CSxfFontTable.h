// The SXF text font table: one entry per face that the page's texts use, in the order
// they were first asked for. Codes are 1-based positions.
#pragma once

#include "cadexport/CSxfFeature.h"
#include "cadexport/CSxfFont.h"

#include <memory>
#include <vector>

class CSxfFontTable : public CSxfFeature {
public:
    int Write() override;

    // "ＭＳ 明朝" (code 1) and "ＭＳ ゴシック" (code 2), which must be added, then "ＭＳ Ｐ明朝"
    // and "ＭＳ Ｐゴシック" when the platform has them.
    BOOL AddDefaults();
    // 0 for an empty table; 1 for a null face; the code of the first entry whose face
    // equals the face without regard to letter case; else the face is added and its
    // code returned, or 1 when it cannot be added.
    int FindOrAdd(const char* face);
    // The entry of a code, or null.
    CSxfFont* GetFont(int code) const;
    int GetCount() const { return int(m_fonts.size()); }

private:
    BOOL Add(const char* face);

    std::vector<std::unique_ptr<CSxfFont>> m_fonts;
};
