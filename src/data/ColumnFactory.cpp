#include "data/ColumnFactory.h"

#include "data/CCategoryColumn.h"
#include "data/CDataColumn.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTextColumn.h"

#include <new>

CDataColumn* CreateColumn(int kind)
{
    switch (kind) {
    case 2:
        return new (std::nothrow) COrientColumn;
    case 1:
        return new (std::nothrow) CRealColumn;
    case 3:
        return new (std::nothrow) CPositiveColumn;
    case 4:
        return new (std::nothrow) CCategoryColumn;
    case 5:
        return new (std::nothrow) CTextColumn;
    default:
        return nullptr;
    }
}
