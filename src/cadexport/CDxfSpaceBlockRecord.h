// The BLOCK_RECORD of *MODEL_SPACE or *PAPER_SPACE, which names its extension
// dictionary.
#pragma once

#include "cadexport/CDxfBlockRecord.h"

class CDxfSpaceBlockRecord : public CDxfBlockRecord {
public:
    void SetXDictionary(int handle) { m_xdictionary = handle; }
    int GetXDictionary() const { return m_xdictionary; }

protected:
    BOOL WriteExtensionDictionary(CDxfStream& file) override;

private:
    int m_xdictionary = 0;
};
