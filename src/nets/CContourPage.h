// The contour page ("ｺﾝﾀｰﾏｯﾌﾟ") of the count diagram's sheet: whether the contour map is
// drawn, automatic levels, the number of contour lines, the ten level values, and a key
// of the count classes (labels and, in symbol mode, a preview of the class symbols). It
// works on the sheet's copy of the counting grid.
#pragma once

#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class CCountSheet;
class CDC;
class CMarkerSet;

class CContourPage : public CPropertyPageModel {
public:
    // The level edits in level order (levels 1..5 in the first column, 6..10 in the second).
    static const int kLevelIds[10];

    CContourPage();

    void DoDataExchange(CDataExchange* pDX) override;
    // Number of lines, header, labels and level edits from the grid.
    BOOL OnSetActive() override;
    // Checks the number of lines and the levels; the levels go into the grid sorted, each
    // once.
    BOOL OnKillActive() override;
    // The automatic-levels check box.
    BOOL OnCommand(int controlId) override;
    // The number of lines losing the focus (EN_KILLFOCUS).
    BOOL OnNotify(int controlId, int code) override;

    // The class preview in the frame of the preview control (device pixels): the symbols of
    // classes 5..0 from the top, in symbol mode only.
    void DrawPreview(CDC* dc, const RECT& frame) const;

    BOOL m_autoLevels = FALSE;
    int m_lineCount = 0;
    BOOL m_showContours = FALSE;
    CString m_header;
    CCountSheet* m_sheet = nullptr;         // not owned
    const CMarkerSet* m_markers = nullptr;  // the diagram's count symbols, not owned

private:
    void RefreshLabels();
    void RefreshLevelEdits();
    // The number of lines against the mode's limit; a message and the focus when larger.
    BOOL CheckLineCount();
    // Reads the controls and takes a changed number of lines into the grid.
    BOOL ApplyLineCount();
    // Shows the level message with the focus on the edit.
    BOOL RefuseLevel(int id);
};
