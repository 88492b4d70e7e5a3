/*
 * Names each group from a program-wide counter and writes its composite figure record with the
 * group flag as the list's assembly.
 */
#include "cadexport/CSxfGroup.h"

#include "cadexport/CSxfApiBinding.h"

#include "sxflib/SxfText.h"

int CSxfGroup::s_nextNumber = 1;

CSxfGroup::CSxfGroup() : m_number(s_nextNumber++)
{
    // For example, number 7 gives VRDL_GROUP_007; numbers above 999 take more digits.
    m_name.Format("VRDL_GROUP_%03d", m_number);
}

int CSxfGroup::WriteAssembly()
{
    SxfCompositeFigureRecord record{};
    SxfSetRecordText(record.name, m_name);
    record.flag = SXF_FIGURE_GROUP;
    return CSxfApiBinding::WriteAssembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &record);
}
