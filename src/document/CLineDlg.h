// The line dialog: style, colour and width of a line item's pen.
#pragma once

#include "document/CColorCombo.h"
#include "document/CLineStyleCombo.h"
#include "document/CLineWidthCombo.h"
#include "document/CPenAttr.h"
#include "platform/CDialogModel.h"

class CLineDlg : public CDialogModel {
public:
    explicit CLineDlg(CDialogModel* parent = nullptr);

    // Call before the dialog opens; OnInitDialog loads this pen into the combos.
    void SetPen(const CPenAttr& pen) { m_pen = pen; }
    // Gives the chosen pen after OK, and the pen passed to SetPen after Cancel.
    void GetPen(CPenAttr& pen) const { pen = m_pen; }

    BOOL OnInitDialog() override;
    void OnOK() override;

    CLineStyleCombo& StyleCombo() { return m_style; }
    CLineWidthCombo& WidthCombo() { return m_width; }
    CColorCombo& ColorCombo() { return m_color; }

private:
    CPenAttr m_pen;
    CLineStyleCombo m_style;
    CLineWidthCombo m_width;
    CColorCombo m_color;
};
