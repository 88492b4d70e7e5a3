/*
 * Keeps the device boxes already taken in two stores: a pixel bitmap over the constructor's area
 * for boxes wholly inside it, and, for the rest, lists by bands of kBand rows plus a tall list
 * checked against every box. Take tests the box's part inside the area against the bitmap, then
 * the band or tall boxes, and on success records the box in exactly one store.
 */
#include "depthgraphs/DrawnLabelBoxes.h"

#include <algorithm>

namespace {

// Bitmaps above this many pixels are not made (16 MB).
constexpr long long kMaxTakenPixels = 1LL << 27;

RECT Normalized(const RECT& r)
{
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

// The band of a device row, rounding towards minus infinity.
int BandOf(int y, int band)
{
    // Floor division with band 32: row 31 gives 0, row -1 gives -1 - 0/32 = -1, row -33 gives -1 -
    // 32/32 = -2.
    return y >= 0 ? y / band : -1 - (-1 - y) / band;
}

}   // namespace

DrawnLabelBoxes::DrawnLabelBoxes(const RECT& area) : m_area(Normalized(area))
{
    const long long width = (long long)m_area.right - m_area.left;
    const long long height = (long long)m_area.bottom - m_area.top;
    // An empty area, or one over the pixel limit, gets no bitmap; every box then goes to the bands
    // or the tall list.
    if (width > 0 && height > 0 && width * height <= kMaxTakenPixels)
        m_taken = std::make_unique<PixelBits>(int(width), int(height));
}

bool DrawnLabelBoxes::Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<RECT>* DrawnLabelBoxes::Band(int band)
{
    const long long i = (long long)band - m_firstBand;
    return i >= 0 && i < (long long)m_bands.size() ? &m_bands[size_t(i)] : nullptr;
}

const std::vector<RECT>* DrawnLabelBoxes::Band(int band) const
{
    return const_cast<DrawnLabelBoxes*>(this)->Band(band);
}

std::vector<RECT>& DrawnLabelBoxes::MakeBand(int band)
{
    if (m_bands.empty()) {
        m_firstBand = band;
        m_bands.resize(1);
    } else if (band < m_firstBand) {
        // Prepending empty bands keeps index band - m_firstBand right for every band already
        // stored.
        m_bands.insert(m_bands.begin(), size_t((long long)m_firstBand - band), std::vector<RECT>());
        m_firstBand = band;
    } else if ((long long)band - m_firstBand >= (long long)m_bands.size()) {
        m_bands.resize(size_t((long long)band - m_firstBand + 1));
    }
    return m_bands[size_t((long long)band - m_firstBand)];
}

bool DrawnLabelBoxes::OverlapsOthers(const RECT& r, int first, int last, bool tall) const
{
    for (const RECT& t : m_tall)
        if (Overlap(r, t))
            return true;
    // A tall box may reach a huge range of bands, so the stored boxes are scanned instead of its
    // bands.
    if (tall) {
        for (const std::vector<RECT>& boxes : m_bands)
            for (const RECT& b : boxes)
                if (Overlap(r, b))
                    return true;
        return false;
    }
    for (int band = first; band <= last; ++band)
        if (const std::vector<RECT>* boxes = Band(band))
            for (const RECT& b : *boxes)
                if (Overlap(r, b))
                    return true;
    return false;
}

bool DrawnLabelBoxes::Take(const RECT& box)
{
    const RECT r = Normalized(box);
    if (r.left == r.right || r.top == r.bottom)
        return true;   // prints nothing, covers nothing
    // The part in the bitmap's area: two boxes overlap there when they share a pixel.
    bool inArea = false;
    if (m_taken) {
        const RECT part{std::max(r.left, m_area.left), std::max(r.top, m_area.top), std::min(r.right, m_area.right),
                        std::min(r.bottom, m_area.bottom)};
        if (part.left < part.right && part.top < part.bottom) {
            for (int y = part.top; y < part.bottom; ++y)
                if (m_taken->AnySet(y - m_area.top, part.left - m_area.left, part.right - m_area.left))
                    return false;
            // Only a box wholly inside the area is stored in the bitmap; one reaching out of it is
            // stored as a rectangle, though its inside part was checked against the bitmap.
            inArea = part.left == r.left && part.top == r.top && part.right == r.right && part.bottom == r.bottom;
        }
    }
    // A box reaches into the bands of its rows top .. bottom - 1 (bottom is outside).
    // Tall boxes, and boxes so far from the others that the bands between would take too
    // much memory, are checked against every box.
    const int first = BandOf(r.top, kBand);
    const int last = BandOf(r.bottom - 1, kBand);
    const long long low = m_bands.empty() ? first : std::min<long long>(first, m_firstBand);
    const long long high = m_bands.empty() ? last : std::max<long long>(last, (long long)m_firstBand + m_bands.size() - 1);
    // A box on rows 0 to 599 reaches bands 0 to 18; 18 is at least kMaxBands, so it is tall. The
    // second test keeps m_bands from spanning 65,536 or more bands when a box lies far from the
    // rest.
    const bool tall = (long long)last - first >= kMaxBands || high - low >= kMaxBandCount;
    if (OverlapsOthers(r, first, last, tall))
        return false;
    if (inArea) {
        for (int y = r.top; y < r.bottom; ++y)
            m_taken->Set(y - m_area.top, r.left - m_area.left, r.right - m_area.left);
    } else if (tall) {
        m_tall.push_back(r);
    } else {
        for (int band = first; band <= last; ++band)
            MakeBand(band).push_back(r);
    }
    return true;
}
