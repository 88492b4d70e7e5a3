// One section of the apparent-dip diagram: its depth axis and drawing scale, its two
// titles (sub-items of the diagram), the offsets of the titles' centres from the axis
// origin kept separately per layout, and the band the traces are drawn in with its frame.
#pragma once

#include "document/CAxisSet.h"
#include "document/CDocItemText.h"
#include "document/CGraphScale.h"
#include "platform/types.h"

#include <memory>

struct CApparentSection {
    // The eight offset slots: depth title horizontal (x, y), depth title vertical (x, y),
    // section title horizontal (x, y), section title vertical (x, y).
    enum { kDepthHorz = 0, kDepthVert = 2, kSectionHorz = 4, kSectionVert = 6, kOffsetCount = 8 };

    CAxisSet axis;
    CGraphScale scale;
    std::unique_ptr<CDocItemText> depthTitle = std::make_unique<CDocItemText>();
    std::unique_ptr<CDocItemText> sectionTitle = std::make_unique<CDocItemText>();
    int offsets[kOffsetCount]{};
    RECT sectionRect{};
    RECT frameRect{};
};
