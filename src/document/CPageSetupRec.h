// The printer settings stored in an analysis document: device and form name, orientation
// and paper, copied from and to the printer's device mode.
#pragma once

#include "document/PrinterPage.h"
#include "platform/types.h"

class CArchive;

class CPageSetupRec {
public:
    static constexpr int kVersion = 100;
    static constexpr int kNameSize = 32;
    // Size of the record in the archive.
    static constexpr int kRecordSize = 4 + 4 * 2 + 2 * kNameSize;

    // Both names and the four numbers cleared.
    CPageSetupRec() = default;
    virtual ~CPageSetupRec() = default;

    // int version 100 (read, not tested), 16-bit orientation, paper size, paper length,
    // paper width, 32 bytes device name, 32 bytes form name. A name read from a file is
    // cut to end within its 32 bytes (never inside a double-byte character).
    virtual void Serialize(CArchive& ar);

    // Copies the device name, form name, orientation and paper; FALSE for null.
    BOOL CopyFromDevMode(const PrinterDevMode* devMode);
    // Writes the form name, orientation and paper (not the device name); FALSE for null.
    BOOL CopyToDevMode(PrinterDevMode* devMode) const;

    const char* GetDeviceName() const { return m_deviceName; }
    const char* GetFormName() const { return m_formName; }
    // Cut to 31 bytes without splitting a character; null clears.
    void SetDeviceName(const char* name);
    void SetFormName(const char* name);
    short GetOrientation() const { return m_orientation; }
    short GetPaperSize() const { return m_paperSize; }
    short GetPaperLength() const { return m_paperLength; }
    short GetPaperWidth() const { return m_paperWidth; }
    void SetOrientation(short v) { m_orientation = v; }
    void SetPaperSize(short v) { m_paperSize = v; }
    void SetPaperLength(short v) { m_paperLength = v; }
    void SetPaperWidth(short v) { m_paperWidth = v; }

    bool operator==(const CPageSetupRec& other) const;

private:
    char m_deviceName[kNameSize] = {};
    char m_formName[kNameSize] = {};
    short m_orientation = 0;
    short m_paperSize = 0;
    short m_paperLength = 0;
    short m_paperWidth = 0;
};
