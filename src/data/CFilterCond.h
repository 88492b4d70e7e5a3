// Base of the filter conditions, one class per column kind (ColumnKind): real range,
// orientation window, non-negative range, category set, text. A disabled condition passes every
// record. Columns embed one condition of their kind as their range.
#pragma once

#include "data/ColumnKind.h"
#include "platform/types.h"

class CArchive;

class CFilterCond {
public:
    explicit CFilterCond(int kind);
    virtual ~CFilterCond();

    // Record: version 100, kind, code, enabled, the kind's version 100, the kind's data.
    // Loading a record of another kind throws CArchiveException(badClass).
    virtual void Serialize(CArchive& ar);
    // A new condition of the same class with the same contents; nullptr when memory runs out.
    virtual CFilterCond* Clone() const = 0;

    int GetKind() const { return m_kind; }
    int GetCode() const { return m_code; }
    BOOL IsEnabled() const { return m_enabled; }
    void SetEnabled(BOOL enabled) { m_enabled = enabled ? TRUE : FALSE; }
    void SetCode(int code) { m_code = code; }

protected:
    CFilterCond(const CFilterCond&) = default;
    CFilterCond& operator=(const CFilterCond&) = default;

    struct Header {
        int code = 0;
        BOOL enabled = FALSE;
    };
    // Storing writes the base part and the kind's version. Loading reads both into a
    // Header (the caller applies it once the kind's data is read, so a failed read changes
    // nothing).
    void StoreHeader(CArchive& ar) const;
    Header LoadHeader(CArchive& ar) const;
    void ApplyHeader(const Header& header);

    int m_kind;
    int m_code;
    BOOL m_enabled;
};
