/*
 * Writes and reads the header shared by every filter-condition kind. Loading checks the stored
 * kind against this object's kind before reading anything else. It then hands back a Header, so a
 * subclass can read its own data first and only afterwards apply the code and the enabled flag.
 */
#include "data/CFilterCond.h"

#include "platform/CArchive.h"

namespace {
const int32_t kCondVersion = 100;
const int32_t kKindVersion = 100;
}

CFilterCond::CFilterCond(int kind) : m_kind(kind), m_code(kind), m_enabled(FALSE)
{
}

CFilterCond::~CFilterCond() = default;

void CFilterCond::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreHeader(ar);
    } else {
        ApplyHeader(LoadHeader(ar));
    }
}

void CFilterCond::StoreHeader(CArchive& ar) const
{
    ar << kCondVersion << int32_t(m_kind) << int32_t(m_code) << int32_t(m_enabled ? 1 : 0) << kKindVersion;
}

CFilterCond::Header CFilterCond::LoadHeader(CArchive& ar) const
{
    int32_t version = 0, kind = 0, code = 0, enabled = 0, kindVersion = 0;
    ar >> version >> kind;
    if (kind != m_kind)
        AfxThrowArchiveException(CArchiveException::badClass);
    ar >> code >> enabled >> kindVersion;
    Header header;
    header.code = code;
    // Any nonzero stored value counts as enabled.
    header.enabled = enabled ? TRUE : FALSE;
    return header;
}

void CFilterCond::ApplyHeader(const Header& header)
{
    m_code = header.code;
    m_enabled = header.enabled;
}
