// The root (named-object) dictionary: ACAD_GROUP and ACAD_MLINESTYLE. It has no owner.
#pragma once

#include "cadexport/CDxfDictionary.h"

class CDxfRootDictionary : public CDxfDictionary {
public:
    CDxfRootDictionary() : CDxfDictionary(FALSE) {}

    void SetGroupDictionary(int handle) { m_groups = handle; }
    void SetMlineStyleDictionary(int handle) { m_mlineStyles = handle; }
    BOOL WriteEntries(CDxfStream& file) override;

private:
    int m_groups = 0;
    int m_mlineStyles = 0;
};
