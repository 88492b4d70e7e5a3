/*
 * Holds the rows of a check list of candidate planes and turns two checked rows back into planes.
 * Fill rebuilds the rows from picked planes and flagged data records, tagging record rows with
 * kPlaneRefRecordBit in their item data. GetCheckedPlanes decodes that data to read each plane
 * from the picked column or from the link's orientation column. Every change to the rows or checks
 * increments m_changes.
 */
#include "nets/CPlaneCheckListBox.h"

#include "data/CGraphDataSource.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "nets/CNetPlaneBinding.h"
#include "nets/CRecordRowText.h"

#include <algorithm>

namespace {

const COrientColumn* OrientColumnOf(const CGraphDataSource* link)
{
    return link ? dynamic_cast<const COrientColumn*>(link->GetOrientColumn()) : nullptr;
}

} // namespace

const char* CPlaneCheckListBox::FaceName()
{
    return "ＭＳ ゴシック";
}

void CPlaneCheckListBox::Fill(const int* shown, int shownCount, const COrientColumn* picked, const int* recordFlags,
                              int recordCount, const CGraphDataSource* link, const int* refs, BOOL checkRefs)
{
    m_rows.clear();
    // The counter moves even when the new rows equal the old ones.
    ++m_changes;
    auto isRef = [&](DWORD data) {
        // A row matches when its data equals either reference, so refs must point at two ints
        // whenever checkRefs is set.
        return checkRefs && refs && (DWORD(refs[0]) == data || DWORD(refs[1]) == data);
    };

    COrientCellIO orientIO;
    if (picked && shown) {
        // Only indices present in both the picked column and the shown array are read: 5 planes
        // with 3 flags gives rows for indices 0..2 at most.
        const int n = std::min(picked->GetCount(), shownCount);
        for (int i = 0; i < n; ++i) {
            if (!shown[i])
                continue;
            Row row;
            orientIO.GetCellText(row.text, picked, i);
            // A picked plane's data is its plain index, with the record bit clear.
            row.data = DWORD(i);
            row.checked = isRef(row.data) ? TRUE : FALSE;
            m_rows.push_back(row);
        }
    }

    const COrientColumn* orient = OrientColumnOf(link);
    if (orient && recordFlags) {
        CRecordRowText rowText(*link);
        const int n = std::min(orient->GetCount(), recordCount);
        for (int r = 0; r < n; ++r) {
            if (!recordFlags[r])
                continue;
            Row row;
            row.text = rowText.Format(r);
            // The record bit tells record rows from picked rows with the same index, so record 3
            // and picked plane 3 get different data.
            row.data = DWORD(r) | kPlaneRefRecordBit;
            row.checked = isRef(row.data) ? TRUE : FALSE;
            m_rows.push_back(row);
        }
    }
}

int CPlaneCheckListBox::GetCheckedPlanes(const COrientColumn* picked, const CGraphDataSource* link,
                                         COrientation planes[2], int refs[2]) const
{
    const int checked = int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.checked; }));
    // Any count other than two returns at once, with planes and refs untouched.
    if (checked != 2)
        return checked;
    const COrientColumn* orient = OrientColumnOf(link);
    int k = 0;
    for (const Row& row : m_rows) {
        if (!row.checked)
            continue;
        if (row.data & kPlaneRefRecordBit) {
            if (!orient)
                continue;
            // Clearing the bit gives back the record index.
            planes[k] = orient->GetValue(int(row.data & ~kPlaneRefRecordBit));
        } else {
            // Without a picked column the plane is a default COrientation, but the row still
            // counts towards the pair.
            planes[k] = picked ? picked->GetValue(int(row.data)) : COrientation();
        }
        refs[k] = int(row.data);
        // Example: checking picked plane 2 and record 5 gives planes from picked plane 2 and
        // record 5, with refs 2 and 5 | kPlaneRefRecordBit.
        if (++k == 2)
            break;
    }
    // A record row without an orientation column gives no plane: not a pair then.
    return k;
}

void CPlaneCheckListBox::ClearChecks()
{
    for (Row& row : m_rows)
        row.checked = FALSE;
    // This counts as a change even when no row was checked.
    ++m_changes;
}

void CPlaneCheckListBox::SetCheck(int i, BOOL checked)
{
    // An index out of range is ignored and leaves the change count as it was.
    if (i < 0 || i >= GetCount())
        return;
    m_rows[size_t(i)].checked = checked ? TRUE : FALSE;
    ++m_changes;
}

BOOL CPlaneCheckListBox::GetCheck(int i) const
{
    return i >= 0 && i < GetCount() ? m_rows[size_t(i)].checked : FALSE;
}

DWORD CPlaneCheckListBox::GetItemData(int i) const
{
    // The 0 for an index out of range is also the data of picked plane 0.
    return i >= 0 && i < GetCount() ? m_rows[size_t(i)].data : 0;
}
