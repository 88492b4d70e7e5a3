// Set of selected categories (kind 4): flag i selects category code i. Flag 0 stands for
// records whose code is 0 or outside the column's categories; without flags every flag
// reads as 0.
#pragma once

#include "data/CFilterCond.h"

class CCategoryCond : public CFilterCond {
public:
    CCategoryCond();
    explicit CCategoryCond(BOOL enabled);
    // When the flags cannot be allocated the copy has none.
    CCategoryCond(const CCategoryCond& other);
    // Copies nothing when the flag counts differ and the new flags cannot be allocated.
    CCategoryCond& operator=(const CCategoryCond& other);
    ~CCategoryCond() override;

    void Serialize(CArchive& ar) override;
    CFilterCond* Clone() const override;

    // n < 0: FALSE. n = 0: no flags. Otherwise n flags, all set; FALSE with the old flags
    // kept when memory runs out.
    BOOL SetCount(int n);
    int GetCount() const { return m_count; }
    void SetAll();
    void ClearAll();
    void SetFlag(int index, int value);
    int GetFlag(int index) const { return (index >= 0 && index < m_count) ? m_flags[index] : 0; }
    int CountSelected() const;

    BOOL Passes(int code) const;

private:
    int* m_flags = nullptr;
    int m_count = 0;
};
