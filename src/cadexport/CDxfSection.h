// The base of the six sections of a DXF drawing. A section is not a record and takes
// no handle; it reaches the other sections, the page size and the measuring device
// context through the page model that owns it.
#pragma once

#include "platform/types.h"

class CDxfDocument;
class CDxfStream;

class CDxfSection {
public:
    CDxfSection() = default;
    CDxfSection(const CDxfSection&) = delete;
    CDxfSection& operator=(const CDxfSection&) = delete;

    // Group 2 with the section's name, then its contents.
    virtual BOOL WriteBody(CDxfStream& file) = 0;
    virtual ~CDxfSection() = default;
    // Creates the section's fixed records; FALSE when one cannot be made.
    virtual BOOL Init() { return TRUE; }

    // Group 0 "SECTION", the body, group 0 "ENDSEC"; FALSE as soon as one fails.
    BOOL Write(CDxfStream& file);

    void SetDocument(CDxfDocument* document) { m_document = document; }
    CDxfDocument* GetDocument() const { return m_document; }

protected:
    // The page in millimetres; A4 upright without a page model.
    void GetPageSizeMm(double* width, double* height) const;

private:
    CDxfDocument* m_document = nullptr;
};
