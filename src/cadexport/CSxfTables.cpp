/*
 * Owns the five table writers and the page's user symbols. Create must run first: the font helpers
 * give 0 or null without a font table. Symbols are looked up by kind, colour and fill or made and
 * built on demand, and stay listed even when building fails; only built ones are prepared and
 * written. The static helpers turn GDI pen style and width into table codes.
 */
#include "cadexport/CSxfTables.h"

#include "cadexport/CSxfApiBinding.h"
#include "cadexport/CSxfColorTable.h"
#include "cadexport/CSxfFontTable.h"
#include "cadexport/CSxfLayerTable.h"
#include "cadexport/CSxfLineTypeTable.h"
#include "cadexport/CSxfLineWidthTable.h"
#include "cadexport/CSxfSymbol.h"

#include <new>

CSxfTables::CSxfTables() = default;
CSxfTables::~CSxfTables() = default;

BOOL CSxfTables::Create()
{
    // Each call replaces every writer; a failed allocation leaves a null pointer that the result
    // reports.
    m_layers.reset(new (std::nothrow) CSxfLayerTable);
    m_colors.reset(new (std::nothrow) CSxfColorTable);
    m_lineTypes.reset(new (std::nothrow) CSxfLineTypeTable);
    m_lineWidths.reset(new (std::nothrow) CSxfLineWidthTable);
    m_fonts.reset(new (std::nothrow) CSxfFontTable);
    return m_layers && m_colors && m_lineTypes && m_lineWidths && m_fonts;
}

BOOL CSxfTables::AddDefaultFonts()
{
    return m_fonts && m_fonts->AddDefaults();
}

BOOL CSxfTables::WriteTables()
{
    CSxfFeature* tables[] = {m_layers.get(), m_colors.get(), m_lineTypes.get(), m_lineWidths.get(), m_fonts.get()};
    for (CSxfFeature* table : tables) {
        if (CSxfApiBinding::WriteChecked(table) < 0)
            return FALSE;
    }
    return TRUE;
}

int CSxfTables::FindOrAddFont(const char* face)
{
    return m_fonts ? m_fonts->FindOrAdd(face) : 0;
}

CSxfFont* CSxfTables::GetFont(int code) const
{
    return m_fonts ? m_fonts->GetFont(code) : nullptr;
}

CSxfSymbol* CSxfTables::GetSymbol(int index) const
{
    return (index >= 0 && index < GetSymbolCount()) ? m_symbols[size_t(index)].get() : nullptr;
}

CSxfSymbol* CSxfTables::CreateSymbol(int kind)
{
    if (!CSxfSymbol::GetKindName(kind))
        return nullptr;
    std::unique_ptr<CSxfSymbol> symbol(new (std::nothrow) CSxfSymbol(kind));
    if (!symbol)
        return nullptr;
    try {
        m_symbols.push_back(std::move(symbol));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return m_symbols.back().get();
}

const char* CSxfTables::FindOrAddSymbol(int kind, int colour, BOOL filled)
{
    // Any non-zero fill flag becomes TRUE, so it compares equal with the flag a built symbol
    // stores.
    const BOOL solid = filled ? TRUE : FALSE;
    for (const auto& symbol : m_symbols) {
        if (symbol->IsBuilt() && symbol->GetKind() == kind && symbol->GetSymbolColor() == colour &&
            symbol->IsFilled() == solid)
            return symbol->GetName();
    }
    // A failed build leaves the new unbuilt symbol in the list; later searches skip it and make
    // another.
    CSxfSymbol* symbol = CreateSymbol(kind);
    if (!symbol || !symbol->Build(colour, solid))
        return nullptr;
    return symbol->GetName();
}

BOOL CSxfTables::PrepareSymbols()
{
    for (const auto& symbol : m_symbols) {
        // A Prepare result of 0 counts as failure; unbuilt symbols are skipped.
        if (symbol->IsBuilt() && symbol->Prepare() == 0)
            return FALSE;
    }
    return TRUE;
}

BOOL CSxfTables::WriteSymbols()
{
    for (const auto& symbol : m_symbols) {
        if (symbol->IsBuilt() && CSxfApiBinding::WriteChecked(symbol.get()) < 0)
            return FALSE;
    }
    return TRUE;
}

int CSxfTables::GetLineTypeCode(int penStyle)
{
    switch (penStyle) {
    case 1: return 17;
    case 2: return 18;
    case 3: return 19;
    case 4: return 20;
    default: return 1;
    }
}

int CSxfTables::GetLineWidthCode(int width)
{
    // Example: width 3 gives code 3, width 2 gives code 1.
    return (width == 3 || width == 5) ? width : 1;
}
