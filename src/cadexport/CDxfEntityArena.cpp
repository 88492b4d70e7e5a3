#include "cadexport/CDxfEntityArena.h"

#include <mutex>
#include <new>

namespace {

constexpr size_t kAlign = alignof(std::max_align_t);

// Blocks of the standard size that ended pages left behind, kept for the next page:
// memory handed back to the system and asked for again costs a page fault per 4 KB
// touched anew, more than building the entities in it. At most kMaxSpareBlocks (16 MB)
// are kept.
constexpr size_t kMaxSpareBlocks = 64;

struct SpareBlocks {
    std::mutex lock;
    std::byte* blocks[kMaxSpareBlocks] = {};
    size_t count = 0;
};

SpareBlocks& Spares()
{
    static SpareBlocks spares;
    return spares;
}

std::byte* TakeSpareBlock()
{
    SpareBlocks& spares = Spares();
    std::lock_guard<std::mutex> guard(spares.lock);
    return spares.count > 0 ? spares.blocks[--spares.count] : nullptr;
}

// FALSE when the spare list is full.
bool KeepSpareBlock(std::byte* block)
{
    SpareBlocks& spares = Spares();
    std::lock_guard<std::mutex> guard(spares.lock);
    if (spares.count == kMaxSpareBlocks)
        return false;
    spares.blocks[spares.count++] = block;
    return true;
}

}   // namespace

CDxfEntityArena::~CDxfEntityArena()
{
    for (const Block& block : m_blocks)
        if (block.size != kBlockSize || !KeepSpareBlock(block.data))
            ::operator delete[](block.data, std::align_val_t(kAlign));
}

void* CDxfEntityArena::Allocate(size_t size)
{
    // Far beyond any entity; keeps the rounding from wrapping.
    if (size > kBlockSize * 64)
        return nullptr;
    size = (size + kAlign - 1) & ~(kAlign - 1);
    if (size == 0)
        size = kAlign;
    for (size_t i = m_current; i < m_blocks.size(); ++i) {
        Block& block = m_blocks[i];
        if (block.size - block.used >= size) {
            void* p = block.data + block.used;
            block.used += size;
            m_current = i;
            return p;
        }
    }
    // All blocks are full: a new one becomes the current block.
    const size_t blockSize = size > kBlockSize ? size : kBlockSize;
    std::byte* data = blockSize == kBlockSize ? TakeSpareBlock() : nullptr;
    if (!data)
        data = static_cast<std::byte*>(::operator new[](blockSize, std::align_val_t(kAlign), std::nothrow));
    if (!data)
        return nullptr;
    try {
        m_blocks.push_back(Block{data, blockSize, size});
    } catch (const std::bad_alloc&) {
        ::operator delete[](data, std::align_val_t(kAlign));
        return nullptr;
    }
    m_current = m_blocks.size() - 1;
    return data;
}

void CDxfEntityArena::Release(void* p)
{
    const auto* at = static_cast<const std::byte*>(p);
    for (size_t i = m_current + 1; i-- > 0 && i < m_blocks.size();) {
        Block& block = m_blocks[i];
        if (at >= block.data && at < block.data + block.used) {
            block.used = size_t(at - block.data);
            for (size_t j = i + 1; j <= m_current; ++j)
                m_blocks[j].used = 0;
            m_current = i;
            return;
        }
    }
}
