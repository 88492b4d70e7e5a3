// The great-circle diagram ("大円"): on a stereonet, the great circles of the data
// records the user selects one by one in the great-circle selector, optionally with their
// poles and orientation labels, under the net's picked planes and stress analysis. An
// information box under the net shows how many records are selected and the projection.
#pragma once

#include "nets/CGCircSheet.h"
#include "nets/CStereoNet.h"
#include "platform/CString.h"

#include <vector>

class CGcDiagram : public CStereoNet {
public:
    static constexpr int kVersion = 100;

    // Item type 33, data link enabled, can activate, no records selected.
    CGcDiagram();
    ~CGcDiagram() override;

    const char* GetClassName() const override { return "CGcDiagram"; }

    // The stereonet record, int 100, record count, one int flag per record, the
    // information box. A damaged record (a negative or too large count, cut-off data)
    // throws CArchiveException and leaves this part as it was.
    void Serialize(CArchive& ar) override;

    BOOL OnPlaced(int reserved) override;
    void Draw(CDC* dc, CDrawContext& context) override;
    // Cancelling the sheet puts back everything its pages changed in place: picked
    // planes and their flags, record flags, the analysis planes, references and valid flag.
    BOOL OnProperties(CWnd* parent) override;

    // One flag per record of the orientation column: old flags kept, new records
    // unselected, records the link does not show cleared.
    void SyncRecordFlags();
    void GetSelectedCount(int* selected, int* total) const;
    CString FormatInfoText() const;
    void UpdateInfoBox(BOOL place);

    int GetRecordCount() const { return int(m_recordFlags.size()); }
    // 0 out of range.
    int GetRecordFlag(int record) const;
    // Ignored out of range.
    void SetRecordFlag(int record, BOOL selected);
    CGCircSheet& GetSheet() { return m_sheet; }

protected:
    void OnDataChanged(BOOL dataSetsChanged) override;

private:
    // Adds the diagram's records and data link to a selector binding.
    void AddRecords(CNetPlaneBinding& binding);

    std::vector<int> m_recordFlags;
    CGCircSheet m_sheet;
};
