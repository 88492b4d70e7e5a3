#include "document/ShellServices.h"

#include "document/Helpers.h"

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
    IShellServices* previous = g_services;
    g_services = services;
    return previous;
}

void CDefaultShellServices::GetDefaultLogFont(LOGFONT& font)
{
    static const char kFace[] = "ＭＳ ゴシック";
    LOGFONT lf;
    if (!FindFontFace(nullptr, &lf, kFace))
        std::memcpy(lf.lfFaceName, kFace, sizeof kFace);
    lf.lfHeight = 100;
    lf.lfWidth = 0;
    font = lf;
}
