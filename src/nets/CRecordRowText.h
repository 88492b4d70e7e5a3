// The one-line text of a data record in the nets' selector lists: orientation, depth and
// "Sort" category as "%-10s  %-10s  %s", each as its cell shows it (empty for a column the
// data does not have). Made once per list; the columns are looked up then.
#pragma once

#include "data/CCategoryCellIO.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "platform/CString.h"

class CDataColumn;
class CGraphDataSource;

class CRecordRowText {
public:
    explicit CRecordRowText(const CGraphDataSource& link);

    CString Format(int record);

private:
    const CDataColumn* m_orient;
    const CDataColumn* m_depth;
    const CDataColumn* m_sort;
    COrientCellIO m_orientIO;
    CNumberFormat m_numberIO;
    CCategoryCellIO m_categoryIO;
};
