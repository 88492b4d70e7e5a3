// The DXF model of one page: the six sections, the page size and the device context
// text is measured on. The CAD writer's DXF mode owns one, begins the page, sends the
// page's primitives to the sections, ends the page and saves it:
//
//     CDxfDocument dxf;
//     dxf.SetDC(referenceDC);
//     dxf.BeginPage(21000, 29700, TRUE);
//     dxf.GetEntities()->AddLine(...);   // with ToCadPoint and friends
//     dxf.EndPage();
//     dxf.Save("C:/out/page1.dxf");
//
// The file is an ASCII DXF of Release 14 ("AC1014") in code page "dos932", in
// millimetres with the origin at the bottom-left corner of the paper and y upwards.
#pragma once

#include "cadexport/DxfTypes.h"
#include "platform/types.h"

class CDC;
class CDxfBlocksSection;
class CDxfClassesSection;
class CDxfEntitiesSection;
class CDxfHeaderSection;
class CDxfObjectsSection;
class CDxfStream;
class CDxfTablesSection;

class CDxfDocument {
public:
    CDxfDocument() = default;
    ~CDxfDocument();
    CDxfDocument(const CDxfDocument&) = delete;
    CDxfDocument& operator=(const CDxfDocument&) = delete;

    // The device context text is measured on (not owned); null measures on the
    // reference screen.
    void SetDC(CDC* dc) { m_dc = dc; }
    CDC* GetDC() const { return m_dc; }

    // Starts a page of width x height page units (0.01 mm; a size of 0 or less keeps
    // the previous one, 21000 x 29700 at first): makes the six sections (replacing any
    // of an earlier page), creates their fixed records, ties their handles together,
    // fills the tables and, with frame, adds the page frame. The records are numbered
    // from 1 on every page. FALSE when something cannot be made.
    BOOL BeginPage(int width, int height, BOOL frame);
    // Fixes the handle seed and links the group members (once per page).
    void EndPage();
    BOOL HasSections() const { return m_header != nullptr; }

    // The six sections and the end of file, ending the page first when that was not
    // done; FALSE at the first write that fails or without a page.
    BOOL Write(CDxfStream& file);
    // Writes the file through a temporary file in the same folder that replaces the
    // target only when every write succeeded; a failed save leaves an existing file as
    // it was. FALSE for a null path, without a page, or when the file cannot be
    // written (GetError tells why).
    BOOL Save(const char* path);
    DWORD GetError() const { return m_error; }

    CDxfHeaderSection* GetHeader() const { return m_header; }
    CDxfClassesSection* GetClasses() const { return m_classes; }
    CDxfTablesSection* GetTables() const { return m_tables; }
    CDxfBlocksSection* GetBlocks() const { return m_blocks; }
    CDxfEntitiesSection* GetEntities() const { return m_entities; }
    CDxfObjectsSection* GetObjects() const { return m_objects; }

    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }
    BOOL HasPageFrame() const { return m_pageFrame; }
    // The page in millimetres.
    void GetPageSizeMm(double* width, double* height) const;

    // Page units (0.01 mm, y down from the top of the paper) to millimetres with y up
    // from the bottom of the paper.
    CDxfPoint ToCadPoint(const POINT& p) const;
    // The corners (left, page height - bottom) and (right, page height - top).
    CDxfBox ToCadRect(const RECT& r) const;
    // A pair of lengths without the flip.
    CDxfPoint ToCadSize(const SIZE& s) const;
    static double ToCadLength(double length) { return length / 100.0; }

    // The Windows face a text style stands for (CDxfTablesSection::GetFaceForStyle);
    // "" without a page.
    const char* GetStyleFaceName(const char* style) const;

private:
    BOOL CreateSections();
    void DeleteSections();
    void LinkSectionHandles();

    CDxfHeaderSection* m_header = nullptr;
    CDxfClassesSection* m_classes = nullptr;
    CDxfTablesSection* m_tables = nullptr;
    CDxfBlocksSection* m_blocks = nullptr;
    CDxfEntitiesSection* m_entities = nullptr;
    CDxfObjectsSection* m_objects = nullptr;

    int m_pageWidth = 21000;
    int m_pageHeight = 29700;
    BOOL m_pageFrame = TRUE;
    bool m_pageEnded = false;
    CDC* m_dc = nullptr;
    DWORD m_error = 0;
};
