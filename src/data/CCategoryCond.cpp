/*
 * Keeps one int flag per category code in an owned array m_count long, and answers whether a
 * record code passes the filter. SetCount reallocates the array and sets every flag; SetAll,
 * ClearAll and SetFlag edit the flags; Passes reads them while the condition is enabled. Copying,
 * assignment and loading build the new array before the old one is dropped. A failed allocation
 * therefore leaves the condition either without flags or unchanged.
 */
#include "data/CCategoryCond.h"

#include "platform/CArchive.h"

#include <cstddef>
#include <new>

CCategoryCond::CCategoryCond() : CFilterCond(4)
{
}

CCategoryCond::CCategoryCond(BOOL enabled) : CFilterCond(4)
{
    SetEnabled(enabled);
}

CCategoryCond::CCategoryCond(const CCategoryCond& other) : CFilterCond(other)
{
    if (other.m_count > 0) {
        m_flags = new (std::nothrow) int[size_t(other.m_count)];
        if (m_flags) {
            m_count = other.m_count;
            for (int i = 0; i < m_count; ++i)
                m_flags[i] = other.m_flags[i];
        }
    }
}

CCategoryCond& CCategoryCond::operator=(const CCategoryCond& other)
{
    if (this == &other)
        return *this;
    // The base fields are copied only after the array has the right length; when reallocation
    // fails, neither the flags nor the base fields change.
    if (m_count != other.m_count && !SetCount(other.m_count))
        return *this;
    CFilterCond::operator=(other);
    for (int i = 0; i < m_count; ++i)
        m_flags[i] = other.m_flags[i];
    return *this;
}

CCategoryCond::~CCategoryCond()
{
    delete[] m_flags;
}

void CCategoryCond::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreHeader(ar);
        ar << int32_t(m_count);
        for (int i = 0; i < m_count; ++i)
            ar << int32_t(m_flags[i] ? 1 : 0);
        return;
    }
    Header header = LoadHeader(ar);
    int32_t count = 0;
    ar >> count;
    // A negative count is rejected before it reaches the archive's CheckCount and the allocation.
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(count, sizeof(int32_t));
    // When the flags cannot be allocated they are read without being stored, and the
    // condition keeps no flags.
    int* flags = count > 0 ? new (std::nothrow) int[size_t(count)] : nullptr;
    try {
        for (int32_t i = 0; i < count; ++i) {
            int32_t flag = 0;
            ar >> flag;
            if (flags)
                flags[i] = flag ? 1 : 0;
        }
    } catch (...) {
        delete[] flags;
        throw;
    }
    // The header is applied and the arrays are swapped only after every flag has been read, so an
    // exception while reading leaves the condition as it was.
    ApplyHeader(header);
    delete[] m_flags;
    m_flags = flags;
    // When flags were read without storage, the count becomes 0 so that m_count always matches the
    // array.
    m_count = flags ? count : 0;
}

CFilterCond* CCategoryCond::Clone() const
{
    CCategoryCond* copy = new (std::nothrow) CCategoryCond(*this);
    if (copy && copy->m_count != m_count) {
        delete copy;
        return nullptr;
    }
    return copy;
}

BOOL CCategoryCond::SetCount(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0) {
        delete[] m_flags;
        m_flags = nullptr;
        m_count = 0;
        return TRUE;
    }
    int* flags = new (std::nothrow) int[size_t(n)];
    if (!flags)
        return FALSE;
    // A fresh array starts with every category selected.
    for (int i = 0; i < n; ++i)
        flags[i] = 1;
    delete[] m_flags;
    m_flags = flags;
    m_count = n;
    return TRUE;
}

void CCategoryCond::SetAll()
{
    for (int i = 0; i < m_count; ++i)
        m_flags[i] = 1;
}

void CCategoryCond::ClearAll()
{
    for (int i = 0; i < m_count; ++i)
        m_flags[i] = 0;
}

void CCategoryCond::SetFlag(int index, int value)
{
    if (index >= 0 && index < m_count)
        m_flags[index] = value;
}

int CCategoryCond::CountSelected() const
{
    int n = 0;
    for (int i = 0; i < m_count; ++i)
        if (m_flags[i])
            ++n;
    return n;
}

BOOL CCategoryCond::Passes(int code) const
{
    // A disabled condition lets every code through, whatever the flags say.
    if (!m_enabled)
        return TRUE;
    // Example: with 5 flags, code 3 uses flag 3, while codes 0, -2 and 7 all use flag 0. With no
    // flags, every code fails.
    if (code >= 1 && code < m_count)
        return m_flags[code] ? TRUE : FALSE;
    return GetFlag(0) ? TRUE : FALSE;
}
