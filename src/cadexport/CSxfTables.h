// The tables every SXF file begins with (layer, colours, line types, line widths, text
// fonts) and the user symbols of the page. The writer creates them at BeginPage and
// writes them first at Save.
#pragma once

#include "platform/types.h"

#include <memory>
#include <vector>

class CSxfColorTable;
class CSxfFont;
class CSxfFontTable;
class CSxfLayerTable;
class CSxfLineTypeTable;
class CSxfLineWidthTable;
class CSxfSymbol;

class CSxfTables {
public:
    CSxfTables();
    virtual ~CSxfTables();
    CSxfTables(const CSxfTables&) = delete;
    CSxfTables& operator=(const CSxfTables&) = delete;

    // Makes the five table writers (layer, colour, line type, line width, font); FALSE
    // when one cannot be made.
    BOOL Create();
    BOOL AddDefaultFonts();
    // The five tables in order, each through CSxfApiBinding::WriteChecked; FALSE at the
    // first failure.
    BOOL WriteTables();

    int FindOrAddFont(const char* face);
    CSxfFont* GetFont(int code) const;
    CSxfFontTable* GetFontTable() const { return m_fonts.get(); }

    // The name of the symbol of the kind, colour code and fill, made and built when it
    // is new; null for a kind outside 0-8 or when it cannot be built (an unbuilt symbol
    // stays in the list).
    const char* FindOrAddSymbol(int kind, int colour, BOOL filled);
    // A new symbol of the kind appended to the list; null outside 0-8.
    CSxfSymbol* CreateSymbol(int kind);
    int GetSymbolCount() const { return int(m_symbols.size()); }
    CSxfSymbol* GetSymbol(int index) const;
    // Prepare of every symbol; FALSE at the first failure.
    BOOL PrepareSymbols();
    // Every built symbol through CSxfApiBinding::WriteChecked; FALSE at the first failure.
    BOOL WriteSymbols();

    // GDI pen style -> line type code: 1 dash 17, 2 dot 18, 3 dash-dot 19,
    // 4 dash-dot-dot 20, any other 1 (continuous).
    static int GetLineTypeCode(int penStyle);
    // Pen width -> line width code: 3 gives 3, 5 gives 5, any other 1.
    static int GetLineWidthCode(int width);

private:
    std::unique_ptr<CSxfLayerTable> m_layers;
    std::unique_ptr<CSxfColorTable> m_colors;
    std::unique_ptr<CSxfLineTypeTable> m_lineTypes;
    std::unique_ptr<CSxfLineWidthTable> m_lineWidths;
    std::unique_ptr<CSxfFontTable> m_fonts;
    std::vector<std::unique_ptr<CSxfSymbol>> m_symbols;
};
