// What the core asks of the application shell (the main window) without knowing it: new
// unique ids, the default orientation notation and the default font so far. The shell
// installs its own implementation at start-up; until then, and in tests, a default one
// answers, which owns one CUniqueIdGen, so there is always exactly one generator in use.
//
// To add a service: declare it here as a pure virtual, give CDefaultShellServices an
// answer that works without a window, and let the shell override it when it can do
// better. Shells derive from CDefaultShellServices, so they keep building when a service
// is added.
#pragma once

#include "document/CUniqueIdGen.h"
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
};

class CDefaultShellServices : public IShellServices {
public:
    static constexpr int kDefaultNotation = 101;

    CDefaultShellServices() = default;
    // A generator starting at a fixed id (tests).
    explicit CDefaultShellServices(DWORD firstId) : m_ids(firstId) {}
    ~CDefaultShellServices() override;
    CDefaultShellServices(const CDefaultShellServices&) = delete;
    CDefaultShellServices& operator=(const CDefaultShellServices&) = delete;

    DWORD NewUniqueId() override { return m_ids.Next(); }
    void NoteUsedId(DWORD id) override { m_ids.NoteUsedId(id); }
    int GetDefaultNotation() override { return kDefaultNotation; }
    // A cleared LOGFONT filled from the family "ＭＳ ゴシック", then lfHeight 100 (tenths
    // of a point) and lfWidth 0.
    void GetDefaultLogFont(LOGFONT& font) override;

    CUniqueIdGen& GetIdGen() { return m_ids; }

    // --- Data sets
    // An empty list made on first use, owned by these services.
    CTemplateList& GetTemplateList() override;

    // --- Data links
    // An empty list made on first use, owned by these services.
    CDataSetList& GetDataSetList() override;
    // No dialog without a shell: IDCANCEL.
    int DoDataSetDialog(CWnd* parent, CDataSetRefList& refs) override;

    // --- Printer: none.
    BOOL HasPrinter() override { return FALSE; }
    BOOL GetDefaultPrinterPage(PrinterPageSetup&) override { return FALSE; }

private:
    CUniqueIdGen m_ids;
    CTemplateList* m_templates = nullptr; // owned
    CDataSetList* m_dataSets = nullptr;   // owned (data links)
};

// Never null: the process-wide default when nothing has been installed.
IShellServices& GetShellServices();
// Installs services (not owned); nullptr goes back to the default. Returns the previous
// services, or nullptr if that was the default.
IShellServices* SetShellServices(IShellServices* services);
