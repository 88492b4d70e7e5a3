// Data exchange between a dialog model's fields and its controls, with the class
// library's checks and messages. The first failure shows its message, marks the
// exchange failed and turns every later DDX_/DDV_ call of the same exchange into a
// no-op, so one bad field gives one message.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CDialogModel;
class CControlStore;

class CDataExchange {
public:
    CDataExchange(CDialogModel* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;   // TRUE: controls to fields, with checks
    CDialogModel* m_pDlgWnd;
    int m_idLastControl = 0;   // the control the next DDV_ call refers to

    // Marks the control the following checks refer to.
    void PrepareCtrl(int id) { m_idLastControl = id; }
    void PrepareEditCtrl(int id) { m_idLastControl = id; }
    // Ends the exchange as failed; the focus goes to the last control.
    void Fail();
    BOOL HasFailed() const { return m_failed; }
    int GetFailedControl() const { return m_idFailed; }
    // True while the exchange should still run (not failed).
    bool Active() const { return !m_failed; }

    CControlStore& Controls();

private:
    BOOL m_failed = FALSE;
    int m_idFailed = 0;
};

// The class library's prompts.
extern const char* const kPromptParseInt;      // "整数を入力してください。"
extern const char* const kPromptParseReal;     // "数字を入力してください。"
extern const char* const kPromptIntRange;      // "%1 から %2 までの整数を入力してください。"
extern const char* const kPromptRealRange;     // "%1 から %2 までの数字を入力してください。"
extern const char* const kPromptStringSize;    // "%1 文字以内で入力してください。"

// Replaces %1, %2, ... in format with the arguments.
CString FormatPrompt(const char* format, const CString& arg1, const CString& arg2 = CString());

// Numbers as the class library shows them: "%d", "%u", and doubles with 15 (floats
// with 6) significant digits without trailing zeros. Independent of the C locale.
CString FormatDdxDouble(double value, int digits = 15);

// Strict parsers: optional blanks around one number and nothing else. Integers out of
// range fail; no "inf", "nan" or hexadecimal.
bool ParseDdxInt(const char* text, int& value);
bool ParseDdxUInt(const char* text, UINT& value);
bool ParseDdxDouble(const char* text, double& value);

void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The index of the checked button of the radio group starting at nIDC, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
// Length in bytes, as the class library counts characters of multi-byte text.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
