/*
 * Lets the user edit the contour settings of the sheet's counting grid. OnSetActive copies the
 * line count and a mode header from the grid, then refreshes the class labels and the ten level
 * edits. Leaving the line-count edit, or turning on automatic levels, writes the count into the
 * grid and recomputes its levels. OnKillActive checks the typed levels against the grid's mode and
 * stores them sorted and without repeats. Every grid access goes through m_sheet and is guarded
 * against a null m_sheet.
 */
#include "nets/CContourPage.h"

#include "NetsResources.h"
#include "common/Helpers.h"
#include "document/CMarkerSet.h"
#include "nets/CCountSheet.h"
#include "platform/CDC.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <vector>

const int CContourPage::kLevelIds[10] = {
    IDC_CONTOUR_LEVEL1, IDC_CONTOUR_LEVEL2, IDC_CONTOUR_LEVEL3, IDC_CONTOUR_LEVEL4, IDC_CONTOUR_LEVEL5,
    IDC_CONTOUR_LEVEL6, IDC_CONTOUR_LEVEL7, IDC_CONTOUR_LEVEL8, IDC_CONTOUR_LEVEL9, IDC_CONTOUR_LEVEL10,
};

CContourPage::CContourPage() : CPropertyPageModel(IDD_CONTOUR, "ｺﾝﾀｰﾏｯﾌﾟ")
{
    m_controls.Declare(IDC_CONTOUR_SHOWN, ControlKind::CheckBox, "ｺﾝﾀｰﾏｯﾌﾟを表示");
    m_controls.Declare(IDC_CONTOUR_AUTO, ControlKind::CheckBox, "刻み値自動設定");
    m_controls.Declare(IDC_CONTOUR_LINES, ControlKind::Edit, "ｺﾝﾀｰﾗｲﾝ数");
    for (int i = 0; i < 10; ++i) {
        CString label;
        label.Format("ｺﾝﾀｰ%d", i + 1);
        m_controls.Declare(kLevelIds[i], ControlKind::Edit, label.c_str());
    }
    m_controls.Declare(IDC_CONTOUR_HEADER, ControlKind::Static);
    for (int id = IDC_CONTOUR_LABEL1; id <= IDC_CONTOUR_LABEL6; ++id)
        m_controls.Declare(id, ControlKind::Static);
    m_controls.Declare(IDC_CONTOUR_PREVIEW, ControlKind::Static);
}

void CContourPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_CONTOUR_AUTO, m_autoLevels);
    DDX_Check(pDX, IDC_CONTOUR_SHOWN, m_showContours);
    DDX_Text(pDX, IDC_CONTOUR_LINES, m_lineCount);
    DDX_Text(pDX, IDC_CONTOUR_HEADER, m_header);
}

BOOL CContourPage::OnSetActive()
{
    CPropertyPageModel::OnSetActive();
    if (m_sheet) {
        const CCountGrid& grid = m_sheet->m_grid;
        m_lineCount = grid.GetLevelCount();
        if (grid.IsSymbolMode())
            m_header = grid.IsByCount() ? "ｼﾝﾎﾞﾙ(個数)" : "ｼﾝﾎﾞﾙ(％)";
        else
            m_header = grid.IsByCount() ? "数値(個数)" : "数値(％)";
    }
    UpdateData(FALSE);
    RefreshLabels();
    RefreshLevelEdits();
    return TRUE;
}

void CContourPage::RefreshLabels()
{
    if (!m_sheet)
        return;
    const CCountGrid& grid = m_sheet->m_grid;
    const int poles = grid.GetPoleCount();
    // Before any pole has been counted the labels keep their texts.
    if (poles == 0)
        return;
    for (int id = IDC_CONTOUR_LABEL1; id <= IDC_CONTOUR_LABEL6; ++id)
        SetDlgItemText(id, "");
    const BOOL byCount = grid.IsByCount();
    CString text;
    // Classes 1, 4, 8, 12, 16, 20 by count put "：20個" in the first label, then "：16～20個" down to
    // "：1～4個" in the sixth, so the highest class is on top.
    if (grid.IsSymbolMode()) {
        int c[CCountGrid::kClassCount];
        for (int i = 0; i < CCountGrid::kClassCount; ++i)
            c[i] = RoundToInt(grid.GetSymbolClass(i));
        text.Format(byCount ? "：%d個" : "：%d％", c[5]);
        SetDlgItemText(IDC_CONTOUR_LABEL1, text.c_str());
        for (int r = 1; r <= 5; ++r) {
            text.Format(byCount ? "：%d～%d個" : "：%d～%d％", c[5 - r], c[6 - r]);
            SetDlgItemText(IDC_CONTOUR_LABEL1 + r, text.c_str());
        }
        return;
    }
    // Number mode uses only the second label; in percent, a smallest count of 1 and a largest of
    // 20 among 50 poles shows "2～40％".
    if (byCount)
        text.Format("%d～%d個", grid.GetMinCount(), grid.GetMaxCount());
    else
        text.Format("%d～%d％", int(std::trunc(double(grid.GetMinCount()) / poles * 100.0)),
                    int(std::trunc(double(grid.GetMaxCount()) / poles * 100.0)));
    SetDlgItemText(IDC_CONTOUR_LABEL1 + 1, text.c_str());
}

void CContourPage::RefreshLevelEdits()
{
    if (!m_sheet)
        return;
    double levels[CCountGrid::kMaxLevels];
    const int n = m_sheet->m_grid.GetLevels(levels);
    // Edits of levels in use show the rounded level and can be typed in only when levels are not
    // automatic; the others are blanked and disabled.
    for (int i = 0; i < CCountGrid::kMaxLevels; ++i) {
        if (i < n) {
            SetDlgItemInt(kLevelIds[i], RoundToInt(levels[i]));
            EnableDlgItem(kLevelIds[i], m_autoLevels ? FALSE : TRUE);
        } else {
            SetDlgItemText(kLevelIds[i], "");
            EnableDlgItem(kLevelIds[i], FALSE);
        }
    }
}

BOOL CContourPage::CheckLineCount()
{
    const BOOL symbols = m_sheet && m_sheet->m_grid.IsSymbolMode();
    const int limit = symbols ? CCountGrid::kSymbolLevels : CCountGrid::kMaxLevels;
    // Only the upper limit is checked here; a count of zero or below passes and is then ignored by
    // SetLevelCount.
    if (m_lineCount <= limit)
        return TRUE;
    AfxMessageBox(symbols ? "ｼﾝﾎﾞﾙ表示でのﾗｲﾝ数は6本以下です" : "数字表示でのﾗｲﾝ数は10本以下です", MB_OK);
    GotoDlgCtrl(IDC_CONTOUR_LINES);
    return FALSE;
}

BOOL CContourPage::ApplyLineCount()
{
    if (!m_sheet)
        return UpdateData(TRUE);
    CCountGrid& grid = m_sheet->m_grid;
    const int previous = grid.GetLevelCount();
    if (!UpdateData(TRUE) || !CheckLineCount())
        return FALSE;
    // An unchanged count keeps any levels the user typed.
    if (m_lineCount == previous)
        return TRUE;
    grid.SetLevelCount(m_lineCount);
    // ComputeLevels merges levels that come out equal, so the count read back can be smaller: five
    // levels by count with a largest count of 3 become 1, 2, 3.
    grid.ComputeLevels();
    m_lineCount = grid.GetLevelCount();
    UpdateData(FALSE);
    RefreshLevelEdits();
    return TRUE;
}

BOOL CContourPage::OnCommand(int controlId)
{
    if (controlId != IDC_CONTOUR_AUTO)
        return CPropertyPageModel::OnCommand(controlId);
    if (!UpdateData(TRUE))
        return TRUE;
    // Turning automatic levels on recomputes them at the current line count; turning it off keeps
    // the levels and only unlocks the edits.
    if (m_autoLevels && m_sheet) {
        m_sheet->m_grid.SetLevelCount(m_lineCount);
        m_sheet->m_grid.ComputeLevels();
    }
    RefreshLevelEdits();
    return TRUE;
}

BOOL CContourPage::OnNotify(int controlId, int code)
{
    if (controlId != IDC_CONTOUR_LINES || code != EN_KILLFOCUS)
        return FALSE;
    ApplyLineCount();
    return TRUE;
}

BOOL CContourPage::RefuseLevel(int id)
{
    AfxMessageBox("ｺﾝﾀｰ刻み値が不正です", MB_OK);
    GotoDlgCtrl(id);
    return FALSE;
}

BOOL CContourPage::OnKillActive()
{
    // A refused line count keeps the page open, as does any level refused below.
    if (!ApplyLineCount())
        return FALSE;
    if (!m_sheet)
        return TRUE;
    CCountGrid& grid = m_sheet->m_grid;
    // Only the edits of levels in use are read, and each must hold an integer.
    const int n = std::clamp(m_lineCount, 0, CCountGrid::kMaxLevels);
    std::vector<int> values;
    for (int i = 0; i < n; ++i) {
        BOOL ok = FALSE;
        const int value = GetDlgItemInt(kLevelIds[i], &ok);
        if (!ok)
            return RefuseLevel(kLevelIds[i]);
        values.push_back(value);
    }
    const int poles = grid.GetPoleCount();
    const int maxCount = grid.GetMaxCount();
    for (int i = 0; i < n; ++i) {
        const int v = values[size_t(i)];
        bool good;
        if (grid.IsSymbolMode()) {
            // In symbol mode a level must equal one of the truncated class limits.
            good = false;
            for (int c = 0; c < CCountGrid::kClassCount; ++c)
                good = good || v == int(std::trunc(grid.GetSymbolClass(c)));
        } else if (grid.IsByCount()) {
            // Without counted poles there is no largest count to hold the levels to.
            good = v >= 1 && (poles == 0 || v <= maxCount);
        } else {
            // Percent levels may go up to the largest count as a percentage, e.g. 20 counts among
            // 50 poles gives 40; with no poles the top is 100.
            const int top = poles > 0 ? int(std::trunc(double(maxCount) * 100.0 / poles)) : 100;
            good = v >= 0 && v <= top;
        }
        if (!good)
            return RefuseLevel(kLevelIds[i]);
    }
    // Sorting and dropping repeats can shorten the list: 5, 3, 5 is stored as 3 and 5 with a level
    // count of 2.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    // With no edits read, the grid's levels are left as they were.
    if (!values.empty()) {
        double levels[CCountGrid::kMaxLevels];
        for (size_t i = 0; i < values.size(); ++i)
            levels[i] = values[i];
        grid.SetLevels(int(values.size()), levels);
    }
    return TRUE;
}

void CContourPage::DrawPreview(CDC* dc, const RECT& frame) const
{
    if (!dc || !m_markers || !m_sheet || !m_sheet->m_grid.IsSymbolMode())
        return;
    // The frame is cut into six rows. Symbols are a x a, where a is half the frame width, centred
    // across the frame and a below each row top. A 60 x 300 frame gives rows 50 high with centres
    // at y 30, 80, ..., 280.
    const int rowHeight = (frame.bottom - frame.top) / 6;
    const int a = (frame.right - frame.left) / 2;
    const SIZE size{a, a};
    for (int row = 0; row < 6; ++row) {
        const POINT at{frame.left + a, frame.top + a + row * rowHeight};
        // Row 0 shows class 5, so the preview runs from the highest class down, like the labels.
        m_markers->DrawSample(dc, &size, &at, 5 - row);
    }
}
