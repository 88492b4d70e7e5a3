// A linetype record: a name, a description and up to seven dash lengths (negative for
// gaps).
#pragma once

#include "cadexport/CDxfRecord.h"
#include "platform/CString.h"

class CDxfLtype : public CDxfRecord {
public:
    static constexpr int kMaxDashes = 7;

    // FALSE (nothing changed) for a null name or description, a null dash array with
    // a count above 0, or more than seven dashes. A count of 0 or less sets no dashes
    // and a pattern length of 0.0.
    BOOL Set(const char* name, const char* description, int dashCount, double patternLength,
             const double* dashes);
    BOOL Write(CDxfStream& file) override;

    const CString& GetName() const { return m_name; }

private:
    CString m_name;
    CString m_description;
    int m_dashCount = 0;
    double m_patternLength = 0.0;
    double m_dashes[kMaxDashes] = {};
};
