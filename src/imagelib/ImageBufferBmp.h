// Reading BMP files into an image buffer. Errors as in CImageBuffer.h: 110 when the file
// cannot be opened, 30 when it cannot be read, 1006 when it is no BMP the library reads
// (a header of fewer than 40 bytes, fewer than 8 or an odd number of bits, compressed
// rows, sizes or offsets the file does not hold), 8 for an image too large.
#pragma once

#include "imagelib/CImageBuffer.h"

// Reads an uncompressed BMP of 8, 16, 24 or 32 bits (rows bottom-up or top-down). With
// bits 8 a deeper image is converted to the 3-3-2 table; otherwise the image keeps its
// depth, and an 8-bit image its own colour table. On failure the buffer is unchanged.
BOOL ImageBufferReadBmp(CImageBuffer* buffer, const char* path, int bits, int* error);
// Whether the file is a BMP that ImageBufferReadBmp reads: its signature, header, depth
// of at least 8 bits and the offsets and sizes of its parts.
BOOL ImageBufferProbeBmp(const char* path, int* error);
