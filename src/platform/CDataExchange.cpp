/*
 * Moves values between a dialog model's fields and its control store in both directions, parsing
 * and range-checking them in save mode. Each DDX_ call first checks Active and records its control
 * with PrepareCtrl or PrepareEditCtrl. On a bad value it shows one message and calls Fail, which
 * stops every later call of the same exchange. DDV_ calls rely on the control id left by the DDX_
 * call just before them. Parsing and formatting go through from_chars and to_chars, so results do
 * not depend on the C locale.
 */
#include "platform/CDataExchange.h"

#include "platform/CControlStore.h"
#include "platform/CDialogModel.h"
#include "platform/UiServices.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>

const char* const kPromptParseInt = "整数を入力してください。";
const char* const kPromptParseReal = "数字を入力してください。";
const char* const kPromptIntRange = "%1 から %2 までの整数を入力してください。";
const char* const kPromptRealRange = "%1 から %2 までの数字を入力してください。";
const char* const kPromptStringSize = "%1 文字以内で入力してください。";

CDataExchange::CDataExchange(CDialogModel* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

// Only the first failure is recorded, so the failed id stays on the control that broke first, not
// on any later one.
void CDataExchange::Fail()
{
    if (m_failed)
        return;
    m_failed = TRUE;
    // Whatever control was prepared last gets the focus later; if no DDX_ call prepared one, this
    // is 0 and UpdateData moves no focus.
    m_idFailed = m_idLastControl;
}

CControlStore& CDataExchange::Controls()
{
    return m_pDlgWnd->Controls();
}

CString FormatPrompt(const char* format, const CString& arg1, const CString& arg2)
{
    // %1 and %2 are ASCII and never a trail byte (trail bytes start at 0x40).
    CString result;
    // A null format gives an empty result; a '%' followed by anything other than 1 or 2 is copied
    // as it stands.
    const char* p = format ? format : "";
    while (*p) {
        if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
            // Example: kPromptIntRange with "1" and "10" gives the prompt with 1 and 10 in place
            // of the two markers.
            result += p[1] == '1' ? arg1 : arg2;
            p += 2;
        } else {
            result += *p++;
        }
    }
    return result;
}

CString FormatDdxDouble(double value, int digits)
{
    char buffer[64];
    // General format with a precision behaves like %g: 0.1 at 15 digits gives "0.1", and 1e20
    // gives "1e+20" because its exponent reaches the precision.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    // The only failure to_chars reports is a buffer that is too small, which falls back to "0".
    if (r.ec != std::errc())
        return CString("0");
    return CString(buffer, int(r.ptr - buffer));
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The number between optional blanks, or an empty view when anything else is there.
std::string_view Number(const char* text)
{
    // Trims only; the parsers below reject anything left that is not a number, so " 12 " is
    // accepted and "1 2" is not.
    std::string_view s(text ? text : "");
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool ParseDigits(std::string_view s, bool allowMinus, long long& value)
{
    bool negative = false;
    // At most one sign; "+" or "-" with no digits after it fails at the empty check below.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        // With allowMinus false, even "-0" fails.
        if (negative && !allowMinus)
            return false;
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        // Stopping here keeps v*10 from overflowing long long; the callers then check the exact
        // int or UINT range.
        if (v > 99999999999LL)
            return false; // far beyond any 32-bit value
    }
    // Example: "-2147483648" builds v = 2147483648 and returns INT_MIN, which ParseDdxInt accepts.
    value = negative ? -v : v;
    return true;
}

// Gives a control that nothing declared the kind its exchange implies, so that a
// generic view can show it.
CControlStore& Touch(CDataExchange* pDX, int id, ControlKind kind)
{
    CControlStore& c = pDX->Controls();
    ControlState& state = c.Get(id);
    // A kind set earlier, for example DropList, is kept, and DDX_CBString depends on that.
    if (state.kind == ControlKind::Unknown)
        state.kind = kind;
    return c;
}

void Message(const char* text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

} // namespace

bool ParseDdxInt(const char* text, int& value)
{
    long long v = 0;
    // On failure value is left untouched, so the field keeps its old value.
    if (!ParseDigits(Number(text), true, v) || v < INT_MIN || v > INT_MAX)
        return false;
    value = int(v);
    return true;
}

bool ParseDdxUInt(const char* text, UINT& value)
{
    long long v = 0;
    if (!ParseDigits(Number(text), false, v) || v > UINT_MAX)
        return false;
    value = UINT(v);
    return true;
}

bool ParseDdxDouble(const char* text, double& value)
{
    std::string_view s = Number(text);
    // Digits with an optional point and exponent; from_chars alone would take
    // "inf", "nan" and would not take a leading '+'.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // The sign is skipped here and from_chars parses from start, so a leading '+' works; a '-' is
    // applied again at the end.
    const size_t start = i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    }
    // Rejects inputs such as ".", "e5" or just a sign; "1." and ".5" pass.
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++expDigits; }
        // A bare "1e" or "1e+" fails instead of reading as 1.
        if (expDigits == 0)
            return false;
    }
    if (i != s.size())
        return false;
    double v = 0;
    auto r = std::from_chars(s.data() + start, s.data() + s.size(), v);
    // The grammar check above already reached the end, so this catches only a mismatch with
    // from_chars' own grammar.
    if (r.ptr != s.data() + s.size() || r.ec == std::errc::invalid_argument)
        return false;
    if (r.ec == std::errc::result_out_of_range)
        return false; // too large, or so small it would silently become 0
    // s is not empty here because at least one digit was found.
    value = (s[0] == '-') ? -v : v;
    return true;
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    if (!pDX->Active())
        return;
    // Sets the control that a following DDV_ call and a Fail refer to.
    pDX->PrepareEditCtrl(nIDC);
    CControlStore& c = Touch(pDX, nIDC, ControlKind::Edit);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseDdxInt(c.GetText(nIDC), value)) {
            Message(kPromptParseInt);
            pDX->Fail();
        }
    } else {
        CString s;
        s.Format("%d", value);
        c.SetText(nIDC, s);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareEditCtrl(nIDC);
    CControlStore& c = Touch(pDX, nIDC, ControlKind::Edit);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseDdxUInt(c.GetText(nIDC), value)) {
            Message(kPromptParseInt);
            pDX->Fail();
        }
    } else {
        CString s;
        s.Format("%u", value);
        c.SetText(nIDC, s);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareEditCtrl(nIDC);
    CControlStore& c = Touch(pDX, nIDC, ControlKind::Edit);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseDdxDouble(c.GetText(nIDC), value)) {
            Message(kPromptParseReal);
            pDX->Fail();
        }
    } else {
        // 15 significant digits with no trailing zeros, so 2.50 shows as "2.5".
        c.SetText(nIDC, FormatDdxDouble(value, 15));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareEditCtrl(nIDC);
    CControlStore& c = Touch(pDX, nIDC, ControlKind::Edit);
    if (pDX->m_bSaveAndValidate) {
        double d = 0;
        // The check against the largest finite float comes before narrowing, so a large double
        // never becomes an infinite float.
        if (!ParseDdxDouble(c.GetText(nIDC), d) || d > 3.402823466e+38 || d < -3.402823466e+38) {
            Message(kPromptParseReal);
            pDX->Fail();
            // Returning here leaves value unchanged on failure.
            return;
        }
        value = float(d);
    } else {
        c.SetText(nIDC, FormatDdxDouble(value, 6));
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareEditCtrl(nIDC);
    CControlStore& c = Touch(pDX, nIDC, ControlKind::Edit);
    if (pDX->m_bSaveAndValidate)
        value = c.GetText(nIDC);
    else
        c.SetText(nIDC, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareCtrl(nIDC);
    CControlStore& c = Touch(pDX, nIDC, ControlKind::CheckBox);
    if (pDX->m_bSaveAndValidate)
        value = c.GetCheck(nIDC);
    else
        c.SetCheck(nIDC, value);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareCtrl(nIDC);
    CControlStore& c = pDX->Controls();
    const ControlState* first = c.Find(nIDC);
    // A control that exists but is not a radio button is declared again as one, so RadioGroup can
    // start its group at it.
    if (!first || first->kind != ControlKind::RadioButton)
        c.Declare(nIDC, ControlKind::RadioButton);
    const std::vector<int> group = c.RadioGroup(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // No checked button gives -1.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (c.GetCheck(group[i]) == BST_CHECKED) {
                value = int(i);
                break;
            }
    } else {
        for (size_t i = 0; i < group.size(); ++i)
            c.Get(group[i]).check = (int(i) == value) ? BST_CHECKED : BST_UNCHECKED;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    if (!pDX->Active())
        return;
    pDX->PrepareCtrl(nIDC);
    CControlStore& c = Touch(pDX, nIDC, ControlKind::DropList);
    if (pDX->m_bSaveAndValidate)
        index = c.GetCurSel(nIDC);
    else
        c.SetCurSel(nIDC, index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareCtrl(nIDC);
    CControlStore& c = Touch(pDX, nIDC, ControlKind::ComboBox);
    if (pDX->m_bSaveAndValidate) {
        const ControlState* s = c.Find(nIDC);
        // Touch leaves an already declared DropList as it is, so a drop list yields the text of
        // its selected item and an editable combo box yields its edit text.
        if (s && s->kind == ControlKind::DropList)
            value = c.GetItemText(nIDC, c.GetCurSel(nIDC));
        else
            value = c.GetText(nIDC);
    } else {
        c.SelectString(nIDC, value);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    if (!pDX->Active())
        return;
    pDX->PrepareCtrl(nIDC);
    CControlStore& c = Touch(pDX, nIDC, ControlKind::ListBox);
    if (pDX->m_bSaveAndValidate)
        index = c.GetCurSel(nIDC);
    else
        c.SetCurSel(nIDC, index);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    if (!pDX->Active())
        return;
    pDX->PrepareCtrl(nIDC);
    CControlStore& c = Touch(pDX, nIDC, ControlKind::ListBox);
    if (pDX->m_bSaveAndValidate)
        value = c.GetItemText(nIDC, c.GetCurSel(nIDC));
    else
        c.SelectString(nIDC, value);
}

namespace {

void RangeFailure(CDataExchange* pDX, const char* prompt, const CString& lo, const CString& hi)
{
    Message(FormatPrompt(prompt, lo, hi));
    pDX->Fail();
}

} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Range checks run only when saving, and only while no earlier call has failed.
    if (!pDX->Active() || !pDX->m_bSaveAndValidate)
        return;
    if (value < minVal || value > maxVal) {
        CString lo, hi;
        lo.Format("%d", minVal);
        hi.Format("%d", maxVal);
        RangeFailure(pDX, kPromptIntRange, lo, hi);
    }
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (!pDX->Active() || !pDX->m_bSaveAndValidate)
        return;
    if (value < minVal || value > maxVal) {
        CString lo, hi;
        lo.Format("%u", minVal);
        hi.Format("%u", maxVal);
        RangeFailure(pDX, kPromptIntRange, lo, hi);
    }
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (!pDX->Active() || !pDX->m_bSaveAndValidate)
        return;
    // Prompts show the bounds with the same digits DDX_Text uses, so the numbers match what the
    // user sees.
    if (value < minVal || value > maxVal)
        RangeFailure(pDX, kPromptRealRange, FormatDdxDouble(minVal, 15), FormatDdxDouble(maxVal, 15));
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    if (!pDX->Active() || !pDX->m_bSaveAndValidate)
        return;
    if (value < minVal || value > maxVal)
        RangeFailure(pDX, kPromptRealRange, FormatDdxDouble(minVal, 6), FormatDdxDouble(maxVal, 6));
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->Active())
        return;
    if (!pDX->m_bSaveAndValidate) {
        // In load mode the limit goes on the control the preceding DDX_ call prepared, so this
        // call must follow that control's DDX_Text.
        pDX->Controls().Get(pDX->m_idLastControl).maxChars = nChars;
        return;
    }
    // GetLength is compared directly with nChars, so the limit counts the string's length as
    // CString reports it.
    if (value.GetLength() > nChars) {
        CString n;
        n.Format("%d", nChars);
        Message(FormatPrompt(kPromptStringSize, n));
        pDX->Fail();
    }
}
