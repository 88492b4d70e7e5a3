// The HEADER section: version "AC1014", code page "dos932", the page's extents and
// limits, text defaults, the handle seed and the paper-space settings.
#pragma once

#include "cadexport/CDxfSection.h"

class CDxfHeaderSection : public CDxfSection {
public:
    BOOL WriteBody(CDxfStream& file) override;

    // At page end: the seed becomes the next handle of the counter (one more than the
    // highest handle of the page) and the counter goes back to 0.
    void FixHandleSeed();
    int GetHandleSeed() const { return m_handleSeed; }

private:
    int m_handleSeed = 1;
};
