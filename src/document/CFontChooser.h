// The font dialog for a font attribute, as every font button of the property pages
// runs it: face, style, size and (with effects) underline, strike-out and colour.
// The dialog goes through the UI services; the pixel height it works with is for the
// measuring screen (96 dots per inch).
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

class CDialogModel;
class CFontAttr;

class CFontChooser {
public:
    // CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_SCALABLEONLY, with
    // and without CF_EFFECTS.
    static constexpr DWORD kFlagsWithEffects = 0x20143;
    static constexpr DWORD kFlagsWithoutEffects = 0x20043;

    // The owner is the dialog the chooser is run from; null: the main window. The UI
    // services place the dialog over the active window either way.
    explicit CFontChooser(CDialogModel* owner = nullptr) : m_owner(owner) {}
    virtual ~CFontChooser() = default;

    void EnableEffects(BOOL effects);
    DWORD GetFlags() const { return m_flags; }

    // IDOK after writing the chosen font, point size (when > 0) and colour into the
    // attribute; IDCANCEL with the attribute unchanged.
    int DoModal(CFontAttr* attr);
    int DoModalFor(CDialogModel* owner, CFontAttr* attr);
    int DoModalEx(CDialogModel* owner, CFontAttr* attr, BOOL effects);

private:
    CDialogModel* m_owner = nullptr;   // not owned
    DWORD m_flags = kFlagsWithEffects;
    LOGFONT m_logFont;
};
