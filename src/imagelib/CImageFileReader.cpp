/*
 * Opens an image file once, records its length and serves bounded reads. ReadAt checks each offset
 * and count against that length through Holds before seeking, so a header pointing past the end
 * fails as an invalid file rather than as a short read.
 */
#include "imagelib/CImageFileReader.h"

#include "imagelib/ImageBufferAccess.h"

using namespace imagebuffer;

BOOL CImageFileReader::Open(const char* path, int* error)
{
    // A null path, a failed open or a negative length all leave m_length at -1 and the file
    // closed.
    m_length = path && m_file.OpenRead(path) ? m_file.GetLength() : -1;
    if (m_length < 0) {
        m_file.Close();
        SetError(error, kImageErrorOpenFailed);
        return FALSE;
    }
    return TRUE;
}

bool CImageFileReader::Holds(uint64_t offset, uint64_t count) const
{
    const uint64_t length = uint64_t(m_length);
    // Compares count with the room left instead of computing offset + count, which could overflow.
    // Example: length 100, offset 90 and count 20 fail because 20 > 10.
    return offset <= length && count <= length - offset;
}

BOOL CImageFileReader::ReadAt(uint64_t offset, void* buffer, uint64_t count, int* error)
{
    if (!Holds(offset, count)) {
        SetError(error, kImageErrorInvalidFile);
        return FALSE;
    }
    if (m_file.Seek(int64_t(offset), CFile::begin) != int64_t(offset)
        || m_file.Read(buffer, int64_t(count)) != int64_t(count)) {
        SetError(error, kImageErrorReadFault);
        return FALSE;
    }
    return TRUE;
}
