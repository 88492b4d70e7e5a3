// TIFF files of the image buffer library: baseline RGB, 8 bits a sample, one image.
#pragma once

#include "imagelib/CImageBuffer.h"

// Writes the image as a little-endian uncompressed RGB TIFF in one strip: the directory
// of 12 entries from offset 8, the samples' bits at 158, the resolutions (dots per inch)
// at 164 and 172, the pixels from 180, top line first, red, green, blue. Error 50 for 8
// bits or fewer (nothing is written), 110 when the file cannot be created, 29 when a
// write fails; a failed write keeps the file that was there.
BOOL ImageBufferWriteTiff(const CImageBuffer* buffer, const char* path, int* error);

// Reads a TIFF ("II" or "MM", at least 153 bytes) whose first directory (up to 1024
// entries) describes a full-resolution RGB image (subfile type 0, photometric 2) of 8-bit
// chunky samples, uncompressed (1) or in rows padded to even lengths (32771), in strips
// that lie inside the file. The image becomes 8 bits (3-3-2) when bits is 8, else 24.
// Errors: 110 open failed, 30 read fault, 1006 any other file, 8 an image too large. On
// failure the buffer is unchanged.
BOOL ImageBufferReadTiff(CImageBuffer* buffer, const char* path, int bits, int* error);
