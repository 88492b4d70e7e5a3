/*
 * Keeps an ordered array of owned filter conditions, where condition i belongs to the table column
 * at index i. BuildFromTable fills it with copies of each column's range condition, and Rebind
 * re-pairs the conditions with a changed table through CFilterMap. Serialize writes a signature
 * record and then each condition's record; loading rebuilds the conditions from the kinds in that
 * signature. Describe turns numeric ranges and category selections into text. Every method that
 * adds a condition stores a clone, and the filter deletes every condition it stores.
 */
#include "data/CDataFilter.h"

#include "data/CCategoryCond.h"
#include "data/CColumnSignature.h"
#include "data/CDataColumn.h"
#include "data/CDataTable.h"
#include "data/CFilterCond.h"
#include "data/CFilterMap.h"
#include "data/CNumberColumn.h"
#include "data/CNumberFormat.h"
#include "data/COrientRangeCond.h"
#include "data/CPositiveRangeCond.h"
#include "data/CRealRangeCond.h"
#include "data/CTextCond.h"
#include "platform/CArchive.h"

#include <cstddef>
#include <memory>
#include <new>

namespace {
const int32_t kFilterVersion = 100;
// The base part of every condition record: version, kind, code, enabled, kind's version.
const size_t kMinConditionRecord = 5 * sizeof(int32_t);


// A copy of the column's range condition, or a fresh condition of its kind and code
// when the column has none.
CFilterCond* CopyRangeCond(const CDataColumn& column)
{
    // Clone yields nullptr when memory runs out; CreateCondition does too, and also for a kind it
    // does not know.
    if (const CFilterCond* range = column.GetRangeCond())
        return range->Clone();
    CFilterCond* condition = CDataFilter::CreateCondition(column.GetKind());
    if (condition)
        condition->SetCode(column.GetCode());
    return condition;
}

// Gives a category condition the flag count of its column's categories; flags both counts
// have keep their value, new ones are set.
BOOL AdaptCategoryFlags(CCategoryCond& condition, const CDataColumn& column)
{
    // Only a column whose range condition is a category condition supplies a target count, and
    // equal counts need no change.
    auto* range = dynamic_cast<const CCategoryCond*>(column.GetRangeCond());
    if (!range || range->GetCount() == condition.GetCount())
        return TRUE;
    const int oldCount = condition.GetCount();
    // The flags are saved first because SetCount may not keep them; the buffer has at least one
    // element. Example: four flags grown to six restore flags 0 to 3 and leave 4 and 5 as SetCount
    // made them, while six shrunk to four restore flags 0 to 3.
    std::unique_ptr<int[]> old(new (std::nothrow) int[size_t(oldCount > 0 ? oldCount : 1)]);
    if (!old)
        return FALSE;
    for (int i = 0; i < oldCount; ++i)
        old[i] = condition.GetFlag(i);
    if (!condition.SetCount(range->GetCount()))
        return FALSE;
    for (int i = 0; i < oldCount && i < condition.GetCount(); ++i)
        condition.SetFlag(i, old[i]);
    return TRUE;
}

void DeleteArray(CFilterCond** conditions, int count)
{
    if (!conditions)
        return;
    // Null entries are allowed because deleting nullptr does nothing, and Rebind and Serialize
    // free partly filled arrays through this.
    for (int i = 0; i < count; ++i)
        delete conditions[i];
    delete[] conditions;
}
} // namespace

CDataFilter::CDataFilter(const CDataFilter& other)
{
    *this = other;
}

CDataFilter& CDataFilter::operator=(const CDataFilter& other)
{
    if (this == &other)
        return *this;
    // RemoveAll keeps the old array, so SetCapacity can reuse it. If SetCapacity fails, the filter
    // stays empty apart from the copied reserved values.
    RemoveAll();
    m_reserved[0] = other.m_reserved[0];
    m_reserved[1] = other.m_reserved[1];
    if (!SetCapacity(other.m_count))
        return *this;
    // Add stores clones, so the two filters never share a condition object.
    for (int i = 0; i < other.m_count; ++i)
        Add(*other.m_conditions[i]);
    return *this;
}

CDataFilter::~CDataFilter()
{
    FreeAll();
}

void CDataFilter::FreeAll()
{
    // Unlike RemoveAll, this also frees the pointer array and resets the capacity to 0.
    Changed();
    DeleteArray(m_conditions, m_count);
    m_conditions = nullptr;
    m_count = 0;
    m_capacity = 0;
}

CFilterCond* CDataFilter::CreateCondition(int kind)
{
    switch (kind) {
    case kColumnReal: return new (std::nothrow) CRealRangeCond();
    case kColumnOrient: return new (std::nothrow) COrientRangeCond();
    case kColumnPositive: return new (std::nothrow) CPositiveRangeCond();
    case kColumnCategory: return new (std::nothrow) CCategoryCond();
    case kColumnText: return new (std::nothrow) CTextCond();
    default: return nullptr;
    }
}

BOOL CDataFilter::SetCapacity(int n)
{
    if (n < 0)
        return FALSE;
    Changed();
    if (n == 0) {
        FreeAll();
        return TRUE;
    }
    // Growing copies only the pointers into a larger array; the conditions themselves are not
    // copied.
    if (n > m_capacity) {
        CFilterCond** conditions = new (std::nothrow) CFilterCond*[size_t(n)];
        if (!conditions)
            return FALSE;
        for (int i = 0; i < m_count; ++i)
            conditions[i] = m_conditions[i];
        delete[] m_conditions;
        m_conditions = conditions;
        m_capacity = n;
    } else {
        // Shrinking below the count deletes the trailing conditions but keeps the array and its
        // capacity: with count 5, SetCapacity(3) deletes conditions 4 and 3.
        while (m_count > n)
            delete m_conditions[--m_count];
    }
    return TRUE;
}

int CDataFilter::Append(CFilterCond* condition)
{
    // A full array grows by exactly one slot. When that fails, condition is not stored and the
    // caller still owns it.
    if (m_count >= m_capacity && !SetCapacity(m_capacity + 1))
        return -1;
    m_conditions[m_count] = condition;
    Changed();
    // Returns the new condition's index, then counts it.
    return m_count++;
}

int CDataFilter::Add(const CFilterCond& condition)
{
    // Kinds that IsColumnKind rejects are refused before any copy is made.
    if (!IsColumnKind(condition.GetKind()))
        return -1;
    CFilterCond* copy = condition.Clone();
    if (!copy)
        return -1;
    const int index = Append(copy);
    // Append did not take the copy, so it is freed here.
    if (index < 0)
        delete copy;
    return index;
}

int CDataFilter::InsertAt(int index, const CFilterCond& condition)
{
    if (index < 0)
        return -1;
    // An index at or past the end appends through Add.
    if (index >= m_count)
        return Add(condition);
    if (!IsColumnKind(condition.GetKind()))
        return -1;
    CFilterCond* copy = condition.Clone();
    if (!copy)
        return -1;
    if (m_count >= m_capacity && !SetCapacity(m_capacity + 1)) {
        delete copy;
        return -1;
    }
    // Shifts right from the end. With count 3 and index 1, slot 2 moves to 3 and slot 1 to 2, then
    // the copy goes into slot 1.
    for (int i = m_count; i > index; --i)
        m_conditions[i] = m_conditions[i - 1];
    m_conditions[index] = copy;
    ++m_count;
    Changed();
    return index;
}

int CDataFilter::SetAt(int index, const CFilterCond& condition)
{
    // Replacement is allowed only at an existing index and only with a condition of the same kind.
    if (index < 0 || index >= m_count || m_conditions[index]->GetKind() != condition.GetKind())
        return -1;
    // Passing the stored condition itself changes nothing.
    if (m_conditions[index] == &condition)
        return index;
    CFilterCond* copy = condition.Clone();
    if (!copy)
        return -1;
    // The old condition is deleted only after the clone succeeded, so a failure leaves the slot
    // intact.
    delete m_conditions[index];
    m_conditions[index] = copy;
    Changed();
    return index;
}

void CDataFilter::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    delete m_conditions[index];
    // Later pointers move down one slot; the capacity is not reduced.
    for (int i = index; i + 1 < m_count; ++i)
        m_conditions[i] = m_conditions[i + 1];
    --m_count;
    Changed();
}

void CDataFilter::RemoveAll()
{
    Changed();
    // Deletes the conditions but keeps the pointer array and its capacity for reuse.
    for (int i = 0; i < m_count; ++i)
        delete m_conditions[i];
    m_count = 0;
}

CFilterCond* CDataFilter::GetCondition(int index) const
{
    return (index >= 0 && index < m_count) ? m_conditions[index] : nullptr;
}

CFilterCond* CDataFilter::FindCondition(int kind, int code, BOOL fallback) const
{
    // An exact kind-and-code match wins; the fallback pass runs only when there is none.
    for (int i = 0; i < m_count; ++i)
        if (m_conditions[i]->GetKind() == kind && m_conditions[i]->GetCode() == code)
            return m_conditions[i];
    if (fallback) {
        for (int i = 0; i < m_count; ++i)
            if (m_conditions[i]->GetKind() == kind || m_conditions[i]->GetCode() == kind)
                return m_conditions[i];
    }
    return nullptr;
}

BOOL CDataFilter::BuildFromTable(CDataTable* table)
{
    if (!table)
        return FALSE;
    RemoveAll();
    // Ranges are refreshed first, so the copied conditions reflect the columns' current values.
    table->UpdateRanges();
    const int n = table->GetColumnCount();
    if (!SetCapacity(n))
        return FALSE;
    for (int i = 0; i < n; ++i) {
        CFilterCond* condition = CopyRangeCond(*table->GetColumn(i));
        if (!condition || Append(condition) < 0) {
            // A filter shorter than its table would pair conditions with the wrong columns.
            delete condition;
            RemoveAll();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CDataFilter::Rebind(CDataTable* table)
{
    if (!table)
        return FALSE;
    // Refreshed so that conditions copied for columns left without a partner match the current
    // values.
    table->UpdateRanges();
    CFilterMap map;
    // map.Get(c) then gives the table column that condition c moves to, or -1 when the condition
    // is dropped.
    if (!map.Build(*this, *table))
        return FALSE;

    // The new array is built beside the old one so that a failure changes nothing.
    const int n = table->GetColumnCount();
    // Zeroed so that the second loop can find columns no condition moved to, and so that
    // DeleteArray can free a partly filled array.
    CFilterCond** conditions = new (std::nothrow) CFilterCond*[size_t(n)]();
    if (!conditions)
        return FALSE;
    BOOL ok = TRUE;
    for (int c = 0; c < m_count && ok; ++c) {
        const int column = map.Get(c);
        if (column < 0)
            continue;
        CFilterCond* copy = m_conditions[c]->Clone();
        if (!copy)
            ok = FALSE;
        else if (auto* category = dynamic_cast<CCategoryCond*>(copy))
            ok = AdaptCategoryFlags(*category, *table->GetColumn(column));
        // Stored even when the clone failed; ok then ends the loop.
        conditions[column] = copy;
    }
    for (int t = 0; t < n && ok; ++t) {
        if (!conditions[t]) {
            // A column left without a condition gets a copy of its own range condition.
            conditions[t] = CopyRangeCond(*table->GetColumn(t));
            ok = conditions[t] != nullptr;
        }
    }
    if (!ok) {
        DeleteArray(conditions, n);
        return FALSE;
    }
    // Only now are the old conditions freed and the new array taken over, with count and capacity
    // both set to n.
    DeleteArray(m_conditions, m_count);
    m_conditions = conditions;
    m_count = n;
    m_capacity = n;
    Changed();
    return TRUE;
}

void CDataFilter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Record layout: filter version, two reserved values, the signature record in
        // CColumnSignature's layout, then one record per condition.
        ar << kFilterVersion << int32_t(m_reserved[0]) << int32_t(m_reserved[1]);
        // The filter's signature record, written straight from the conditions (ids 0) so
        // that storing needs no memory of its own.
        ar << kFilterVersion << int32_t(m_count);
        for (int i = 0; i < m_count; ++i)
            ar << uint32_t(0) << uint32_t(0) << int32_t(m_conditions[i]->GetKind())
               << int32_t(m_conditions[i]->GetCode());
        for (int i = 0; i < m_count; ++i)
            m_conditions[i]->Serialize(ar);
        return;
    }

    int32_t version = 0, reserved0 = 0, reserved1 = 0;
    ar >> version >> reserved0 >> reserved1;
    CColumnSignature signature;
    signature.Serialize(ar);
    // Discarded entries mean their kinds were lost, so the conditions cannot be built.
    if (signature.GetDiscardedCount() > 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    const int n = signature.GetCount();
    // Each condition needs at least twenty more bytes, so n is checked against the data left.
    ar.CheckCount(n, kMinConditionRecord);

    CFilterCond** conditions = nullptr;
    if (n > 0) {
        // Zeroed so that DeleteArray on a throw deletes only the conditions built so far.
        conditions = new (std::nothrow) CFilterCond*[size_t(n)]();
        if (!conditions)
            AfxThrowArchiveException(CArchiveException::genericException);
    }
    try {
        for (int i = 0; i < n; ++i) {
            int kind = 0, code = 0;
            signature.GetKindCode(i, kind, code);
            // Each condition is created from the kind in the signature and then reads its own
            // record.
            if (!IsColumnKind(kind))
                AfxThrowArchiveException(CArchiveException::badClass);
            conditions[i] = CreateCondition(kind);
            if (!conditions[i])
                AfxThrowArchiveException(CArchiveException::genericException);
            // Throws badClass when the record holds a condition of another kind.
            conditions[i]->Serialize(ar);
        }
    } catch (...) {
        DeleteArray(conditions, n);
        throw;
    }
    // The old conditions are freed only after every record was read, so a throw leaves the filter
    // unchanged.
    FreeAll();
    m_conditions = conditions;
    m_count = n;
    m_capacity = n;
    Changed();
    m_reserved[0] = reserved0;
    m_reserved[1] = reserved1;
}

int CDataFilter::Describe(CString& text, const CDataTable* table) const
{
    // Returns the number of lines written. Without a table or conditions it returns 0 and text is
    // left untouched.
    if (!table || !m_conditions || m_count <= 0)
        return 0;
    try {
        text.Empty();
        int lines = 0;
        // Lines are joined with CRLF, with no separator after the last one.
        auto addLine = [&](const CString& line) {
            if (lines > 0)
                text += "\r\n";
            text += line;
            ++lines;
        };
        CNumberFormat numberFormat;
        // Numeric ranges come first and category lines after, in two passes, so the lines are
        // grouped by kind.
        for (int i = 0; i < m_count; ++i) {
            const CFilterCond* condition = m_conditions[i];
            const CDataColumn* column = table->GetColumn(i);
            double min = 0.0, max = 0.0;
            NumberFormatPair format;
            const int kind = condition->GetKind();
            if (kind != kColumnReal && kind != kColumnPositive)
                continue;
            auto* range = dynamic_cast<const CNumberRangeCond*>(condition);
            auto* numeric = dynamic_cast<const CNumberColumn*>(column);
            // A condition gets a line only when the column at its index is a number column of the
            // same kind; otherwise it is skipped.
            if (!range || !numeric || numeric->GetKind() != kind)
                continue;
            min = range->GetMin();
            max = range->GetMax();
            format = numeric->GetFormat();
            CString low, high, line;
            // Both bounds use the column's number format, and the unit's name follows them.
            numberFormat.FormatValue(low, format, min);
            numberFormat.FormatValue(high, format, max);
            line.Format("%s： %s ～ %s(%s)", column->GetName().c_str(), low.c_str(), high.c_str(),
                        GetUnitName(format.unit));
            addLine(line);
        }
        for (int i = 0; i < m_count; ++i) {
            auto* category = dynamic_cast<const CCategoryCond*>(m_conditions[i]);
            const CDataColumn* column = table->GetColumn(i);
            if (!category || !column || column->GetKind() != kColumnCategory)
                continue;
            // Flag 0 (no or unknown category) is not a category of its own.
            int selected = category->CountSelected();
            // Example: five flags with flags 0, 2 and 3 set give 3 selected minus 1, so the line
            // shows 2 / 4.
            if (selected > 0 && category->GetFlag(0))
                --selected;
            const int all = category->GetCount() > 0 ? category->GetCount() - 1 : 0;
            CString line;
            line.Format("%s： %d / %d", column->GetName().c_str(), selected, all);
            addLine(line);
        }
        return lines;
    } catch (const std::bad_alloc&) {
        text.Empty();
        return 0;
    }
}
