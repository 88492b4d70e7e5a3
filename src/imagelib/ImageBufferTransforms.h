// The image buffer library's copies and geometric operations. Rows count from the top;
// a band of rows is clipped to the image. Errors as in CImageBuffer.h: 4317 without a
// block, 50 for images whose sizes or depths do not fit the operation.
#pragma once

#include "imagelib/CImageBuffer.h"

// The whole image into dest, which gets the source's size (resized when it differs);
// error 50 unless both have the same depth.
BOOL ImageBufferCopy(const CImageBuffer* source, CImageBuffer* dest, int* error);
// count rows from row sourceFirst of the source to row destFirst of dest, converting the
// colours when the depths differ; error 50 unless both are equally wide or when a first
// row lies outside its image. The band is cut to what both images hold.
BOOL ImageBufferCopyRows(const CImageBuffer* source, int sourceFirst, CImageBuffer* dest, int destFirst, int count,
                         int* error);
// The source rectangle into the destination rectangle by nearest-neighbour sampling in
// 13-bit fixed-point steps (source size x 8192 / destination size), the colour offsets
// added as by ImageBufferColorOffset. Error 50 unless both rectangles are non-empty and
// inside their images.
BOOL ImageBufferScaledCopy(const CImageBuffer* source, const RECT& sourceRect, CImageBuffer* dest,
                           const RECT& destRect, int* error);
BOOL ImageBufferScaledCopyOffset(const CImageBuffer* source, const RECT& sourceRect, CImageBuffer* dest,
                                 const RECT& destRect, int red, int green, int blue, int* error);

// In a band of rows: reverses the order of the rows (flip), of the pixels in each row
// (mirror), or both (rotate 180).
BOOL ImageBufferFlip(CImageBuffer* buffer, int first, int count, int* error);
BOOL ImageBufferMirror(CImageBuffer* buffer, int first, int count, int* error);
BOOL ImageBufferRotate180(CImageBuffer* buffer, int first, int count, int* error);
// Moves count rows from row from to row to; rows the band leaves keep what they held.
// Error 50 when from or to lies outside the image; the band is cut to fit both places.
BOOL ImageBufferMoveRows(CImageBuffer* buffer, int from, int to, int count, int* error);

// dest (the source's height wide and its width high, the same depth, another buffer)
// receives the source turned over its diagonal: dest (x, y) = source (y, x).
BOOL ImageBufferTranspose(const CImageBuffer* source, CImageBuffer* dest, int* error);
// dest (another buffer of the same depth and height) is filled with the background,
// then every source row is drawn into it shifted right by an amount that changes
// linearly from first (top row) to last (bottom row) in 10-bit fixed point (rounded down).
BOOL ImageBufferShear(const CImageBuffer* source, CImageBuffer* dest, int first, int last, COLORREF background,
                      int* error);
// Lens-distortion correction of two buffers of 24 or 32 bits and equal size (another
// buffer): dest (x, y) takes the source at centre + ((x, y) - centre) x (1 + k r^2),
// with k = strength / 300 and r the distance from the centre over half the diagonal,
// nearest-neighbour or bilinear; black where that lies outside the source.
BOOL ImageBufferRadialCorrection(const CImageBuffer* source, CImageBuffer* dest, int strength, BOOL bilinear,
                                 int* error);
