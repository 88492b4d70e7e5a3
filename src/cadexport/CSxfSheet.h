// The drawing sheet: the features drawn outside any group, the group placements, and
// the paper. Its assembly record ("VRDL_Paper") comes with the paper frame when the
// frame flag is set.
#pragma once

#include "cadexport/CSxfFeatureList.h"

class CSxfSheet : public CSxfFeatureList {
public:
    CSxfSheet() = default;

    // Width and height in whole mm; ignored unless both are above 0. The paper code is
    // 4 A4, 3 A3, 2 A2, 1 A1, 0 A0 (either orientation; A1 and A0 also at their ISO
    // 216 sizes 594 x 841 and 841 x 1189) or 9; the orientation 1 when width >= height.
    void SetPaper(int width, int height, BOOL frame);

    // The sheet record; a positive result is followed, with the frame flag, by the frame
    // polyline (layer 1, the writer's current pen) whose result is returned, and without
    // it by 0. A result of 0 or less is returned as it is.
    int WriteAssembly() override;

    int GetPaperCode() const { return m_paperCode; }
    int GetOrientation() const { return m_orientation; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    BOOL HasFrame() const { return m_frame; }

private:
    int m_paperCode = 9;
    int m_orientation = 0;
    int m_width = 0;
    int m_height = 0;
    BOOL m_frame = FALSE;
};
