// The five kinds of table column. Files store the number (TYPE of a .tvq field, the
// filter and signature records), and each column's filter condition has its column's kind.
#pragma once

enum ColumnKind : int {
    kColumnReal = 1,      // CRealColumn
    kColumnOrient = 2,    // COrientColumn: strike and dip
    kColumnPositive = 3,  // CPositiveColumn: a real not below 0
    kColumnCategory = 4,  // CCategoryColumn
    kColumnText = 5,      // CTextColumn
};

inline bool IsColumnKind(int kind)
{
    return kind >= kColumnReal && kind <= kColumnText;
}
