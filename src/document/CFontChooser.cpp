/*
 * Runs the font dialog on a copy of the attribute's LOGFONT and colour. It converts the point size
 * to a pixel height on the measuring screen for the dialog, converts the result back, and writes
 * into the attribute only when the dialog answers IDOK.
 */
#include "document/CFontChooser.h"

#include "document/CFontAttr.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"
#include "platform/UiServices.h"

#include <cstdlib>

void CFontChooser::EnableEffects(BOOL effects)
{
    m_flags = effects ? kFlagsWithEffects : kFlagsWithoutEffects;
}

int CFontChooser::DoModal(CFontAttr* attr)
{
    if (!attr)
        return IDCANCEL;
    const int dpi = CreateMeasureDC()->GetDeviceCaps(LOGPIXELSY);

    m_logFont = attr->GetLogFont();
    // A negative height asks for character height. For example, 12 points at 96 dpi give -16, and
    // 16 pixels convert back to 120 tenths, which is 12 points.
    m_logFont.lfHeight = -MulDiv(attr->GetPointSize(), dpi, 72);
    COLORREF color = attr->GetColor();
    if (GetUiServices().FontDialog(m_logFont, color, m_flags) != IDOK)
        return IDCANCEL;

    attr->SetLogFont(m_logFont);
    // The dialog's size in tenths of a point, truncated to whole points.
    attr->SetPointSize(MulDiv(std::abs(int(m_logFont.lfHeight)), 720, dpi) / 10);
    attr->SetColor(color);
    return IDOK;
}

int CFontChooser::DoModalFor(CDialogModel* owner, CFontAttr* attr)
{
    m_owner = owner;
    return DoModal(attr);
}

int CFontChooser::DoModalEx(CDialogModel* owner, CFontAttr* attr, BOOL effects)
{
    EnableEffects(effects);
    return DoModalFor(owner, attr);
}
