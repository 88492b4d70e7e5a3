// The BLOCKS section: the *MODEL_SPACE and *PAPER_SPACE blocks and one block per plot
// symbol (kind, colour, fill) the page uses.
#pragma once

#include "cadexport/CDxfSection.h"

#include <vector>

class CDxfSpaceBlock;
class CDxfSymbolBlock;

class CDxfBlocksSection : public CDxfSection {
public:
    CDxfBlocksSection() = default;
    ~CDxfBlocksSection() override;

    // Group 2 "BLOCKS", the two space blocks, then the symbol blocks in order of
    // creation.
    BOOL WriteBody(CDxfStream& file) override;
    // Creates *MODEL_SPACE and then *PAPER_SPACE (the one in paper space).
    BOOL Init() override;

    // The handles of the two space BLOCK_RECORDs.
    void SetModelSpaceOwner(int handle);
    void SetPaperSpaceOwner(int handle);

    // The name of the block to insert for the symbol, made (with its BLOCK_RECORD)
    // when new; null for a kind outside 0-8, a colour outside 0-256 or when it cannot be
    // made.
    const char* FindOrAddSymbol(int kind, int color, BOOL filled);

    // A symbol block of the kind, not in the section; null outside 0-8 or without memory.
    static CDxfSymbolBlock* CreateSymbol(int kind);

    int GetSymbolCount() const { return int(m_symbols.size()); }
    CDxfSymbolBlock* GetSymbol(int index) const;
    CDxfSpaceBlock* GetModelSpaceBlock() const { return m_modelSpace; }
    CDxfSpaceBlock* GetPaperSpaceBlock() const { return m_paperSpace; }

private:
    void DiscardLastSymbol();

    CDxfSpaceBlock* m_modelSpace = nullptr;
    CDxfSpaceBlock* m_paperSpace = nullptr;
    std::vector<CDxfSymbolBlock*> m_symbols;
};
