/*
 * Holds a list of check entries, plane entries first and record entries after them, and copies
 * their texts into a control store's list. Fill builds the entries from a CNetPlaneBinding and
 * remembers how many of each kind it listed. ReadChecks later walks the same two ranges to write
 * each check back into its flag. The checks live only in m_entries; the store receives the texts
 * alone, through Mirror after Attach or Fill, and through AddEntry.
 */
#include "nets/CGCircCheckListBox.h"

#include "data/CDataColumn.h"
#include "data/CGraphDataSource.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "nets/CRecordRowText.h"

#include <algorithm>

void CGCircCheckListBox::Attach(CControlStore* store, int id)
{
    m_store = store;
    m_id = id;
    if (m_store) {
        m_store->Declare(id, ControlKind::ListBox);
        // Entries added before attaching are copied into the list now.
        Mirror();
    }
}

void CGCircCheckListBox::Mirror()
{
    if (!m_store)
        return;
    // Clearing the control first keeps a repeated Mirror from duplicating lines.
    m_store->ResetContent(m_id);
    for (const Entry& e : m_entries)
        m_store->AddString(m_id, e.text.c_str());
}

void CGCircCheckListBox::ResetContent()
{
    m_entries.clear();
    // With both counts at zero, a later ReadChecks writes no flags.
    m_planeEntries = 0;
    m_recordEntries = 0;
    if (m_store)
        m_store->ResetContent(m_id);
}

int CGCircCheckListBox::AddEntry(const char* text, BOOL checked)
{
    // Any nonzero checked value is stored as BST_CHECKED.
    m_entries.push_back(Entry{CString(text), checked ? BST_CHECKED : BST_UNCHECKED});
    if (m_store)
        m_store->AddString(m_id, text);
    return int(m_entries.size()) - 1;
}

CString CGCircCheckListBox::GetText(int index) const
{
    return (index >= 0 && index < GetCount()) ? m_entries[size_t(index)].text : CString();
}

int CGCircCheckListBox::GetCheck(int index) const
{
    return (index >= 0 && index < GetCount()) ? m_entries[size_t(index)].check : BST_UNCHECKED;
}

void CGCircCheckListBox::SetCheck(int index, int check)
{
    if (index >= 0 && index < GetCount())
        m_entries[size_t(index)].check = check ? BST_CHECKED : BST_UNCHECKED;
}

void CGCircCheckListBox::CheckAll()
{
    for (Entry& e : m_entries)
        e.check = BST_CHECKED;
}

void CGCircCheckListBox::UncheckAll()
{
    for (Entry& e : m_entries)
        e.check = BST_UNCHECKED;
}

int CGCircCheckListBox::PlaneCount(const CNetPlaneBinding& binding)
{
    if (!binding.pickedPlanes || !binding.pickShown)
        return 0;
    // A capacity of 0 or less means 30, and a larger one is capped at 30. For example, capacity 12
    // with 20 picked planes lists 12 entries.
    const int capacity = binding.capacity > 0 ? std::min(binding.capacity, kMaxPicked) : kMaxPicked;
    // The clamp also turns a negative plane count into 0.
    return std::clamp(binding.pickedPlanes->GetCount(), 0, capacity);
}

int CGCircCheckListBox::RecordCount(const CNetPlaneBinding& binding)
{
    if (!binding.recordFlags || !binding.dataSource || binding.recordCount <= 0)
        return 0;
    const CDataColumn* orient = binding.dataSource->GetOrientColumn();
    if (!orient)
        return 0;
    // A record without a flag cannot be chosen.
    return std::min(orient->GetCount(), binding.recordCount);
}

void CGCircCheckListBox::Fill(const CNetPlaneBinding& binding)
{
    // ResetContent zeroes both counts, so m_recordEntries stays 0 when no record is listed.
    ResetContent();
    const int planes = PlaneCount(binding);
    for (int i = 0; i < planes; ++i) {
        CString text;
        COrientCellIO::Format(text, binding.pickedPlanes->GetCode(), binding.pickedPlanes->GetValue(i));
        m_entries.push_back(Entry{text, binding.pickShown[i] ? BST_CHECKED : BST_UNCHECKED});
    }
    m_planeEntries = planes;

    const int records = RecordCount(binding);
    if (records > 0) {
        CRecordRowText row(*binding.dataSource);
        m_entries.reserve(m_entries.size() + size_t(records));
        for (int r = 0; r < records; ++r)
            m_entries.push_back(Entry{row.Format(r), binding.recordFlags[r] ? BST_CHECKED : BST_UNCHECKED});
        m_recordEntries = records;
    }
    // The entries above were pushed straight into m_entries, so this single Mirror sends all their
    // texts to the control.
    Mirror();
}

BOOL CGCircCheckListBox::ReadChecks(const CNetPlaneBinding& binding)
{
    BOOL changed = FALSE;
    // A null analysisValid pointer counts as no valid analysis.
    const BOOL valid = binding.analysisValid && *binding.analysisValid;
    BOOL invalidate = FALSE;
    // planeRefs holds two references. A picked plane is referenced by its index, and a record by
    // its index with kPlaneRefRecordBit set, so record 3 matches 3 | kPlaneRefRecordBit.
    auto isRef = [&](DWORD ref) {
        if (!binding.planeRefs)
            return false;
        return DWORD(binding.planeRefs[0]) == ref || DWORD(binding.planeRefs[1]) == ref;
    };

    // Taking the smaller of the listed count and the binding's current count keeps the loop inside
    // both arrays if the binding shrank since Fill.
    const int planes = std::min(m_planeEntries, PlaneCount(binding));
    for (int i = 0; i < planes; ++i) {
        const int flag = m_entries[size_t(i)].check == BST_CHECKED ? 1 : 0;
        if (binding.pickShown[i] != flag)
            changed = TRUE;
        binding.pickShown[i] = flag;
        if (!flag && valid && isRef(DWORD(i)))
            invalidate = TRUE;
    }
    const int records = std::min(m_recordEntries, RecordCount(binding));
    for (int r = 0; r < records; ++r) {
        // Record entries follow the plane entries, so record r sits at index m_planeEntries + r.
        const Entry& e = m_entries[size_t(m_planeEntries + r)];
        const int flag = e.check == BST_CHECKED ? 1 : 0;
        if (binding.recordFlags[r] != flag)
            changed = TRUE;
        binding.recordFlags[r] = flag;
        if (!flag && valid && isRef(DWORD(r) | kPlaneRefRecordBit))
            invalidate = TRUE;
    }
    // The result reports only flag changes, not the invalidation.
    if (invalidate)
        *binding.analysisValid = FALSE;
    return changed;
}
