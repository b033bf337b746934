/*
 * Builds test files in memory and on disk. solidBmp and solidPng write a whole single-colour
 * picture byte by byte, the PNG using zlib's compress and crc32. The file helpers write, read and
 * prepare a fresh temporary folder. The endian writers append to the caller's vector,
 * little-endian for BMP fields and big-endian for PNG ones.
 */
#include "studio/studio_fixture.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace studio_test {
namespace {

void putU32le(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void putU16le(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void putU32be(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// A PNG chunk is its data length, then the four-letter tag and the data, then a CRC-32 over the
// tag and data only, not the length.
void pngChunk(std::vector<std::uint8_t>& out, const char* tag,
              const std::vector<std::uint8_t>& data) {
  putU32be(out, std::uint32_t(data.size()));
  std::vector<std::uint8_t> body(tag, tag + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  putU32be(out, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
}

}  // namespace

std::vector<std::uint8_t> solidBmp(int width, int height, std::uint32_t rgb) {
  // Rows are padded to a multiple of 4 bytes: width 41 needs 123 bytes and gets 124.
  const int stride = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixels = std::uint32_t(stride * height);
  std::vector<std::uint8_t> out;
  // A 14-byte file header and a 40-byte info header precede the pixels, hence the offset 54. The
  // positive height stores rows bottom up, followed by 1 plane, 24 bits per pixel and no
  // compression.
  out.push_back('B');
  out.push_back('M');
  putU32le(out, 54 + pixels);
  putU32le(out, 0);
  putU32le(out, 54);
  putU32le(out, 40);
  putU32le(out, std::uint32_t(width));
  putU32le(out, std::uint32_t(height));
  putU16le(out, 1);
  putU16le(out, 24);
  putU32le(out, 0);
  putU32le(out, pixels);
  putU32le(out, 2835);
  putU32le(out, 2835);
  putU32le(out, 0);
  putU32le(out, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < stride; ++x) {
      // Bytes cycle blue, green, red by taking the low, middle and high byte of rgb; pad bytes
      // past width * 3 are zero.
      const int channel = x % 3;
      out.push_back(x < width * 3 ? std::uint8_t(rgb >> (8 * channel)) : 0);
    }
  }
  return out;
}

std::vector<std::uint8_t> solidPng(int width, int height, std::uint32_t rgb) {
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    // Each scanline starts with filter type 0, meaning no filtering, then red, green and blue.
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      raw.push_back(std::uint8_t(rgb >> 16));
      raw.push_back(std::uint8_t(rgb >> 8));
      raw.push_back(std::uint8_t(rgb));
    }
  }
  // compressBound gives the largest output compress can produce, and compress sets packedSize to
  // the real length.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, raw.data(), uLong(raw.size()));
  packed.resize(packedSize);
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  putU32be(header, std::uint32_t(width));
  putU32be(header, std::uint32_t(height));
  // Bit depth 8, colour type 2 for RGB, and the default compression, filter and interlace methods.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  pngChunk(out, "IHDR", header);
  pngChunk(out, "IDAT", packed);
  pngChunk(out, "IEND", {});
  return out;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string scratchDir(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("tavrin-studio-test-" + name);
  // Removing first leaves the folder empty even when an earlier run left files under the same
  // name.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

}  // namespace studio_test
