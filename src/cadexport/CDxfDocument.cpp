/*
 * Builds and saves one DXF drawing page. BeginPage sets the page size, remakes the six sections,
 * initialises and links them, fills the tables and can add the page frame. EndPage finishes the
 * handles and groups once. Save writes every section in a fixed order through a file writer that
 * commits only on success.
 */
#include "cadexport/CDxfDocument.h"

#include "cadexport/CDxfBlocksSection.h"
#include "cadexport/CDxfClassesSection.h"
#include "cadexport/CDxfEntitiesSection.h"
#include "cadexport/CDxfFileStream.h"
#include "cadexport/CDxfHeaderSection.h"
#include "cadexport/CDxfObjectsSection.h"
#include "cadexport/CDxfRecord.h"
#include "cadexport/CDxfTablesSection.h"
#include "cadexport/DxfGroups.h"
#include "platform/FileAccess.h"
#include "platform/errors.h"

#include <new>

CDxfDocument::~CDxfDocument()
{
    DeleteSections();
}

void CDxfDocument::DeleteSections()
{
    delete m_header;
    delete m_classes;
    delete m_tables;
    delete m_blocks;
    delete m_entities;
    delete m_objects;
    m_header = nullptr;
    m_classes = nullptr;
    m_tables = nullptr;
    m_blocks = nullptr;
    m_entities = nullptr;
    m_objects = nullptr;
}

BOOL CDxfDocument::CreateSections()
{
    DeleteSections();
    // The numbering restarts at 1 on every page, also after a page that never ended.
    CDxfRecord::ResetHandleCounter();
    m_header = new (std::nothrow) CDxfHeaderSection;
    m_classes = new (std::nothrow) CDxfClassesSection;
    m_tables = new (std::nothrow) CDxfTablesSection;
    m_blocks = new (std::nothrow) CDxfBlocksSection;
    m_entities = new (std::nothrow) CDxfEntitiesSection;
    m_objects = new (std::nothrow) CDxfObjectsSection;
    // One failed allocation discards all six sections, leaving the document with none.
    if (!m_header || !m_classes || !m_tables || !m_blocks || !m_entities || !m_objects) {
        DeleteSections();
        return FALSE;
    }
    // Every section learns its document; the blocks section uses this to reach the tables for
    // symbol records.
    CDxfSection* const sections[] = {m_header, m_classes, m_tables, m_blocks, m_entities, m_objects};
    for (CDxfSection* section : sections)
        section->SetDocument(this);
    return TRUE;
}

// The space blocks take the space records as owners, and the space records take the objects
// section's dictionaries. This ties the tables, blocks and objects sections together.
void CDxfDocument::LinkSectionHandles()
{
    const int modelSpace = m_tables->GetModelSpaceRecord();
    const int paperSpace = m_tables->GetPaperSpaceRecord();
    m_blocks->SetModelSpaceOwner(modelSpace);
    m_blocks->SetPaperSpaceOwner(paperSpace);
    m_objects->SetModelSpaceRecord(modelSpace);
    m_objects->SetPaperSpaceRecord(paperSpace);
    m_tables->SetModelSpaceXDictionary(m_objects->GetModelSpaceDictionary());
    m_tables->SetPaperSpaceXDictionary(m_objects->GetPaperSpaceDictionary());
}

BOOL CDxfDocument::BeginPage(int width, int height, BOOL frame)
{
    // A size of 0 or less keeps the previous value. For example, BeginPage(0, 42000, ...) after an
    // A4 page keeps width 21000 and takes height 42000.
    if (width > 0)
        m_pageWidth = width;
    if (height > 0)
        m_pageHeight = height;
    m_pageFrame = frame;
    m_pageEnded = false;
    if (!CreateSections())
        return FALSE;
    // The header and classes sections need no Init. The other four must be ready before
    // LinkSectionHandles reads their handles.
    if (!m_tables->Init() || !m_blocks->Init() || !m_entities->Init() || !m_objects->Init())
        return FALSE;
    LinkSectionHandles();
    if (!m_tables->FillTables())
        return FALSE;
    if (frame && !m_entities->AddPageFrame())
        return FALSE;
    return TRUE;
}

void CDxfDocument::EndPage()
{
    // Runs once per page. Write calls it too, so saving twice, or saving after an explicit
    // EndPage, does not relink the groups.
    if (m_pageEnded || !HasSections())
        return;
    m_header->FixHandleSeed();
    m_objects->LinkGroupMembers();
    m_pageEnded = true;
}

BOOL CDxfDocument::Write(CDxfStream& file)
{
    if (!HasSections())
        return FALSE;
    // Makes sure a page that was never ended still gets its handle seed and group links before
    // writing.
    EndPage();
    CDxfSection* const sections[] = {m_header, m_classes, m_tables, m_blocks, m_entities, m_objects};
    for (CDxfSection* section : sections)
        if (!section->Write(file))
            return FALSE;
    // The EOF marker follows all six sections, with CR LF line ends.
    return DxfWriteString(file, "  0\r\nEOF\r\n");
}

BOOL CDxfDocument::Save(const char* path)
{
    // The error codes are ERROR_BAD_PATHNAME for a null or empty path and ERROR_INVALID_PARAMETER
    // when there are no sections. Otherwise the writer's own code is used, or ERROR_WRITE_FAULT
    // when it reports none.
    m_error = 0;
    if (!path || !*path) {
        m_error = ERROR_BAD_PATHNAME;
        return FALSE;
    }
    if (!HasSections()) {
        m_error = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    CSafeFileWriter writer;
    if (!writer.Open(path)) {
        m_error = writer.GetError();
        return FALSE;
    }
    CDxfFileStream stream(writer);
    if (!Write(stream) || !stream.Flush()) {
        m_error = writer.GetError() ? writer.GetError() : ERROR_WRITE_FAULT;
        // Abandoning means the partial output is never committed to the path.
        writer.Abandon();
        return FALSE;
    }
    if (!writer.Commit()) {
        m_error = writer.GetError() ? writer.GetError() : ERROR_WRITE_FAULT;
        return FALSE;
    }
    return TRUE;
}

void CDxfDocument::GetPageSizeMm(double* width, double* height) const
{
    if (width)
        *width = m_pageWidth / 100.0;
    if (height)
        *height = m_pageHeight / 100.0;
}

CDxfPoint CDxfDocument::ToCadPoint(const POINT& p) const
{
    // With page height 29700, the page point (2000, 1000) becomes (20.0, 287.0) mm.
    return {p.x / 100.0, (double(m_pageHeight) - p.y) / 100.0};
}

CDxfBox CDxfDocument::ToCadRect(const RECT& r) const
{
    // The rect's bottom gives the lower y. For example, top 1000 and bottom 3000 on a 29700 page
    // give y from 267.0 to 287.0.
    return {r.left / 100.0, (double(m_pageHeight) - r.bottom) / 100.0, r.right / 100.0,
            (double(m_pageHeight) - r.top) / 100.0};
}

CDxfPoint CDxfDocument::ToCadSize(const SIZE& s) const
{
    return {s.cx / 100.0, s.cy / 100.0};
}

const char* CDxfDocument::GetStyleFaceName(const char* style) const
{
    // Returns an empty face when no page has made tables.
    return m_tables ? m_tables->GetFaceForStyle(style) : "";
}
