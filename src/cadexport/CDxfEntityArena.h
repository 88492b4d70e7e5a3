// The memory the entities of a page live in: blocks the arena owns, handed out one piece
// after the other. A page with 100,000 markers then costs a few dozen allocations
// instead of one per entity, and ending the page frees whole blocks rather than a heap
// full of small pieces. The arena only hands out and takes back memory; the owner
// constructs and destroys the objects in it.
#pragma once

#include <cstddef>
#include <vector>

class CDxfEntityArena {
public:
    CDxfEntityArena() = default;
    ~CDxfEntityArena();
    CDxfEntityArena(const CDxfEntityArena&) = delete;
    CDxfEntityArena& operator=(const CDxfEntityArena&) = delete;

    // size bytes aligned for any object; null when no memory is left.
    void* Allocate(size_t size);
    // Takes back the memory of the last piece still handed out, which starts at p (and
    // everything handed out after it); nothing for a pointer the arena did not hand out.
    void Release(void* p);

private:
    struct Block {
        std::byte* data;
        size_t size;
        size_t used;
    };
    static constexpr size_t kBlockSize = 256 * 1024;

    // Every block after the current one is empty.
    std::vector<Block> m_blocks;
    size_t m_current = 0;
};
