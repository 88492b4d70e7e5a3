/*
 * Holds a printer's page settings as two fixed 32-byte names and four 16-bit numbers, reads and
 * writes them as one archive record, and copies them from and to a printer device mode. Every name
 * is stored through CopyName, so both buffers are always terminated and zero-filled past the text,
 * which lets operator== compare the whole buffers.
 */
#include "document/CPageSetupRec.h"

#include "platform/CArchive.h"
#include "platform/cp932.h"

#include <cstring>

namespace {

// Copies text into a 32-byte name, ending it within the buffer and never in the middle
// of a double-byte character.
void CopyName(char (&dest)[CPageSetupRec::kNameSize], const char* src, size_t srcSize)
{
    char buffer[CPageSetupRec::kNameSize] = {};
    if (src) {
        size_t length = 0;
        // The scan stops at srcSize, so a 32-byte name with no terminator, as read from a file or
        // a device mode, is never read past its end.
        while (length < srcSize && src[length] != '\0')
            ++length;
        // Keeps at most 31 bytes, leaving room for the terminator that the zeroed buffer supplies.
        int kept = SafeTruncateLength(src, int(length), CPageSetupRec::kNameSize - 1);
        std::memcpy(buffer, src, size_t(kept));
    }
    // The whole zeroed buffer is copied, so bytes past the text are cleared rather than left over
    // from an earlier name.
    std::memcpy(dest, buffer, sizeof buffer);
}

} // namespace

void CPageSetupRec::SetDeviceName(const char* name)
{
    CopyName(m_deviceName, name, name ? std::strlen(name) : 0);
}

void CPageSetupRec::SetFormName(const char* name)
{
    CopyName(m_formName, name, name ? std::strlen(name) : 0);
}

void CPageSetupRec::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kVersion);
        ar << int16_t(m_orientation) << int16_t(m_paperSize) << int16_t(m_paperLength)
           << int16_t(m_paperWidth);
        ar.Write(m_deviceName, kNameSize);
        ar.Write(m_formName, kNameSize);
        return;
    }
    // Read the whole record before changing anything.
    int32_t version = 0;
    int16_t orientation = 0, paperSize = 0, paperLength = 0, paperWidth = 0;
    char device[kNameSize];
    char form[kNameSize];
    ar >> version;
    ar >> orientation >> paperSize >> paperLength >> paperWidth;
    ar.Read(device, kNameSize);
    ar.Read(form, kNameSize);
    m_orientation = orientation;
    m_paperSize = paperSize;
    m_paperLength = paperLength;
    m_paperWidth = paperWidth;
    CopyName(m_deviceName, device, kNameSize);
    CopyName(m_formName, form, kNameSize);
}

BOOL CPageSetupRec::CopyFromDevMode(const PrinterDevMode* devMode)
{
    if (!devMode)
        return FALSE;
    CopyName(m_deviceName, devMode->dmDeviceName, kNameSize);
    CopyName(m_formName, devMode->dmFormName, kNameSize);
    m_orientation = devMode->dmOrientation;
    m_paperSize = devMode->dmPaperSize;
    m_paperLength = devMode->dmPaperLength;
    m_paperWidth = devMode->dmPaperWidth;
    return TRUE;
}

BOOL CPageSetupRec::CopyToDevMode(PrinterDevMode* devMode) const
{
    if (!devMode)
        return FALSE;
    // The form name goes over as all 32 bytes, terminator and padding included; the device mode
    // keeps its own device name.
    std::memcpy(devMode->dmFormName, m_formName, kNameSize);
    devMode->dmOrientation = m_orientation;
    devMode->dmPaperSize = m_paperSize;
    devMode->dmPaperLength = m_paperLength;
    devMode->dmPaperWidth = m_paperWidth;
    return TRUE;
}

bool CPageSetupRec::operator==(const CPageSetupRec& other) const
{
    return std::memcmp(m_deviceName, other.m_deviceName, kNameSize) == 0
        && std::memcmp(m_formName, other.m_formName, kNameSize) == 0
        && m_orientation == other.m_orientation && m_paperSize == other.m_paperSize
        && m_paperLength == other.m_paperLength && m_paperWidth == other.m_paperWidth;
}
