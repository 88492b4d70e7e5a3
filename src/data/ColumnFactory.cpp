/*
 * Maps a column kind to a new, empty column of the matching class. Allocation uses nothrow new, so
 * a failed allocation gives nullptr just as an unknown kind does. The caller owns the column it
 * gets back.
 */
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
    case kColumnOrient:
        return new (std::nothrow) COrientColumn;
    case kColumnReal:
        return new (std::nothrow) CRealColumn;
    case kColumnPositive:
        return new (std::nothrow) CPositiveColumn;
    case kColumnCategory:
        return new (std::nothrow) CCategoryColumn;
    case kColumnText:
        return new (std::nothrow) CTextColumn;
    default:
        return nullptr;
    }
}
