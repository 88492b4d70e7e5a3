// What the image harnesses share: a buffer that frees itself, and pixel-by-pixel
// comparison of two images.
#pragma once

#include "FuzzSupport.h"
#include "imagelib/CImageBuffer.h"
#include "imagelib/ImageBufferPixels.h"

#include <memory>
#include <string>

using FuzzBuffer = ImageBufferPtr;

inline FuzzBuffer NewFuzzBuffer()
{
    FuzzBuffer b(ImageBufferAlloc(nullptr, nullptr));
    FUZZ_CHECK(b != nullptr, "no image buffer");
    return b;
}

// Checks what a read that failed reported: a file that is no image (1006), an image too
// large (8) or a failed read (30); nothing else, and never success.
inline void CheckReadFailure(int error, const std::string& what)
{
    FUZZ_CHECK(error == kImageErrorInvalidFile || error == kImageErrorNoMemory || error == kImageErrorReadFault,
               what + " failed with error " + std::to_string(error));
}

// The size and depth of a buffer a reader made, within the library's rules.
inline void CheckShape(const CImageBuffer* b, const std::string& what)
{
    const int w = ImageBufferWidth(b), h = ImageBufferHeight(b), bits = ImageBufferBits(b);
    FUZZ_CHECK(w >= 1 && w <= kImageMaxSide && h >= 1 && h <= kImageMaxSide, what + ": size out of range");
    FUZZ_CHECK(bits == 8 || bits == 16 || bits == 24 || bits == 32, what + ": depth " + std::to_string(bits));
    FUZZ_CHECK(b->stride == ImageBufferStride(w, bits), what + ": stride");
}

// Every pixel of b equals that of a, or (packed) the 3-3-2 colour of a's pixel.
inline void CheckSamePixels(const CImageBuffer* a, const CImageBuffer* b, bool packed, const std::string& what)
{
    FUZZ_CHECK(ImageBufferWidth(a) == ImageBufferWidth(b) && ImageBufferHeight(a) == ImageBufferHeight(b),
               what + ": the size changed");
    for (int y = 0; y < ImageBufferHeight(a); ++y)
        for (int x = 0; x < ImageBufferWidth(a); ++x) {
            COLORREF ca = 0, cb = 0;
            ImageBufferGetPixel(a, x, y, &ca);
            ImageBufferGetPixel(b, x, y, &cb);
            if (packed) {
                // What the 3-3-2 table holds of ca: red and green in steps of 36, blue of 85.
                static const BYTE kLevels8[8] = {0, 36, 72, 108, 144, 180, 216, 252};
                ca = RGB(kLevels8[GetRValue(ca) >> 5], kLevels8[GetGValue(ca) >> 5], (GetBValue(ca) >> 6) * 85);
            }
            FUZZ_CHECK(ca == cb, what + ": pixel " + std::to_string(x) + ", " + std::to_string(y) + " changed");
        }
}
