// The background page of a text item's sheet: frame line and fill.
#pragma once

#include "document/CColorCombo.h"
#include "document/CFillAttr.h"
#include "document/CFillPatternCombo.h"
#include "document/CLineStyleCombo.h"
#include "document/CLineWidthCombo.h"
#include "document/CPenAttr.h"
#include "platform/CPropertyPageModel.h"

// Works on its own copies of the pen and the fill. The combos are the editing surface between
// LoadCombos and OnKillActive, and the item is reached only through SetAttrs and GetAttrs.
class DocItemTextBgPage : public CPropertyPageModel {
public:
    DocItemTextBgPage();

    void SetAttrs(const CPenAttr& pen, const CFillAttr& fill);
    void GetAttrs(CPenAttr& pen, CFillAttr& fill) const;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnNotify(int controlId, int code) override;

    // These accessors give callers the controls themselves, so a value set on them is what
    // OnKillActive copies into the attributes.
    CLineStyleCombo& PenStyleCombo() { return m_penStyle; }
    CLineWidthCombo& PenWidthCombo() { return m_penWidth; }
    CColorCombo& PenColorCombo() { return m_penColor; }
    CFillPatternCombo& PatternCombo() { return m_pattern; }
    CColorCombo& FillColorCombo() { return m_fillColor; }
    CColorCombo& FillBkColorCombo() { return m_fillBkColor; }

private:
    void LoadCombos();

    // Set by SetAttrs and updated by OnKillActive.
    CPenAttr m_pen;
    CFillAttr m_fill;
    CLineStyleCombo m_penStyle;
    CLineWidthCombo m_penWidth;
    CColorCombo m_penColor;
    CFillPatternCombo m_pattern;
    CColorCombo m_fillColor;
    CColorCombo m_fillBkColor;
};
