// The default services, and where the core finds the services in force.
#pragma once

#include "common/CUniqueIdGen.h"
#include "common/IShellServices.h"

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

    // --- CAD export: kept in memory, empty at first.
    CString GetSxfAuthor() override { return m_sxfAuthor; }
    CString GetSxfOrganization() override { return m_sxfOrganization; }
    void SetSxfAuthorInfo(const char* author, const char* organization) override
    {
        m_sxfAuthor = author ? author : "";
        m_sxfOrganization = organization ? organization : "";
    }

private:
    CUniqueIdGen m_ids;
    CTemplateList* m_templates = nullptr; // owned
    CDataSetList* m_dataSets = nullptr;   // owned (data links)
    CString m_sxfAuthor;
    CString m_sxfOrganization;
};

// Never null: the process-wide default when nothing has been installed.
IShellServices& GetShellServices();
// Installs services (not owned); nullptr goes back to the default. Returns the previous
// services, or nullptr if that was the default.
IShellServices* SetShellServices(IShellServices* services);
