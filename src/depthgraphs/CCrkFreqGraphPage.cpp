/*
 * Backs the graph page of the crack frequency sheet. Start depth and interval move through
 * DoDataExchange, while the nine pattern and colour combos are driven by hand from the three
 * CFillAttr members. OnInitDialog attaches the combos and OnSetActive copies each row's fill into
 * them. OnNotify keeps a row's pattern sample in step with its colour choices, and OnKillActive
 * runs CheckValues before writing the combo choices back into the fills. The direction combo and
 * grout check box exist only when the page is built with directionAndGrout; the constructor and
 * DoDataExchange both test that flag, so the two always agree.
 */
#include "depthgraphs/CCrkFreqGraphPage.h"

#include "depthgraphs/CCrkFreqTable.h"
#include "document/CFontChooser.h"
#include "platform/CDataExchange.h"
#include "platform/UiServices.h"

#include "DepthGraphResources.h"

#include <cmath>

namespace {

// The three control-id tables are indexed by the row enum (kRowTotal, kRowOpen, kRowGrout), so
// their order must match it.
constexpr int kPatternIds[] = {IDC_CRK_FREQ_TOTAL_PATTERN, IDC_CRK_FREQ_OPEN_PATTERN, IDC_CRK_FREQ_GROUT_PATTERN};
constexpr int kCrkFreqGraphPageColorIds[] = {IDC_CRK_FREQ_TOTAL_COLOR, IDC_CRK_FREQ_OPEN_COLOR, IDC_CRK_FREQ_GROUT_COLOR};
constexpr int kBackIds[] = {IDC_CRK_FREQ_TOTAL_BACK, IDC_CRK_FREQ_OPEN_BACK, IDC_CRK_FREQ_GROUT_BACK};

} // namespace

CCrkFreqGraphPage::CCrkFreqGraphPage() : CCrkFreqGraphPage(IDD_CRK_FREQ_GRAPH, kTitle, TRUE) {}

CCrkFreqGraphPage::CCrkFreqGraphPage(UINT idd, const char* caption, BOOL directionAndGrout)
    : CPropertyPageModel(idd, caption), m_directionAndGrout(directionAndGrout)
{
    // The direction combo is declared only for pages built with the flag, and DoDataExchange
    // exchanges it under the same test, so a page without it never touches that control.
    if (m_directionAndGrout) {
        ControlState& direction = m_controls.Declare(IDC_CRK_FREQ_DIRECTION, ControlKind::DropList, "ｸﾞﾗﾌ方向");
        direction.items = {CString("横"), CString("縦")};
    }
    m_controls.Declare(IDC_CRK_FREQ_START_LABEL, ControlKind::Static, "収集起点");
    m_controls.Declare(IDC_CRK_FREQ_START, ControlKind::Edit);
    m_controls.Declare(IDC_CRK_FREQ_INTERVAL, ControlKind::Edit, "収集間隔");
    m_controls.Declare(IDC_CRK_FREQ_RANGE_LABEL, ControlKind::Static, "範囲");
    m_controls.Declare(IDC_CRK_FREQ_RANGE, ControlKind::Static);
    m_controls.Declare(kPatternIds[kRowTotal], ControlKind::DropList, "全割れ目頻度");
    m_controls.Declare(kPatternIds[kRowOpen], ControlKind::DropList, "開口割れ目頻度");
    m_controls.Declare(kPatternIds[kRowGrout], ControlKind::DropList, "ｸﾞﾗｳﾄﾃﾞｰﾀ");
    for (int row = 0; row < kRowCount; ++row) {
        m_controls.Declare(kCrkFreqGraphPageColorIds[row], ControlKind::DropList);
        m_controls.Declare(kBackIds[row], ControlKind::DropList);
    }
    if (m_directionAndGrout)
        m_controls.Declare(IDC_CRK_FREQ_GROUT, ControlKind::CheckBox, "ｸﾞﾗｳﾄ適用");
    m_controls.Declare(IDC_CRK_FREQ_FONT, ControlKind::Button, "頻度値ﾌｫﾝﾄ(&F)");
}

int CCrkFreqGraphPage::PatternId(int row)
{
    // Clamp turns an out-of-range row into row 0, so a bad index gives the total row's id instead
    // of reading past the table.
    return kPatternIds[Clamp(row)];
}

int CCrkFreqGraphPage::ColorId(int row)
{
    return kCrkFreqGraphPageColorIds[Clamp(row)];
}

int CCrkFreqGraphPage::BackId(int row)
{
    return kBackIds[Clamp(row)];
}

CFillAttr& CCrkFreqGraphPage::Fill(int row)
{
    // Any row other than open or grout, out-of-range ones included, gets the total fill, matching
    // Clamp's fallback to row 0.
    switch (row) {
    case kRowOpen: return m_openFill;
    case kRowGrout: return m_groutFill;
    default: return m_totalFill;
    }
}

void CCrkFreqGraphPage::DoDataExchange(CDataExchange* pDX)
{
    if (m_directionAndGrout) {
        DDX_CBIndex(pDX, IDC_CRK_FREQ_DIRECTION, m_direction);
        DDX_Check(pDX, IDC_CRK_FREQ_GROUT, m_grout);
    }
    DDX_Text(pDX, IDC_CRK_FREQ_START, m_start);
    DDX_Text(pDX, IDC_CRK_FREQ_INTERVAL, m_interval);
}

BOOL CCrkFreqGraphPage::OnInitDialog()
{
    // The base runs first so the dialog controls exist before their texts are set and before the
    // combos subclass them.
    CPropertyPageModel::OnInitDialog();
    SetDlgItemText(IDC_CRK_FREQ_START_LABEL, FormatPrompt(LoadDepthGraphString(IDS_COLLECT_START), m_depthColumnName).c_str());
    SetDlgItemText(IDC_CRK_FREQ_RANGE_LABEL, FormatPrompt(LoadDepthGraphString(IDS_COLLECT_RANGE), m_depthColumnName).c_str());
    for (int row = 0; row < kRowCount; ++row) {
        RowCombos& combos = m_rows[row];
        // Subclassing attaches each combo object to its dialog control, and Init then gives it a
        // starting pattern or colour until OnSetActive shows the real fill.
        combos.pattern.SubclassDlgItem(kPatternIds[row], this);
        combos.pattern.Init(BS_SOLID, HS_BDIAGONAL);
        combos.color.SubclassDlgItem(kCrkFreqGraphPageColorIds[row], this);
        combos.color.Init(0);
        combos.back.SubclassDlgItem(kBackIds[row], this);
        combos.back.Init(0);
    }
    return TRUE;
}

BOOL CCrkFreqGraphPage::OnSetActive()
{
    // Runs on every activation, so the combos always start from the stored fills, which only
    // OnKillActive changes.
    for (int row = 0; row < kRowCount; ++row) {
        const CFillAttr& fill = Fill(row);
        RowCombos& combos = m_rows[row];
        combos.pattern.SetPattern(fill.GetStyle(), fill.GetHatch());
        combos.pattern.SetForeColor(fill.GetColor());
        combos.pattern.SetBackColor(fill.GetBkColor());
        combos.color.SetColor(fill.GetColor());
        combos.back.SetColor(fill.GetBkColor());
    }
    SetDlgItemText(IDC_CRK_FREQ_RANGE, m_rangeText.c_str());
    return CPropertyPageModel::OnSetActive();
}

BOOL CCrkFreqGraphPage::CheckValues()
{
    // UpdateData(TRUE) reads start and interval from the edits; a failed read stops the check at
    // once.
    if (!UpdateData(TRUE))
        return FALSE;
    // Shows the message, moves focus to the offending control and returns FALSE, so every failed
    // check leaves the user on that field.
    auto refuse = [this](const char* text, int control) {
        GetUiServices().MessageBox(text, kTitle, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(control);
        return FALSE;
    };
    // Written as !(x > 0) so that a NaN interval, for which every comparison is false, is refused
    // as well.
    if (!(m_interval > 0) || !std::isfinite(m_interval))
        return refuse("収集間隔が不正です。", IDC_CRK_FREQ_INTERVAL);
    // The start must lie below m_depthMax; the negated comparison also rejects NaN.
    if (!(m_start < m_depthMax) || !std::isfinite(m_start))
        return refuse(FormatPrompt(LoadDepthGraphString(IDS_INVALID_START), m_depthColumnName).c_str(),
                      IDC_CRK_FREQ_START);
    // So fine an interval that the graph could not hold (or draw) its bins.
    if (CCrkFreqTable::CountBins(m_depthMax, m_start, m_interval) <= 0)
        return refuse("収集間隔が不正です。", IDC_CRK_FREQ_INTERVAL);
    return TRUE;
}

BOOL CCrkFreqGraphPage::OnKillActive()
{
    // A failed check returns FALSE, which keeps the page active and leaves the fills as they were.
    if (!CheckValues())
        return FALSE;
    for (int row = 0; row < kRowCount; ++row) {
        CFillAttr& fill = Fill(row);
        const RowCombos& combos = m_rows[row];
        fill.SetStyle(combos.pattern.GetBrushStyle());
        fill.SetHatch(combos.pattern.GetHatchStyle());
        fill.SetColor(combos.color.GetColor());
        fill.SetBkColor(combos.back.GetColor());
    }
    return TRUE;
}

BOOL CCrkFreqGraphPage::OnCommand(int controlId)
{
    // Every other command goes to the base; the font button opens the chooser on m_valueFont and
    // reports the command as handled.
    if (controlId != IDC_CRK_FREQ_FONT)
        return CPropertyPageModel::OnCommand(controlId);
    CFontChooser chooser(this);
    chooser.DoModal(&m_valueFont);
    return TRUE;
}

BOOL CCrkFreqGraphPage::OnNotify(int controlId, int code)
{
    // Only selection changes matter. The loop finds which row's colour or background combo fired
    // and recolours that row's pattern sample, leaving the fills for OnKillActive.
    if (code != CBN_SELCHANGE)
        return FALSE;
    for (int row = 0; row < kRowCount; ++row) {
        RowCombos& combos = m_rows[row];
        if (controlId == kCrkFreqGraphPageColorIds[row]) {
            combos.pattern.SetForeColor(combos.color.GetColor());
            return TRUE;
        }
        if (controlId == kBackIds[row]) {
            combos.pattern.SetBackColor(combos.back.GetColor());
            return TRUE;
        }
    }
    return FALSE;
}
