#include "nets/CPaiSheet.h"

CPaiSheet::CPaiSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CPropertySheetModel(caption, parent, selectPage)
{
    AddPage(&m_graphPage);
    AddPage(&m_dlinePage);
    AddPage(&m_dispPage);
    AddPage(&m_gaugePage);
    AddPage(&m_projPage);
    AddPage(&m_gcircPage);
    AddPage(&m_selcPage);
    AddPage(&m_anaPage);
}
