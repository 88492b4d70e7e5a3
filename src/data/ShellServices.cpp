/*
 * Serves the program's shell services. GetShellServices returns the object installed with
 * SetShellServices or, when none is installed, a default made on first use. The default creates
 * its template list and data-set list only when first asked for them, and deletes them with
 * itself. It answers the data-set dialog with cancel.
 */
#include "data/ShellServices.h"

#include "data/CDataSetList.h"
#include "data/CTemplateList.h"
#include "common/Helpers.h"

#include "platform/UiServices.h"

#include <cstring>

namespace {

CDefaultShellServices& DefaultServices()
{
    // Made on first use, so that its generator is seeded when the program runs rather
    // than during static initialisation.
    static CDefaultShellServices services;
    return services;
}

IShellServices* g_services = nullptr;

} // namespace

IShellServices& GetShellServices()
{
    return g_services ? *g_services : static_cast<IShellServices&>(DefaultServices());
}

IShellServices* SetShellServices(IShellServices* services)
{
    // The previous object is returned so the caller can put it back. Passing nullptr falls back to
    // the default.
    IShellServices* previous = g_services;
    g_services = services;
    return previous;
}

void CDefaultShellServices::GetDefaultLogFont(LOGFONT& font)
{
    static const char kFace[] = "ＭＳ ゴシック";
    LOGFONT lf;
    // When the face lookup fails, the fixed face name is copied in as it is.
    if (!FindFontFace(nullptr, &lf, kFace))
        std::memcpy(lf.lfFaceName, kFace, sizeof kFace);
    lf.lfHeight = 100;
    lf.lfWidth = 0;
    font = lf;
}

// --- Data sets

CDefaultShellServices::~CDefaultShellServices()
{
    delete m_templates;
    delete m_dataSets;
}

CTemplateList& CDefaultShellServices::GetTemplateList()
{
    if (!m_templates)
        m_templates = new CTemplateList;
    return *m_templates;
}

// --- Data links

CDataSetList& CDefaultShellServices::GetDataSetList()
{
    if (!m_dataSets)
        m_dataSets = new CDataSetList;
    return *m_dataSets;
}

int CDefaultShellServices::DoDataSetDialog(CWnd*, CDataSetRefList&)
{
    // No dialog is shown; the caller always sees a cancel.
    return IDCANCEL;
}
