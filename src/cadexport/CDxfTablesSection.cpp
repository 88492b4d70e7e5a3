/*
 * Builds and writes the TABLES section. Init creates the nine tables, FillTables then adds the
 * fixed records from the row arrays below, and WriteBody writes the tables in a set order that
 * differs from the order they were created in. A table pointer stays null when its creation fails,
 * and the accessors then answer a fallback (0, "" or "STANDARD") instead of reaching the table.
 */
#include "cadexport/CDxfTablesSection.h"

#include "cadexport/CDxfAppId.h"
#include "cadexport/CDxfAppIdTable.h"
#include "cadexport/CDxfBlockRecordTable.h"
#include "cadexport/CDxfDimStyle.h"
#include "cadexport/CDxfDimStyleTable.h"
#include "cadexport/CDxfLayer.h"
#include "cadexport/CDxfLayerTable.h"
#include "cadexport/CDxfLtype.h"
#include "cadexport/CDxfLtypeTable.h"
#include "cadexport/CDxfSpaceBlockRecord.h"
#include "cadexport/CDxfStyle.h"
#include "cadexport/CDxfStyleTable.h"
#include "cadexport/CDxfUcsTable.h"
#include "cadexport/CDxfViewTable.h"
#include "cadexport/CDxfVport.h"
#include "cadexport/CDxfVportTable.h"
#include "cadexport/DxfGroups.h"

#include <new>

namespace {

// On failure the pointer is left null, and the null checks in FillTables, WriteBody and the
// accessors rely on that.
template <class T>
BOOL CreateTable(T*& table)
{
    table = new (std::nothrow) T;
    return table ? TRUE : FALSE;
}

// Creates a record with new, lets set fill it and hands it to the table.
template <class T, class Setter>
BOOL AddTo(CDxfTable* table, Setter set)
{
    // The table takes the record only after set succeeds; a record the setter rejects is deleted
    // here, and AddRecord deletes it itself when the list cannot grow.
    T* record = new (std::nothrow) T;
    if (!record)
        return FALSE;
    if (!set(*record)) {
        delete record;
        return FALSE;
    }
    return table->AddRecord(record);
}

// One LTYPE row: only the first dashCount values of dashes are used, positive for a dash and
// negative for a gap, and length is the sum of their sizes, e.g. dash-dot 3 + 2 + 1 + 2 = 8.
struct LinetypeRow {
    const char* name;
    const char* description;
    int dashCount;
    double length;
    double dashes[6];
};

const LinetypeRow kLinetypes[] = {
    {"BYBLOCK", "", 0, 0.0, {}},
    {"BYLAYER", "", 0, 0.0, {}},
    {"CONTINUOUS", "Solid line", 0, 0.0, {}},
    {"VRDL_DASH", "Vrdl Dash __ __ __ __ __ __ __ __ __ __ __ _", 2, 8.0, {6.0, -2.0}},
    {"VRDL_DOT", "Vrdl Dot _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", 2, 2.0, {1.0, -1.0}},
    {"VRDL_DASHDOT", "Vrdl Dash Dot ___ _ ___ _ ___ _ ___ _ ___", 4, 8.0, {3.0, -2.0, 1.0, -2.0}},
    {"VRDL_DASHDOTDOT", "Vrdl Dash Dot Dot ___ _ _ ___ _ _ ___", 6, 8.0,
     {3.0, -1.0, 1.0, -1.0, 1.0, -1.0}},
};

// One STYLE row, passed to CDxfStyle::Set with an empty third argument.
struct StyleRow {
    const char* name;
    const char* fontFile;
    const char* xdataFace;
    int flags;
    const char* windowsFace;
};

// STANDARD must stay the first row, because GetStandardStyleHandle takes record 0 of the style
// table as the standard style.
const StyleRow kStyles[] = {
    {"STANDARD", "txt", "", 0, ""},
    {"MS_MINCHO", "MS Mincho.ttf", "MS Mincho", 32785, "ＭＳ 明朝"},
    {"MS_GOTHIC", "MS Gothic.ttf", "MS Gothic", 32817, "ＭＳ ゴシック"},
    {"MS_PMINCHO", "MS PMincho.ttf", "MS PMincho", 32786, "ＭＳ Ｐ明朝"},
    {"MS_PGOTHIC", "MS PGothic.ttf", "MS PGothic", 32818, "ＭＳ Ｐゴシック"},
};

}   // namespace

CDxfTablesSection::~CDxfTablesSection()
{
    delete m_blockRecords;
    delete m_vports;
    delete m_linetypes;
    delete m_layers;
    delete m_styles;
    delete m_views;
    delete m_ucs;
    delete m_appIds;
    delete m_dimStyles;
}

BOOL CDxfTablesSection::Init()
{
    // The order fixes the handles: BLOCK_RECORD 1, *MODEL_SPACE 2, *PAPER_SPACE 3.
    if (!CreateTable(m_blockRecords) || !m_blockRecords->CreateSpaceRecords())
        return FALSE;
    // Once one creation fails, && skips the rest, so the later tables stay null.
    return CreateTable(m_vports) && CreateTable(m_linetypes) && CreateTable(m_layers) && CreateTable(m_styles)
        && CreateTable(m_views) && CreateTable(m_ucs) && CreateTable(m_appIds) && CreateTable(m_dimStyles);
}

BOOL CDxfTablesSection::FillTables()
{
    // The VIEW and UCS tables get no records, so only the tables filled here are checked.
    if (!m_vports || !m_linetypes || !m_layers || !m_styles || !m_appIds || !m_dimStyles)
        return FALSE;
    double w = 0, h = 0;
    GetPageSizeMm(&w, &h);
    // Each step adds to one table, and the chain stops at the first failure, leaving the records
    // added so far in their tables.
    const BOOL ok = AddTo<CDxfVport>(m_vports, [w, h](CDxfVport& v) { v.Set(w, h); return TRUE; })
        && FillLinetypes()
        && AddTo<CDxfLayer>(m_layers, [](CDxfLayer& l) { return l.Set("0", 7, "CONTINUOUS"); })
        && FillStyles()
        && AddTo<CDxfAppId>(m_appIds, [](CDxfAppId& a) { return a.Set("ACAD"); });
    if (!ok)
        return FALSE;
    // The dimension style comes last because it needs the handle of STANDARD, which exists only
    // after FillStyles.
    const int standard = GetStandardStyleHandle();
    return AddTo<CDxfDimStyle>(m_dimStyles, [standard](CDxfDimStyle& d) {
        d.SetTextStyle(standard);
        return TRUE;
    });
}

BOOL CDxfTablesSection::FillLinetypes()
{
    for (const LinetypeRow& row : kLinetypes) {
        const BOOL ok = AddTo<CDxfLtype>(m_linetypes, [&row](CDxfLtype& l) {
            return l.Set(row.name, row.description, row.dashCount, row.length, row.dashes);
        });
        if (!ok)
            return FALSE;
    }
    return TRUE;
}

BOOL CDxfTablesSection::FillStyles()
{
    for (const StyleRow& row : kStyles) {
        const BOOL ok = AddTo<CDxfStyle>(m_styles, [&row](CDxfStyle& s) {
            return s.Set(row.name, row.fontFile, "", row.xdataFace, row.flags, row.windowsFace);
        });
        if (!ok)
            return FALSE;
    }
    return TRUE;
}

BOOL CDxfTablesSection::WriteBody(CDxfStream& file)
{
    if (!DxfWriteText(file, 2, "TABLES"))
        return FALSE;
    // BLOCK_RECORD is created first for its handles but written last; a null table fails the whole
    // section.
    CDxfTable* const tables[] = {m_vports, m_linetypes, m_layers, m_styles, m_views,
                                 m_ucs, m_appIds, m_dimStyles, m_blockRecords};
    for (CDxfTable* table : tables)
        if (!table || !table->Write(file))
            return FALSE;
    return TRUE;
}

const char* CDxfTablesSection::GetLinetypeName(int penStyle)
{
    switch (penStyle) {
    case 1: return "VRDL_DASH";
    case 2: return "VRDL_DOT";
    case 3: return "VRDL_DASHDOT";
    case 4: return "VRDL_DASHDOTDOT";
    default: return "";
    }
}

// Without a style table, every face maps to STANDARD and every style to an empty face.
const char* CDxfTablesSection::GetStyleForFace(const char* face) const
{
    return m_styles ? m_styles->GetStyleForFace(face) : "STANDARD";
}

const char* CDxfTablesSection::GetFaceForStyle(const char* style) const
{
    return m_styles ? m_styles->GetFaceForStyle(style) : "";
}

int CDxfTablesSection::FindOrAddBlockRecord(const char* name)
{
    return m_blockRecords ? m_blockRecords->FindOrAddBlockRecord(name) : 0;
}

int CDxfTablesSection::GetStandardStyleHandle() const
{
    const CDxfRecord* standard = m_styles ? m_styles->GetRecord(0) : nullptr;
    return standard ? standard->GetHandle() : 0;
}

int CDxfTablesSection::GetModelSpaceRecord() const
{
    const CDxfRecord* record = m_blockRecords ? m_blockRecords->GetModelSpaceRecord() : nullptr;
    return record ? record->GetHandle() : 0;
}

int CDxfTablesSection::GetPaperSpaceRecord() const
{
    const CDxfRecord* record = m_blockRecords ? m_blockRecords->GetPaperSpaceRecord() : nullptr;
    return record ? record->GetHandle() : 0;
}

void CDxfTablesSection::SetModelSpaceXDictionary(int handle)
{
    // Nothing happens when the table or the space record is missing.
    if (CDxfSpaceBlockRecord* record = m_blockRecords ? m_blockRecords->GetModelSpaceRecord() : nullptr)
        record->SetXDictionary(handle);
}

void CDxfTablesSection::SetPaperSpaceXDictionary(int handle)
{
    if (CDxfSpaceBlockRecord* record = m_blockRecords ? m_blockRecords->GetPaperSpaceRecord() : nullptr)
        record->SetXDictionary(handle);
}
