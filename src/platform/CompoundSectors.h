// The sector chains of a compound-file image, checked before the image is read. A damaged
// or hostile file can let several directory entries share one chain of sectors, or let a
// chain run back into itself; read as it stands, every such entry would be copied in full,
// and a small file could claim gigabytes. The check follows the chains the way the reader
// does (allocation table from the header's list and its continuation sectors, directory
// tree from the root entry, small streams in the root's mini stream) and marks every
// sector each chain takes: the allocation table, its continuation, the directory, the
// mini allocation table, the mini stream and every stream with data. A sector taken twice
// is a shared or looping chain; a chain that leaves the file, or is shorter than its
// stream, cannot be read.
#pragma once

#include "platform/types.h"

#include <cstddef>

// 0 when every chain the reader would follow takes sectors of its own inside the image;
// ERROR_FILE_CORRUPT otherwise (also for a header the reader refuses). The image is the
// whole file and begins with the signature.
DWORD CheckCompoundSectors(const BYTE* data, size_t length);
