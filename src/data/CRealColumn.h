// Column kind 1: any real number, above all the depth of a discontinuity (code 100).
#pragma once

#include "data/CNumberColumn.h"
#include "data/CRealRangeCond.h"

class CRealColumn : public CNumberColumn {
public:
    static constexpr int kCodeReal = 1;
    static constexpr int kCodeDepth = 100;

    CRealColumn();
    explicit CRealColumn(const char* name);
    CRealColumn(const char* name, int code);
    CRealColumn(const char* name, int code, const NumberFormatPair& format);
    // Copies everything but the column id, which becomes kNoColumnId.
    CRealColumn(const CRealColumn& other);
    CRealColumn& operator=(const CRealColumn& other);
    ~CRealColumn() override;

    // Range: minimum and maximum of the values (0, 0 when empty), condition enabled.
    void UpdateRange() override;
    CDataColumn* Clone() const override { return CloneWhole(*this); }
    double GetSortKey(int row) const override { return GetValue(row); }
    CFilterCond* GetRangeCond() override { return &m_range; }
    const CFilterCond* GetRangeCond() const override { return &m_range; }

    // Accepts 1 and 100 only.
    void SetCode(int code);

    int AddValue(double value) { return m_values.Add(value); }
    int InsertValue(int index, double value) { return m_values.InsertAt(index, value); }

    CRealRangeCond& GetRange() { return m_range; }
    const CRealRangeCond& GetRange() const { return m_range; }

private:
    CRealRangeCond m_range;
};
