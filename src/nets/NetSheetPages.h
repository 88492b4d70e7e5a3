// The pages of a stereonet diagram's property sheet in their tab order; the sheets differ
// only in their display page. The sheets have no Apply button: the diagram takes the
// pages back after OK only.
#pragma once

#include "platform/types.h"

template <class Sheet>
void AddNetSheetPages(Sheet& sheet)
{
    sheet.AddPage(&sheet.m_graphPage);
    sheet.AddPage(&sheet.m_dlinePage);
    sheet.AddPage(&sheet.m_dispPage);
    sheet.AddPage(&sheet.m_gaugePage);
    sheet.AddPage(&sheet.m_projPage);
    sheet.AddPage(&sheet.m_gcircPage);
    sheet.AddPage(&sheet.m_selcPage);
    sheet.AddPage(&sheet.m_anaPage);
    sheet.SetApplyButton(FALSE);
}
