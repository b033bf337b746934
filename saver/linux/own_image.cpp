/*
 * Finds and fills the record in which the program stores its own file size. A reserved section
 * holds eight bytes; patchOwnSize finds them in an ELF image through its section table, or in a PE
 * image through peOwnSizeRecordOffset, and writes the image length there, which ownImageSize reads
 * back at run time.
 */
#include "saver/own_image.h"

#include <elf.h>
#include <cstring>
#include <limits>
#include <string_view>

namespace saver {

namespace {

// A u32 length and four zero bytes. Volatile: the value is only known after
// linking, so the compiler must not fold the zeros it sees here.
__attribute__((section(TAVRIN_OWN_SIZE_SECTION), used)) volatile const BYTE g_ownSize[8] = {};

template <typename T>
bool readAt(const std::vector<BYTE>& bytes, std::uint64_t offset, T& out) {
  // The check is written as a subtraction so a large offset cannot overflow offset plus sizeof(T).
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

}  // namespace

std::uint32_t ownImageSize() {
  // Little-endian: bytes 0 to 3 run from the low to the high byte of the size.
  return std::uint32_t(g_ownSize[0]) | std::uint32_t(g_ownSize[1]) << 8 |
         std::uint32_t(g_ownSize[2]) << 16 | std::uint32_t(g_ownSize[3]) << 24;
}

std::int64_t ownSizeRecordOffset(const std::vector<BYTE>& image) {
  Elf64_Ehdr header;
  if (!readAt(image, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
    return -1;
  Elf64_Shdr names;
  // The header of the section-name string table sits at index e_shstrndx of the section table.
  if (!readAt(image, header.e_shoff + std::uint64_t(header.e_shstrndx) * sizeof(Elf64_Shdr), names))
    return -1;
  const std::string_view wanted(TAVRIN_OWN_SIZE_SECTION);
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section;
    if (!readAt(image, header.e_shoff + std::uint64_t(i) * sizeof(Elf64_Shdr), section)) return -1;
    std::uint64_t nameAt = names.sh_offset + section.sh_name;
    // The name and its terminating zero must lie inside the image; a section whose name does not
    // is skipped, not fatal.
    if (nameAt > image.size() || image.size() - nameAt <= wanted.size()) continue;
    const char* name = reinterpret_cast<const char*>(image.data() + nameAt);
    // The zero after the match is required too, so a longer name that begins with the wanted one
    // is not taken.
    if (std::string_view(name, wanted.size()) != wanted || name[wanted.size()] != '\0') continue;
    // Once the section is found, a wrong type or a size too small fails the whole lookup instead
    // of searching on.
    if (section.sh_type != SHT_PROGBITS || section.sh_size < 8 ||
        section.sh_offset > image.size() - 8)
      return -1;
    return std::int64_t(section.sh_offset);
  }
  return -1;
}

bool patchOwnSize(std::vector<BYTE>& image) {
  std::int64_t at = ownSizeRecordOffset(image);
  if (at < 0) at = peOwnSizeRecordOffset(image);
  // The size is stored in 32 bits, so images of 4 GiB or more are refused.
  if (at < 0 || image.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  std::uint32_t size = std::uint32_t(image.size());
  // Example: an image of 0x12345 bytes gets 45 23 01 00, then four zero bytes.
  for (int i = 0; i < 4; ++i) image[std::size_t(at) + std::size_t(i)] = BYTE(size >> (8 * i));
  std::memset(image.data() + at + 4, 0, 4);
  return true;
}

}  // namespace saver
