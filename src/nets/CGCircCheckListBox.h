// The list of the great-circle selector: one check box entry per picked plane of the
// net, then one per record of the linked data. The entries and their checks live here;
// the texts are mirrored into the page's list control so a view can show them. Entries
// are drawn in a fixed-pitch font so the columns of the record lines line up.
#pragma once

#include "nets/CNetPlaneBinding.h"
#include "platform/CControlStore.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <vector>

class CGCircCheckListBox {
public:
    // The face every entry is drawn in.
    static constexpr const char* kFaceName = "ＭＳ ゴシック";

    CGCircCheckListBox() = default;

    // Mirrors the entry texts into the store's list control id (not owned).
    void Attach(CControlStore* store, int id);
    BOOL IsAttached() const { return m_store != nullptr; }

    void ResetContent();
    int AddEntry(const char* text, BOOL checked);
    int GetCount() const { return int(m_entries.size()); }
    // "" out of range.
    CString GetText(int index) const;
    // BST_UNCHECKED out of range.
    int GetCheck(int index) const;
    // Ignored out of range.
    void SetCheck(int index, int check);
    void CheckAll();
    void UncheckAll();

    // Refills from the binding: every picked plane (text in the notation of the planes'
    // column, checked when its pick flag is set), then, with record flags and a data
    // link, every record that has a flag as "%-10s  %-10s  %s" of orientation, depth
    // and Sort cell, checked when its flag is set.
    void Fill(const CNetPlaneBinding& binding);
    // Writes every entry's check back into its flag, picked planes first, then records.
    // With a valid analysis, unchecking a plane or record an analysis plane was taken
    // from marks the analysis invalid. TRUE when any flag changed.
    BOOL ReadChecks(const CNetPlaneBinding& binding);

    // How many picked planes / records the last Fill listed.
    int GetPlaneEntryCount() const { return m_planeEntries; }
    int GetRecordEntryCount() const { return m_recordEntries; }

    // The number of pick flags a net holds.
    static constexpr int kMaxPicked = 30;
    // Entries Fill would list for the binding's planes / records.
    static int PlaneCount(const CNetPlaneBinding& binding);
    static int RecordCount(const CNetPlaneBinding& binding);

private:
    struct Entry {
        CString text;
        int check = BST_UNCHECKED;
    };
    void Mirror();

    std::vector<Entry> m_entries;
    int m_planeEntries = 0;
    int m_recordEntries = 0;
    CControlStore* m_store = nullptr;
    int m_id = 0;
};
