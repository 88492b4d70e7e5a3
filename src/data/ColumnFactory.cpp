#include "data/ColumnFactory.h"

#include "data/CDataColumn.h"

CDataColumn* CreateColumn(int kind)
{
    // Each kind's case returns new (std::nothrow) of its class once that class exists.
    switch (kind) {
    case 1: // CRealColumn
    case 2: // COrientColumn
    case 3: // CPositiveColumn
    case 4: // CCategoryColumn
    case 5: // CTextColumn
    default:
        return nullptr;
    }
}
