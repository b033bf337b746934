/*
 * Locates the own-size record inside a 64-bit Windows PE image, so the same patching serves that
 * runtime. It reads the PE and optional headers, takes the resource directory from the data
 * directories, walks the resource tree from type to id to language, and maps the final data
 * entry's address back to a file offset through the section table. Every read is bounds-checked,
 * and any mismatch gives -1.
 */
#include <cstring>
#include <optional>

#include "saver/own_image.h"

// The Windows runtime keeps its own-size record in its resource RC_DATA 130.
namespace saver {

namespace {

constexpr std::uint32_t kRcData = 10;
constexpr std::uint32_t kOwnSizeId = 130;
// The high bit of a directory entry's offset marks a subdirectory instead of a data entry.
constexpr std::uint32_t kSubdirectory = 0x80000000u;

// Borrows the image bytes; sections and sectionCount stay zero until the headers have been read.
struct PeView {
  const std::vector<BYTE>& bytes;
  std::uint64_t sections = 0;
  unsigned sectionCount = 0;

  bool read16(std::uint64_t at, std::uint32_t& out) const {
    if (at > bytes.size() || bytes.size() - at < 2) return false;
    // Little-endian 16-bit read.
    out = bytes[at] | bytes[at + 1] << 8;
    return true;
  }
  bool read32(std::uint64_t at, std::uint32_t& out) const {
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    out = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
    return true;
  }

  // The file offset of `size` bytes at a relative virtual address, or -1.
  std::int64_t offsetOf(std::uint32_t rva, std::uint32_t size) const {
    for (unsigned i = 0; i < sectionCount; ++i) {
      // Each section header is 40 bytes, with the virtual address, raw size and raw file offset at
      // 12, 16 and 20.
      const std::uint64_t header = sections + std::uint64_t(i) * 40;
      std::uint32_t address, rawSize, rawAt;
      if (!read32(header + 12, address) || !read32(header + 16, rawSize) ||
          !read32(header + 20, rawAt))
        return -1;
      // The rva must fall inside the section's raw data with size bytes left; with address 0x1000
      // and rawSize 0x200, rva 0x11F8 leaves 8 bytes, enough for size 8 but not 16.
      if (rva < address || rva - address >= rawSize || rawSize - (rva - address) < size) continue;
      const std::uint64_t at = std::uint64_t(rawAt) + (rva - address);
      if (at > bytes.size() || bytes.size() - at < size) return -1;
      return std::int64_t(at);
    }
    return -1;
  }
};

// The entry with `id` of the resource directory at `directory` (a file
// offset); its target offset relative to the resource section, or none.
bool findEntry(const PeView& pe, std::uint64_t directory, std::optional<std::uint32_t> id,
               std::uint32_t& target) {
  std::uint32_t named, ids;
  // The counts of named and id entries sit at 12 and 14; the 8-byte entries follow from 16 and are
  // scanned as one run.
  if (!pe.read16(directory + 12, named) || !pe.read16(directory + 14, ids)) return false;
  for (std::uint32_t i = 0; i < named + ids; ++i) {
    std::uint32_t name, offset;
    if (!pe.read32(directory + 16 + std::uint64_t(i) * 8, name) ||
        !pe.read32(directory + 20 + std::uint64_t(i) * 8, offset))
      return false;
    // With no id, the first entry is taken.
    if (id && name != *id) continue;
    target = offset;
    return true;
  }
  return false;
}

}  // namespace

std::int64_t peOwnSizeRecordOffset(const std::vector<BYTE>& image) {
  PeView pe{image};
  std::uint32_t peAt, machine, count, optionalSize, magic, directories, resourceRva, resourceSize;
  // The offset at 0x3C points to the PE signature; the machine, section count and optional header
  // size follow at 4, 6 and 20 past it.
  if (image.size() < 64 || image[0] != 'M' || image[1] != 'Z' || !pe.read32(0x3C, peAt) ||
      !pe.read32(peAt, magic) || magic != 0x00004550 || !pe.read16(peAt + 4, machine) ||
      !pe.read16(peAt + 6, count) || !pe.read16(peAt + 20, optionalSize))
    return -1;
  // The optional header starts after the 4-byte signature and the 20-byte file header.
  const std::uint64_t optional = std::uint64_t(peAt) + 24;
  // PE32+ only: the runtime is a 64-bit program.
  if (!pe.read16(optional, magic) || magic != 0x20B || optionalSize < 112 + 3 * 8 ||
      !pe.read32(optional + 108, directories) || directories < 3 ||
      !pe.read32(optional + 112 + 2 * 8, resourceRva) ||
      !pe.read32(optional + 112 + 2 * 8 + 4, resourceSize))
    return -1;
  // Section headers follow the optional header at its declared size.
  pe.sections = optional + optionalSize;
  pe.sectionCount = count;
  // The root directory's 16-byte header must lie in the file.
  const std::int64_t root = pe.offsetOf(resourceRva, 16);
  if (root < 0) return -1;
  // Type, then name, then the first language; offsets count from the root.
  std::uint64_t directory = std::uint64_t(root);
  std::uint32_t entry = 0;
  for (const std::optional<std::uint32_t> id :
       {std::optional(kRcData), std::optional(kOwnSizeId), std::optional<std::uint32_t>()}) {
    if (!findEntry(pe, directory, id, entry)) return -1;
    const bool subdirectory = (entry & kSubdirectory) != 0;
    // The type and id levels must lead to subdirectories and the language level to a data entry,
    // each offset within the resource size.
    if (subdirectory != bool(id) || (entry & ~kSubdirectory) >= resourceSize) return -1;
    directory = std::uint64_t(root) + (entry & ~kSubdirectory);
  }
  std::uint32_t dataRva, dataSize;
  // A data entry starts with the data's rva and then its size; the record needs 8 bytes.
  if (!pe.read32(directory, dataRva) || !pe.read32(directory + 4, dataSize) || dataSize < 8)
    return -1;
  return pe.offsetOf(dataRva, 8);
}

}  // namespace saver
