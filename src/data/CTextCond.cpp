/*
 * Filter condition for text columns of kind 5; Clone returns null when memory runs out.
 */
#include "data/CTextCond.h"

#include <new>

CTextCond::CTextCond() : CFilterCond(5)
{
}

CTextCond::CTextCond(BOOL enabled) : CFilterCond(5)
{
    SetEnabled(enabled);
}

CFilterCond* CTextCond::Clone() const
{
    return new (std::nothrow) CTextCond(*this);
}
