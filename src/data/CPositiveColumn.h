// Column kind 3: non-negative numbers, above all the aperture (code 105). AddValue,
// InsertValue and the cell editor refuse negative values; SetValue and the file reader
// store what they are given.
#pragma once

#include "data/CNumberColumn.h"
#include "data/CPositiveRangeCond.h"

class CPositiveColumn : public CNumberColumn {
public:
    static constexpr int kCodePositive = 3;
    static constexpr int kCodeAperture = 105;

    CPositiveColumn();
    explicit CPositiveColumn(const char* name);
    CPositiveColumn(const char* name, int code);
    CPositiveColumn(const char* name, int code, const NumberFormatPair& format);
    // Copies everything but the column id, which becomes kNoColumnId.
    CPositiveColumn(const CPositiveColumn& other);
    CPositiveColumn& operator=(const CPositiveColumn& other);
    ~CPositiveColumn() override;

    // Range: minimum and maximum of the values and 0.0, condition enabled.
    void UpdateRange() override;
    CDataColumn* Clone() const override { return CloneWhole(*this); }
    CFilterCond* GetRangeCond() override { return &m_range; }
    const CFilterCond* GetRangeCond() const override { return &m_range; }

    // Accepts 3 and 105 only.
    void SetCode(int code);

    // -1 and nothing stored for a value that is not >= 0 (negative or not a number).
    int AddValue(double value);
    int InsertValue(int index, double value);

    CPositiveRangeCond& GetRange() { return m_range; }
    const CPositiveRangeCond& GetRange() const { return m_range; }

private:
    CPositiveRangeCond m_range;
};
