// One CAD export run: the device context text is measured on, the drawing context the
// page items draw into, and the writer of the current page. Every page gets a writer of
// its own (Open makes the first, NextPage each following one), so every file numbers
// its records afresh; the drawing context stays linked to the current writer and counts
// the failed primitives of the page being drawn.
//
//     CCadExportJob job;
//     job.SetKind(kCadExportDxf);
//     job.Open(view, 21000, 29700, TRUE, TRUE);
//     for each page: items Draw(job.GetDC(), *job.GetDrawContext()); job.EndPage();
//                    job.Save(path); job.NextPage(...) before the next page
//
// Text is measured on the reference screen (platform/MeasureDC.h), so a drawing comes
// out the same on every machine.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <memory>

class CCadPageWriter;
class CDC;
class CDrawContext;
class CSxfWriter;
class CWnd;

class CCadExportJob {
public:
    CCadExportJob();
    virtual ~CCadExportJob();
    CCadExportJob(const CCadExportJob&) = delete;
    CCadExportJob& operator=(const CCadExportJob&) = delete;

    // 1 (STEP) and 2 (feature comment) are kept, anything else becomes 0 (DXF). Set
    // before Open.
    void SetKind(int kind);
    int GetKind() const { return m_kind; }
    BOOL IsSxf() const;
    // The author and organisation every SXF file of the run carries; handed to the
    // current SXF writer at once and to each one made later. Null gives an empty text.
    void SetSxfAuthorInfo(const char* author, const char* organisation);

    // Starts the run: the measuring DC, the drawing context (100 %, colour or not) and
    // the first page's writer, begun on a paper of the size (0.01 mm) with or without
    // the paper frame. FALSE, with nothing left open, when any of them cannot be made.
    // view is the window the run belongs to (not owned; may be null).
    BOOL Open(CWnd* view, int paperWidth, int paperHeight, BOOL paperFrame, BOOL colour);
    // Throws the current writer away and begins the next page with a new one, linked to
    // the drawing context (whose failure count starts again). FALSE (no writer left)
    // when it cannot be made or begun. Virtual so that a test can make it fail.
    virtual BOOL NextPage(int paperWidth, int paperHeight, BOOL paperFrame, BOOL colour);
    // Ends the current page; nothing without a writer.
    void EndPage();
    // Writes the current page; FALSE without a writer or when the file cannot be written
    // (an existing file of that name is then kept as it was; GetError tells why).
    BOOL Save(const char* path);
    DWORD GetError() const { return m_error; }
    // Deletes the writer, releases the DC, then deletes the drawing context.
    void Close();
    void ReleaseOutputDC();

    CDC* GetDC() const { return m_dc.get(); }
    CDrawContext* GetDrawContext() const { return m_context.get(); }
    CCadPageWriter* GetWriter() const { return m_writer.get(); }
    // The SXF writer of the current writer; null for DXF.
    CSxfWriter* GetSxfWriter() const { return m_sxf; }
    CWnd* GetView() const { return m_view; }

private:
    // A new writer for the kind, given the DC and the author data, begun on the page;
    // null when it cannot be made or begun.
    std::unique_ptr<CCadPageWriter> MakeWriter(int paperWidth, int paperHeight, BOOL paperFrame);

    std::unique_ptr<CDC> m_dc;
    CWnd* m_view = nullptr;                    // not owned
    std::unique_ptr<CDrawContext> m_context;
    std::unique_ptr<CCadPageWriter> m_writer;
    CSxfWriter* m_sxf = nullptr;               // owned by m_writer
    int m_kind = 0;
    CString m_author;
    CString m_organisation;
    DWORD m_error = 0;
};
