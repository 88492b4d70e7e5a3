// The ACAD_MLINESTYLE dictionary: the one multiline style "STANDARD".
#pragma once

#include "cadexport/CDxfDictionary.h"

class CDxfMlineStyleDictionary : public CDxfDictionary {
public:
    CDxfMlineStyleDictionary() : CDxfDictionary(TRUE) {}

    void SetStandardStyle(int handle) { m_standard = handle; }
    BOOL WriteEntries(CDxfStream& file) override { return WriteEntry(file, "STANDARD", m_standard); }

private:
    int m_standard = 0;
};
