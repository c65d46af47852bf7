/*
 * Finds a named stream in a compound document and joins its sectors. The header leads to the
 * allocation table, the table gives the chain of the directory, and the directory's tree is
 * searched for the name. A stream below the header's cutoff is put together the same way from
 * 64-byte sectors, which lie inside the chain of the root entry. Damage on the way is thrown as
 * TruncatedInput and ends up as no result.
 */
#include "sheetimport/excel/compound_file.h"

#include <vector>

#include "platform/kernel/byte_reader.h"
#include "platform/kernel/text.h"
#include "varnholt/base.h"

namespace varnholt::sheetimport {
namespace {

constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr uint32_t kEndOfChain = 0xFFFF'FFFE;
constexpr uint16_t kSmallSectorShift = 9;
constexpr uint16_t kLargeSectorShift = 12;
constexpr size_t kMiniSectorSize = 64;
constexpr size_t kWholeChain = SIZE_MAX;
constexpr uint8_t kStreamEntry = 2;

struct Header {
    char unused1[30];
    uint16_t sector_shift;
    char unused2[12];
    uint32_t table_sector_count;
    uint32_t directory_start;
    uint32_t unused3;
    uint32_t mini_cutoff;  // Smaller streams lie in the mini stream.
    uint32_t mini_table_start;
    uint32_t unused4;
    uint32_t table_list_start;  // Where the list below goes on.
    uint32_t unused5;
    char table_list[436];  // The sectors that hold the allocation table.
};
static_assert(sizeof(Header) == 512);

// The entries of a storage form a binary tree below its child.
struct DirectoryEntry {
    char16_t name[32];
    uint16_t name_bytes;
    uint8_t type;
    uint8_t colour;
    uint32_t left;
    uint32_t right;
    uint32_t child;
    char unused1[36];
    uint32_t start;
    uint32_t size;
    uint32_t unused2;
};
static_assert(sizeof(DirectoryEntry) == 128);

// Sectors of one size, and the table that links each to the next.
struct SectorSpace {
    std::string_view bytes;
    size_t sector_size;
    std::string table;

    // Short or empty beyond the end.
    std::string_view Sector(uint32_t index) const {
        // The start is clamped because substr throws for one beyond the end.
        return bytes.substr(std::min(index * sector_size, bytes.size()), sector_size);
    }

    // Throws TruncatedInput for a chain that leaves the table or runs in a circle.
    std::string ReadChain(uint32_t index, size_t size) const {
        std::string chain;
        // The size comes from the file and may be damaged, so it reserves no more than there are
        // bytes.
        chain.reserve(size == kWholeChain ? 0 : std::min(size, bytes.size()));
        std::vector<bool> visited(table.size() / sizeof(uint32_t));
        while (index != kEndOfChain && chain.size() < size) {
            // Each sector is taken at most once, which ends a circular chain and keeps the result
            // within the size of the data.
            if (index >= visited.size() || visited[index]) throw TruncatedInput();
            visited[index] = true;
            const std::string_view sector = Sector(index);
            // The last sector is cut to the stream's size: 700 bytes in sectors of 512 take 512
            // and then 188.
            chain += sector.substr(0, size - chain.size());
            // A short sector is where the file was cut, and what has been read so far is the
            // answer.
            if (sector.size() < sector_size) break;
            index = ByteReader(table).ReadAt<uint32_t>(index * sizeof(uint32_t));
        }
        return chain;
    }
};

// As much of the table as the file still has.
std::string ReadAllocationTable(const Header& header, const SectorSpace& space) {
    // The count is limited by the sectors in the file, so a damaged header cannot make the loop
    // run on.
    const size_t count = std::min<size_t>(header.table_sector_count, space.bytes.size() / space.sector_size);
    std::string table;
    ByteReader list({header.table_list, sizeof header.table_list});
    uint32_t next_list = header.table_list_start;
    for (size_t i = 0; i < count; ++i) {
        // The header lists 109 sectors. After that the list goes on in sectors of its own, whose
        // last four bytes name the next one; with 512 bytes each holds 127 numbers.
        if (list.AtEnd()) {
            ByteReader sector(space.Sector(next_list));
            list = sector.ReadBlock(space.sector_size - sizeof next_list);
            next_list = sector.Read<uint32_t>();
        }
        const std::string_view sector = space.Sector(list.Read<uint32_t>());
        table += sector;
        if (sector.size() < space.sector_size) break;
    }
    return table;
}

bool HasName(const DirectoryEntry& entry, std::string_view name) {
    const auto same = [](char16_t a, char b) {
        // Without the first test a wide character could match by its low byte alone, as U+0142
        // would match B.
        return a < 0x80 && platform::ToUpper(static_cast<char>(a)) == platform::ToUpper(b);
    };
    return std::ranges::equal(entry.name, std::ranges::find(entry.name, u'\0'), name.begin(), name.end(),
                              same);
}

// Some programs do not sort the tree, so all of it is searched.
std::optional<DirectoryEntry> FindStream(const ByteReader& directory, uint32_t top, std::string_view name) {
    std::vector<bool> visited(directory.size() / sizeof(DirectoryEntry));
    for (std::vector<uint32_t> pending{top}; !pending.empty();) {
        const uint32_t index = pending.back();
        pending.pop_back();
        // Skips links that point outside the directory as well as entries seen before, so a
        // damaged tree still ends the search.
        if (index >= visited.size() || visited[index]) continue;
        visited[index] = true;
        const auto entry = directory.ReadAt<DirectoryEntry>(index * sizeof(DirectoryEntry));
        if (entry.type == kStreamEntry && HasName(entry, name)) return entry;
        // The entry's child is not followed, which keeps the search out of nested storages.
        pending.insert(pending.end(), {entry.left, entry.right});
    }
    return std::nullopt;
}

std::optional<std::string> ReadStream(const ByteReader& file, std::string_view name) {
    const auto header = file.ReadAt<Header>(0);
    // Only sectors of 512 and 4096 bytes are accepted, so the shift below stays in range.
    if (header.sector_shift != kSmallSectorShift && header.sector_shift != kLargeSectorShift)
        return std::nullopt;
    const size_t sector_size = size_t{1} << header.sector_shift;
    // Sector 0 begins after the header, which takes up one whole sector.
    SectorSpace space{file.From(sector_size).Rest(), sector_size};
    // Reading the table needs only the sectors, so the space can be used for it while its own
    // table is still empty.
    space.table = ReadAllocationTable(header, space);

    const std::string directory = space.ReadChain(header.directory_start, kWholeChain);
    // The root is the first directory entry. Its child is the top of the tree, and its start and
    // size describe the mini stream.
    const auto root = ByteReader(directory).Read<DirectoryEntry>();
    const std::optional<DirectoryEntry> stream = FindStream(ByteReader(directory), root.child, name);
    if (!stream) return std::nullopt;
    if (stream->size >= header.mini_cutoff) return space.ReadChain(stream->start, stream->size);

    const std::string mini_stream = space.ReadChain(root.start, root.size);
    const SectorSpace mini{mini_stream, kMiniSectorSize,
                           space.ReadChain(header.mini_table_start, kWholeChain)};
    return mini.ReadChain(stream->start, stream->size);
}

}  // namespace

std::optional<std::string> ReadCompoundStream(std::string_view file, std::string_view name) {
    if (!file.starts_with(kSignature)) return std::nullopt;
    try {
        return ReadStream(ByteReader(file), name);
    } catch (const TruncatedInput&) {
        return std::nullopt;
    }
}

}  // namespace varnholt::sheetimport
