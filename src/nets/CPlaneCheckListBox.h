// The candidate list of the analysis-plane selector: one row per shown picked plane,
// then one per flagged data record, each with a check box and its plane reference as
// item data. A model; the page's view shows it as a check list in a fixed-pitch font.
#pragma once

#include "data/COrientation.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <vector>

class COrientColumn;
class CGraphDataSource;

class CPlaneCheckListBox {
public:
    struct Row {
        CString text;
        DWORD data = 0;
        BOOL checked = FALSE;
    };

    // Rebuilds the rows: picked planes 0..count-1 whose shown flag is set (at most
    // shownCount flags are read), then, with a data link that has an orientation column,
    // records whose flag is set (at most recordCount flags). With checkRefs, rows whose
    // data equals one of the two references are checked.
    void Fill(const int* shown, int shownCount, const COrientColumn* picked, const int* recordFlags, int recordCount,
              const CGraphDataSource* link, const int* refs, BOOL checkRefs);
    // The number of checked rows; when it is 2, the two planes and references in row
    // order (a record row is skipped without an orientation column).
    int GetCheckedPlanes(const COrientColumn* picked, const CGraphDataSource* link, COrientation planes[2],
                         int refs[2]) const;
    void ClearChecks();

    int GetCount() const { return int(m_rows.size()); }
    const Row& GetRow(int i) const { return m_rows[size_t(i)]; }
    void SetCheck(int i, BOOL checked);
    BOOL GetCheck(int i) const;
    DWORD GetItemData(int i) const;
    // Bumped on every change of rows or checks, so a view knows to reload.
    int GetChangeCount() const { return m_changes; }

    // The font the rows are drawn in: "ＭＳ ゴシック", fixed pitch, proof quality.
    static const char* FaceName();

private:
    std::vector<Row> m_rows;
    int m_changes = 0;
};
