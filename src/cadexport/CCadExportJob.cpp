/*
 * Runs one CAD export: a measuring DC, a drawing context and the current page's writer. Each page
 * gets a fresh writer, so every file is built on its own while the context and DC carry over. Open
 * must come first. NextPage swaps writers under the same context. Close takes things down with the
 * context detached first, so no pointer to a destroyed writer remains.
 */
#include "cadexport/CCadExportJob.h"

#include "cadexport/CCadPageWriter.h"
#include "cadexport/CSxfWriter.h"
#include "cadexport/CadExportKinds.h"
#include "document/CDrawContext.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"
#include "platform/errors.h"

#include <new>

CCadExportJob::CCadExportJob() = default;

CCadExportJob::~CCadExportJob()
{
    // Destruction goes through Close so that the teardown order holds here too.
    Close();
}

void CCadExportJob::SetKind(int kind)
{
    m_kind = NormalizeCadExportKind(kind);
}

BOOL CCadExportJob::IsSxf() const
{
    return IsSxfExportKind(m_kind) ? TRUE : FALSE;
}

void CCadExportJob::SetSxfAuthorInfo(const char* author, const char* organisation)
{
    // The texts are kept so that every writer MakeWriter creates later gets them as well.
    m_author = author ? author : "";
    m_organisation = organisation ? organisation : "";
    if (m_sxf)
        m_sxf->SetAuthorInfo(m_author.c_str(), m_organisation.c_str());
}

std::unique_ptr<CCadPageWriter> CCadExportJob::MakeWriter(int paperWidth, int paperHeight, BOOL paperFrame)
{
    std::unique_ptr<CCadPageWriter> writer(new (std::nothrow) CCadPageWriter);
    if (!writer)
        return nullptr;
    // DXF mode is set first so that a failed SXF creation leaves no SXF mode. SXF mode is switched
    // on only after the SXF writer has its DC and author data.
    writer->SetSxfMode(FALSE);
    if (IsSxf()) {
        if (!writer->CreateSxfWriter())
            return nullptr;
        CSxfWriter* sxf = writer->GetSxfWriter();
        sxf->SetDC(m_dc.get());
        sxf->SetAuthorInfo(m_author.c_str(), m_organisation.c_str());
        writer->SetSxfMode(TRUE);
    } else {
        writer->SetDC(m_dc.get());
    }
    if (!writer->BeginPage(paperWidth, paperHeight, paperFrame))
        return nullptr;
    return writer;
}

BOOL CCadExportJob::Open(CWnd* view, int paperWidth, int paperHeight, BOOL paperFrame, BOOL colour)
{
    // Opening again first closes any earlier run.
    Close();
    m_view = view;
    m_dc = CreateMeasureDC();
    m_context.reset(new (std::nothrow) CDrawContext);
    // Either allocation failing undoes the other before returning FALSE.
    if (!m_dc || !m_context) {
        Close();
        return FALSE;
    }
    m_writer = MakeWriter(paperWidth, paperHeight, paperFrame);
    if (!m_writer) {
        Close();
        return FALSE;
    }
    m_sxf = m_writer->GetSxfWriter();
    m_context->InitFromDC(m_dc.get());
    m_context->SetZoomPercent(100);
    m_context->SetColorOutput(colour);
    m_context->AttachCadWriter(m_writer.get());
    return TRUE;
}

BOOL CCadExportJob::NextPage(int paperWidth, int paperHeight, BOOL paperFrame, BOOL colour)
{
    if (!m_context)
        return FALSE;
    m_context->SetColorOutput(colour);
    // The context lets go of the old writer, and m_sxf is cleared, before the writer is destroyed,
    // so neither points at freed memory.
    m_context->DetachCadWriter();
    m_sxf = nullptr;
    m_writer.reset();
    m_writer = MakeWriter(paperWidth, paperHeight, paperFrame);
    // On failure m_writer stays null, so EndPage then does nothing and Save reports
    // ERROR_INVALID_PARAMETER.
    if (!m_writer)
        return FALSE;
    m_sxf = m_writer->GetSxfWriter();
    m_context->AttachCadWriter(m_writer.get());
    return TRUE;
}

void CCadExportJob::EndPage()
{
    if (m_writer)
        m_writer->EndPage();
}

BOOL CCadExportJob::Save(const char* path)
{
    m_error = 0;
    if (!m_writer) {
        // Save without a writer (before Open or after a failed NextPage) fails with this error
        // rather than touching a null writer.
        m_error = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    if (m_writer->Save(path))
        return TRUE;
    m_error = m_writer->GetError();
    return FALSE;
}

void CCadExportJob::ReleaseOutputDC()
{
    m_dc.reset();
    m_view = nullptr;
}

void CCadExportJob::Close()
{
    if (m_context)
        m_context->DetachCadWriter();
    // The writer goes before the DC it measures text on.
    m_sxf = nullptr;
    m_writer.reset();
    ReleaseOutputDC();
    // The context goes last; it was detached at the start, so it holds no pointer to the deleted
    // writer.
    m_context.reset();
}
