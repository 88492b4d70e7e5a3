#include "platform/CompoundSectors.h"

#include "platform/errors.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t kHeaderSize = 512;
constexpr size_t kEntrySize = 128;
constexpr uint32_t kHeaderFatSlots = 109;
// Allocation-table values at and above this one are markers (unused, end of chain, table
// sectors), never sector numbers.
constexpr uint32_t kFirstMarker = 0xFFFFFFFC;
constexpr uint32_t kUnused = 0xFFFFFFFF;

constexpr BYTE kTypeStorage = 1;
constexpr BYTE kTypeStream = 2;
constexpr BYTE kTypeRoot = 5;

uint32_t Le32(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const BYTE* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

struct Corrupt {};

// A stream of the directory tree: its first sector (or mini sector) and its size.
struct StreamRef {
    uint32_t start;
    uint32_t size;
};

class SectorCheck {
public:
    SectorCheck(const BYTE* data, size_t length) : m_data(data), m_length(length) {}

    void Run()
    {
        const BYTE* header = m_data;
        const unsigned shift = Le16(header + 0x1E);
        const unsigned miniShift = Le16(header + 0x20);
        // 512-byte sectors (version 3) or 4096-byte ones (version 4), 64-byte mini sectors.
        if ((shift != 9 && shift != 12) || miniShift != 6)
            throw Corrupt{};
        m_sectorSize = size_t(1) << shift;
        m_miniSize = size_t(1) << miniShift;
        // The header takes a whole sector when sectors are larger than the header.
        m_base = std::max(kHeaderSize, m_sectorSize);
        m_sectorCount = m_length > m_base ? (m_length - m_base) / m_sectorSize : 0;
        m_taken.assign(m_sectorCount, false);

        ReadAllocationTable(header);
        ReadDirectory(Le32(header + 0x30));
        CollectStreams(Le32(header + 0x38));
        for (const StreamRef& stream : m_bigStreams)
            TakeChain(stream.start, Sectors(stream.size, m_sectorSize));
        if (!m_smallStreams.empty())
            CheckSmallStreams(Le32(header + 0x3C));
    }

private:
    // The sector's bytes, or null when it is not wholly inside the image.
    const BYTE* Sector(uint32_t index) const
    {
        return index < m_sectorCount ? m_data + m_base + size_t(index) * m_sectorSize : nullptr;
    }

    // Marks a sector as taken by a chain; a sector outside the image or taken before
    // (another chain's, or this chain's own: a loop) is a damaged file.
    const BYTE* Take(uint32_t index)
    {
        const BYTE* sector = Sector(index);
        if (!sector || m_taken[index])
            throw Corrupt{};
        m_taken[index] = true;
        return sector;
    }

    static uint32_t Sectors(uint32_t size, size_t sectorSize)
    {
        return uint32_t((uint64_t(size) + sectorSize - 1) / sectorSize);
    }

    uint32_t Next(uint32_t index) const { return index < m_fat.size() ? m_fat[index] : kUnused; }

    // Takes count sectors of the chain from start: the sectors a stream of that size reads.
    void TakeChain(uint32_t start, uint32_t count)
    {
        uint32_t sector = start;
        for (uint32_t i = 0; i < count; ++i) {
            if (sector >= m_fat.size())
                throw Corrupt{}; // shorter than its stream
            Take(sector);
            sector = m_fat[sector];
        }
    }

    // Takes the whole chain from start, to the first marker: a chain whose length the
    // reader does not know beforehand (directory, mini table, mini stream).
    std::vector<uint32_t> TakeWholeChain(uint32_t start)
    {
        std::vector<uint32_t> chain;
        for (uint32_t sector = start; sector < m_fat.size(); sector = m_fat[sector]) {
            Take(sector);
            chain.push_back(sector);
        }
        return chain;
    }

    // The allocation table: the sectors the header lists, then those its continuation
    // sectors list. An unused slot stands for a sector of unused entries.
    void ReadAllocationTable(const BYTE* header)
    {
        const uint32_t tableSectors = Le32(header + 0x2C);
        if (tableSectors > m_sectorCount)
            throw Corrupt{};
        std::vector<uint32_t> list;
        const uint32_t inHeader = std::min(tableSectors, kHeaderFatSlots);
        for (uint32_t i = 0; i < inHeader; ++i)
            list.push_back(Le32(header + 0x4C + 4 * i));
        uint32_t remaining = tableSectors - inHeader;
        uint32_t continuation = Le32(header + 0x44);
        uint32_t continuations = Le32(header + 0x48);
        const uint32_t perSector = uint32_t(m_sectorSize / 4);
        while (remaining > 0) {
            if (continuations-- == 0)
                throw Corrupt{};
            const BYTE* sector = Take(continuation);
            const uint32_t count = std::min(remaining, perSector - 1);
            for (uint32_t i = 0; i < count; ++i)
                list.push_back(Le32(sector + 4 * i));
            remaining -= count;
            continuation = Le32(sector + 4 * (perSector - 1));
        }

        m_fat.reserve(size_t(tableSectors) * perSector);
        for (uint32_t index : list) {
            if (index == kUnused) {
                m_fat.insert(m_fat.end(), perSector, kUnused);
                continue;
            }
            const BYTE* sector = Take(index);
            for (uint32_t i = 0; i < perSector; ++i)
                m_fat.push_back(Le32(sector + 4 * i));
        }
        for (uint32_t next : m_fat)
            if (next >= m_fat.size() && next < kFirstMarker)
                throw Corrupt{};
    }

    void ReadDirectory(uint32_t start)
    {
        m_directory = TakeWholeChain(start);
        m_entryCount = m_directory.size() * (m_sectorSize / kEntrySize);
        if (m_entryCount == 0)
            throw Corrupt{};
    }

    const BYTE* Entry(size_t index) const
    {
        const size_t offset = index * kEntrySize;
        return Sector(m_directory[offset / m_sectorSize]) + offset % m_sectorSize;
    }

    // Every stream the reader reaches from the root entry. Like the reader, an entry of
    // no known type, or a stream longer than the file, is passed over with the entries
    // below and beside it, and an entry reached a second time is not read again.
    void CollectStreams(uint32_t threshold)
    {
        std::vector<bool> seen(m_entryCount, false);
        const BYTE* root = Entry(0);
        const BYTE rootType = root[0x42];
        if (rootType != kTypeRoot && rootType != kTypeStorage && rootType != kTypeStream)
            throw Corrupt{};
        seen[0] = true;
        m_rootStart = Le32(root + 0x74);
        m_rootSize = Le32(root + 0x78);
        // The root's own siblings belong to no storage: only its children are read.
        std::vector<uint32_t> pending{Le32(root + 0x4C)};
        while (!pending.empty()) {
            const uint32_t index = pending.back();
            pending.pop_back();
            if (index >= m_entryCount || seen[index])
                continue;
            seen[index] = true;
            const BYTE* entry = Entry(index);
            const BYTE type = entry[0x42];
            if (type != kTypeRoot && type != kTypeStorage && type != kTypeStream)
                continue;
            const uint32_t size = Le32(entry + 0x78);
            if (type == kTypeStream) {
                if (size > m_length)
                    continue;
                if (size > 0)
                    (size < threshold ? m_smallStreams : m_bigStreams).push_back(StreamRef{Le32(entry + 0x74), size});
            } else {
                pending.push_back(Le32(entry + 0x4C));
            }
            pending.push_back(Le32(entry + 0x44));
            pending.push_back(Le32(entry + 0x48));
        }
    }

    // Small streams live in the root's mini stream, chained through the mini table.
    void CheckSmallStreams(uint32_t miniTableStart)
    {
        std::vector<uint32_t> miniFat;
        for (uint32_t sector : TakeWholeChain(miniTableStart)) {
            const BYTE* bytes = Sector(sector);
            for (size_t i = 0; i < m_sectorSize / 4; ++i)
                miniFat.push_back(Le32(bytes + 4 * i));
        }
        const uint64_t miniStreamSize =
            std::min<uint64_t>(uint64_t(TakeWholeChain(m_rootStart).size()) * m_sectorSize, m_rootSize);
        std::vector<bool> taken(miniFat.size(), false);
        for (const StreamRef& stream : m_smallStreams) {
            uint32_t sector = stream.start;
            uint64_t remaining = stream.size;
            while (remaining > 0) {
                const uint64_t bytes = std::min<uint64_t>(remaining, m_miniSize);
                if (sector >= miniFat.size() || taken[sector] || uint64_t(sector) * m_miniSize + bytes > miniStreamSize)
                    throw Corrupt{};
                taken[sector] = true;
                remaining -= bytes;
                sector = miniFat[sector];
            }
        }
    }

    const BYTE* m_data;
    size_t m_length;
    size_t m_sectorSize = 0;
    size_t m_miniSize = 0;
    size_t m_base = 0;
    size_t m_sectorCount = 0;
    std::vector<bool> m_taken;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_directory;
    size_t m_entryCount = 0;
    uint32_t m_rootStart = 0;
    uint32_t m_rootSize = 0;
    std::vector<StreamRef> m_bigStreams;
    std::vector<StreamRef> m_smallStreams;
};

} // namespace

DWORD CheckCompoundSectors(const BYTE* data, size_t length)
{
    if (!data || length < kHeaderSize)
        return ERROR_FILE_CORRUPT;
    try {
        SectorCheck(data, length).Run();
    } catch (const Corrupt&) {
        return ERROR_FILE_CORRUPT;
    }
    return 0;
}
