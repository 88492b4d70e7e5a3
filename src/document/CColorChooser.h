// The colour dialog for one colour, opened fully with the colour preselected.
#pragma once

#include "platform/UiServices.h"
#include "platform/types.h"

class CDialogModel;

class CColorChooser {
public:
    static constexpr DWORD kFlags = CC_RGBINIT | CC_FULLOPEN;

    explicit CColorChooser(CDialogModel* owner = nullptr) : m_owner(owner) {}
    virtual ~CColorChooser() = default;

    // IDOK with the chosen colour in *color; IDCANCEL with it unchanged.
    int DoModal(COLORREF* color);
    int DoModalFor(CDialogModel* owner, COLORREF* color);

private:
    CDialogModel* m_owner = nullptr;   // not owned
};
