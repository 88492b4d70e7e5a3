// The TABLES section: nine symbol tables, almost all of them fixed content. During
// drawing it answers the linetype of a pen style, the text style of a font face and
// the face of a text style, and it keeps the records of the symbol blocks.
#pragma once

#include "cadexport/CDxfSection.h"

class CDxfAppIdTable;
class CDxfBlockRecordTable;
class CDxfDimStyleTable;
class CDxfLayerTable;
class CDxfLtypeTable;
class CDxfStyleTable;
class CDxfTable;
class CDxfUcsTable;
class CDxfViewTable;
class CDxfVportTable;

class CDxfTablesSection : public CDxfSection {
public:
    CDxfTablesSection() = default;
    ~CDxfTablesSection() override;

    BOOL WriteBody(CDxfStream& file) override;
    // Creates the BLOCK_RECORD table with its two space records, then the VPORT,
    // LTYPE, LAYER, STYLE, VIEW, UCS, APPID and DIMSTYLE tables; FALSE as soon as one
    // cannot be made (what was made stays until the section is destroyed).
    BOOL Init() override;
    // Creates the fixed records of the tables (the viewport takes the page size);
    // FALSE as soon as one cannot be made.
    BOOL FillTables();

    // 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot: the linetype's name; any other pen
    // style "" (the entity takes the layer's linetype).
    static const char* GetLinetypeName(int penStyle);
    const char* GetStyleForFace(const char* face) const;
    const char* GetFaceForStyle(const char* style) const;
    // The handle of the symbol block record of that name, added when new; 0 for a null
    // or empty name or when it cannot be made.
    int FindOrAddBlockRecord(const char* name);

    // 0 while the record does not exist.
    int GetStandardStyleHandle() const;
    int GetModelSpaceRecord() const;
    int GetPaperSpaceRecord() const;
    void SetModelSpaceXDictionary(int handle);
    void SetPaperSpaceXDictionary(int handle);

    CDxfBlockRecordTable* GetBlockRecordTable() const { return m_blockRecords; }
    CDxfStyleTable* GetStyleTable() const { return m_styles; }

private:
    BOOL FillLinetypes();
    BOOL FillStyles();

    CDxfBlockRecordTable* m_blockRecords = nullptr;
    CDxfVportTable* m_vports = nullptr;
    CDxfLtypeTable* m_linetypes = nullptr;
    CDxfLayerTable* m_layers = nullptr;
    CDxfStyleTable* m_styles = nullptr;
    CDxfViewTable* m_views = nullptr;
    CDxfUcsTable* m_ucs = nullptr;
    CDxfAppIdTable* m_appIds = nullptr;
    CDxfDimStyleTable* m_dimStyles = nullptr;
};
