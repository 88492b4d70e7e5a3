// The values of a dialog model's controls, keyed by control id: what a view shows and
// what a test sets. The store knows nothing of windows.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <map>
#include <vector>

enum class ControlKind {
    Unknown,     // used before anything declared it; shown as an edit
    Static,      // a label
    Edit,
    CheckBox,
    RadioButton,
    ComboBox,    // a combo box with an edit field
    DropList,    // a combo box without one
    ListBox,
    Button,      // a push button; pressing it sends OnCommand(id)
};

#ifndef BST_UNCHECKED
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2
#endif

#ifndef CB_ERR
#define CB_ERR (-1)
#define LB_ERR (-1)
#endif

struct ControlState {
    ControlKind kind = ControlKind::Unknown;
    CString label;                // caption of buttons and checks; a view's label for edits
    CString text;                 // the edit text, or a combo box's current text
    int check = BST_UNCHECKED;
    std::vector<CString> items;   // combo and list items
    int selection = -1;           // combo and list selection, -1 for none
    BOOL enabled = TRUE;
    BOOL visible = TRUE;
    BOOL readOnly = FALSE;
    int maxChars = 0;             // 0: no limit (bytes)
    int group = 0;                // first id of the radio group the control belongs to
};

class CControlStore {
public:
    // Adds the control if it does not exist yet and sets its kind and label.
    ControlState& Declare(int id, ControlKind kind, const char* label = nullptr);
    // Radio buttons in the order of their values (0, 1, 2, ...).
    void DeclareRadioGroup(const std::vector<int>& ids, const std::vector<CString>& labels = {});

    // Creates the control when it is missing.
    ControlState& Get(int id);
    const ControlState* Find(int id) const;
    bool Has(int id) const { return m_controls.count(id) != 0; }
    // Ids in the order they were first used.
    const std::vector<int>& Ids() const { return m_order; }
    void Clear();

    CString GetText(int id) const;
    void SetText(int id, const char* text);
    int GetCheck(int id) const;
    void SetCheck(int id, int check);
    void Enable(int id, BOOL enable = TRUE) { Get(id).enabled = enable; }
    BOOL IsEnabled(int id) const;
    void Show(int id, BOOL show = TRUE) { Get(id).visible = show; }
    BOOL IsVisible(int id) const;

    // The radio buttons of firstId's declared group; without one, the radio buttons
    // with consecutive ids from firstId on.
    std::vector<int> RadioGroup(int firstId) const;
    // The first id of the radio group id belongs to (its declared group, else the run
    // of radio buttons with consecutive ids); 0 when id is no radio button.
    int RadioGroupOf(int id) const;

    // Combo and list boxes. Selecting an item in a combo box also sets its text.
    void ResetContent(int id);
    int AddString(int id, const char* item);
    int InsertString(int id, int index, const char* item);
    int DeleteString(int id, int index);
    int GetCount(int id) const;
    CString GetItemText(int id, int index) const;
    int GetCurSel(int id) const;
    int SetCurSel(int id, int index);
    // Index of the item equal to text without regard to case, or -1.
    int FindStringExact(int id, const char* text) const;
    // Selects the item equal to text; in a combo box with an edit the text is kept
    // even when no item matches.
    int SelectString(int id, const char* text);

private:
    std::map<int, ControlState> m_controls;
    std::vector<int> m_order;
};
