// "位置とｻｲｽﾞ": the exact position and size of a page item in millimetres, with a
// picture of the item's anchor point (which corner, or the centre, the position names).
// The picture only shows the anchor; it takes no input.
#pragma once

#include "DocumentResources.h"
#include "platform/CPropertyPageModel.h"
#include "platform/types.h"

#include <array>

class CDC;
class CTavixDocItem;

class DocItemLocPage : public CPropertyPageModel {
public:
    static constexpr double kMinSize = 0.1;
    static constexpr double kMaxSize = 1200.0;
    static constexpr double kMaxPosition = 1200.0;
    // Width of the band between the picker's frame and the rectangle it shows.
    static constexpr int kPickerInset = 18;
    // Handles that change the width / the height.
    static constexpr DWORD kWidthHandles = 0xAF;
    static constexpr DWORD kHeightHandles = 0x5F;

    DocItemLocPage();

    // A null item is ignored.
    void LoadFromItem(const CTavixDocItem* item);
    // Millimetres to 0.01 mm truncated toward zero. A null item is ignored.
    void StoreToItem(CTavixDocItem* item);

    void DoDataExchange(CDataExchange* pDX) override;
    // Enables the width and height edits by the handle mask and lays out the picker.
    BOOL OnSetActive() override;

    // The frame of the anchor picker (control IDC_DOCITEM_LOC_ANCHOR) in the coordinates
    // the picker is drawn in; the view sets it before the page is shown.
    void SetPickerFrame(const RECT& frame) { m_outer = frame; }
    void LayoutAnchorPicker();
    // The picker: both rectangles, a bump edge, the five anchor points in green and the
    // item's anchor again in red.
    void DrawAnchorPicker(CDC& dc) const;

    const RECT& GetPickerOuter() const { return m_outer; }
    const RECT& GetPickerInner() const { return m_inner; }
    // The square of an anchor mode; empty for an unknown mode.
    RECT GetAnchorSquare(int mode) const;

    double m_width = 0.0;  // mm
    double m_height = 0.0;
    double m_x = 0.0;
    double m_y = 0.0;
    int m_anchorMode = 0;
    POINT m_position{};          // 0.01 mm
    SIZE m_size{10500, 9900};    // 0.01 mm
    DWORD m_handleMask = 0xFF;

private:
    RECT m_outer{0, 0, 120, 100};
    RECT m_inner{};
    std::array<RECT, 5> m_squares{};
};
