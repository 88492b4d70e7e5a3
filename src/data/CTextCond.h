// Condition of a text column (kind 5): never excludes a record.
#pragma once

#include "data/CFilterCond.h"

class CTextCond : public CFilterCond {
public:
    CTextCond();
    explicit CTextCond(BOOL enabled);
    CTextCond(const CTextCond&) = default;
    CTextCond& operator=(const CTextCond&) = default;

    CFilterCond* Clone() const override;

    BOOL Passes(const char*) const { return TRUE; }
};
