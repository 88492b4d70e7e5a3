/*
 * Create puts the editor in its initial state; until it runs, SetText changes nothing and GetText
 * reads "".
 */
#include "common/CListEdit.h"

BOOL CListEdit::Create()
{
    m_created = TRUE;
    m_text.Empty();
    m_selectAll = FALSE;
    m_visible = FALSE;
    m_enabled = FALSE;
    return TRUE;
}

void CListEdit::SetText(const char* text, BOOL selectAll)
{
    if (!m_created || !text)
        return;
    m_text = text;
    m_selectAll = selectAll;
}
