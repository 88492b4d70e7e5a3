/*
 * Owns the blocks of the BLOCKS section. Init makes the two space blocks. FindOrAddSymbol makes
 * one symbol block per distinct kind, colour and fill, and registers its BLOCK_RECORD through the
 * document's tables. WriteBody writes them all. Symbol blocks are kept in creation order and
 * deleted with the section.
 */
#include "cadexport/CDxfBlocksSection.h"

#include "cadexport/CDxfCircleSymbol.h"
#include "cadexport/CDxfCrossSymbol.h"
#include "cadexport/CDxfDiamondSymbol.h"
#include "cadexport/CDxfDocument.h"
#include "cadexport/CDxfDotSymbol.h"
#include "cadexport/CDxfPlusSymbol.h"
#include "cadexport/CDxfRectSymbol.h"
#include "cadexport/CDxfSpaceBlock.h"
#include "cadexport/CDxfTablesSection.h"
#include "cadexport/CDxfTriangleSymbol.h"
#include "cadexport/CDxfWaterLevelSymbol.h"
#include "cadexport/DxfGroups.h"

#include <new>

CDxfBlocksSection::~CDxfBlocksSection()
{
    delete m_modelSpace;
    delete m_paperSpace;
    for (CDxfSymbolBlock* symbol : m_symbols)
        delete symbol;
}

// A failure after the first allocation leaves the model-space block in place; the destructor still
// frees it.
BOOL CDxfBlocksSection::Init()
{
    m_modelSpace = new (std::nothrow) CDxfSpaceBlock;
    if (!m_modelSpace)
        return FALSE;
    m_modelSpace->SetPaperSpace(0);
    m_modelSpace->SetName("*MODEL_SPACE");
    m_paperSpace = new (std::nothrow) CDxfSpaceBlock;
    if (!m_paperSpace)
        return FALSE;
    m_paperSpace->SetPaperSpace(1);
    m_paperSpace->SetName("*PAPER_SPACE");
    return TRUE;
}

void CDxfBlocksSection::SetModelSpaceOwner(int handle)
{
    if (m_modelSpace)
        m_modelSpace->SetOwner(handle);
}

void CDxfBlocksSection::SetPaperSpaceOwner(int handle)
{
    if (m_paperSpace)
        m_paperSpace->SetOwner(handle);
}

CDxfSymbolBlock* CDxfBlocksSection::GetSymbol(int index) const
{
    // Null for an index below 0, or at or past the count.
    return index >= 0 && index < GetSymbolCount() ? m_symbols[size_t(index)] : nullptr;
}

CDxfSymbolBlock* CDxfBlocksSection::CreateSymbol(int kind)
{
    // Each kind maps to one class; the two triangles share a class and differ only by the inverted
    // flag.
    switch (kind) {
    case CDxfSymbolBlock::kCircle: return new (std::nothrow) CDxfCircleSymbol;
    case CDxfSymbolBlock::kDiamond: return new (std::nothrow) CDxfDiamondSymbol;
    case CDxfSymbolBlock::kRectangle: return new (std::nothrow) CDxfRectSymbol;
    case CDxfSymbolBlock::kTriangle: return new (std::nothrow) CDxfTriangleSymbol(FALSE);
    case CDxfSymbolBlock::kInvertedTriangle: return new (std::nothrow) CDxfTriangleSymbol(TRUE);
    case CDxfSymbolBlock::kCross: return new (std::nothrow) CDxfCrossSymbol;
    case CDxfSymbolBlock::kPlus: return new (std::nothrow) CDxfPlusSymbol;
    case CDxfSymbolBlock::kDot: return new (std::nothrow) CDxfDotSymbol;
    case CDxfSymbolBlock::kWaterLevel: return new (std::nothrow) CDxfWaterLevelSymbol;
    default: return nullptr;
    }
}

void CDxfBlocksSection::DiscardLastSymbol()
{
    delete m_symbols.back();
    m_symbols.pop_back();
}

const char* CDxfBlocksSection::FindOrAddSymbol(int kind, int color, BOOL filled)
{
    // A colour that is no DXF colour index would name a block whose entities draw in
    // another colour.
    if (color < 0 || color > 256)
        return nullptr;
    // A symbol already made with the same kind, colour and fill is reused, so a page gets one
    // block per combination.
    for (CDxfSymbolBlock* symbol : m_symbols)
        if (symbol->Matches(kind, color, filled))
            return symbol->GetName();

    CDxfSymbolBlock* symbol = CreateSymbol(kind);
    if (!symbol)
        return nullptr;
    // Pushed before Build so every later failure can undo it through DiscardLastSymbol. If the
    // push itself throws, the symbol is deleted here instead.
    try {
        m_symbols.push_back(symbol);
    } catch (const std::bad_alloc&) {
        delete symbol;
        return nullptr;
    }
    if (!symbol->Build(color, filled)) {
        DiscardLastSymbol();
        return nullptr;
    }
    // Without a document or its tables no record can be made, which counts as a failure just like
    // a zero handle.
    CDxfTablesSection* tables = GetDocument() ? GetDocument()->GetTables() : nullptr;
    const int record = tables ? tables->FindOrAddBlockRecord(symbol->GetName()) : 0;
    if (record == 0) {
        DiscardLastSymbol();
        return nullptr;
    }
    // The record handle becomes the owner of both the BLOCK and, through CDxfBlock::SetOwner, its
    // ENDBLK.
    symbol->SetOwner(record);
    return symbol->GetName();
}

BOOL CDxfBlocksSection::WriteBody(CDxfStream& file)
{
    // Fails until Init has made both space blocks; the first failing write stops the rest.
    if (!DxfWriteText(file, 2, "BLOCKS") || !m_modelSpace || !m_paperSpace)
        return FALSE;
    if (!m_modelSpace->Write(file) || !m_paperSpace->Write(file))
        return FALSE;
    for (CDxfSymbolBlock* symbol : m_symbols)
        if (!symbol->Write(file))
            return FALSE;
    return TRUE;
}
