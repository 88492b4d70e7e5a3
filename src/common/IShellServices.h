// What the core asks of the application shell (the main window) without knowing it: new
// unique ids, the default orientation notation and the default font so far. The shell
// installs its own implementation at start-up; until then, and in tests, a default one
// answers, which owns one CUniqueIdGen, so there is always exactly one generator in use.
//
// To add a service: declare it here as a pure virtual, give CDefaultShellServices (data/ShellServices.h) an
// answer that works without a window, and let the shell override it when it can do
// better. Shells derive from CDefaultShellServices, so they keep building when a service
// is added.
#pragma once

#include "platform/CString.h"
#include "platform/gdi.h"
#include "platform/types.h"

class CTemplateList;
class CDataSetList;
struct PrinterPageSetup;
class CDataSetRefList;
class CWnd;

class IShellServices {
public:
    virtual ~IShellServices() = default;

    // A new id for an item, table or column; never fails.
    virtual DWORD NewUniqueId() = 0;
    // Loaders report every id they read so that NewUniqueId never hands it out again.
    virtual void NoteUsedId(DWORD id) = 0;
    // The orientation notation used where a table has no orientation column.
    virtual int GetDefaultNotation() = 0;
    // The application's default font, which every new font attribute starts from.
    virtual void GetDefaultLogFont(LOGFONT& font) = 0;

    // --- Data sets
    // The application's one template list (new data sets, template errors); never null.
    virtual CTemplateList& GetTemplateList() = 0;

    // --- Data links of page items (CGraphDataSource, CDataSetRefList)
    // The application's one data-set list (registered data sets, reading their files
    // again); never null.
    virtual CDataSetList& GetDataSetList() = 0;
    // The data-set dialog on a link's references (parent: owner window, may be null):
    // IDOK when the user accepted changes, IDCANCEL when cancelled, -1 when it could
    // not be shown.
    virtual int DoDataSetDialog(CWnd* parent, CDataSetRefList& refs) = 0;

    // --- Printer (defaults of a new analysis document)
    // TRUE when the system has a printer.
    virtual BOOL HasPrinter() = 0;
    // The default printer's page as the page-setup dialog returns it without showing
    // itself (paper and margins in 0.01 mm, the device mode); FALSE when there is none.
    virtual BOOL GetDefaultPrinterPage(PrinterPageSetup& setup) = 0;

    // --- CAD export: the author and organisation every SXF file carries, kept by the
    // shell (section "SxfOption" of the settings file).
    virtual CString GetSxfAuthor() = 0;
    virtual CString GetSxfOrganization() = 0;
    // Keeps both (null as empty); the shell writes them to its settings file at once.
    virtual void SetSxfAuthorInfo(const char* author, const char* organization) = 0;
};
