#pragma once
// Builds small RIFF WAVE images for the sound tests.

#include <cstdint>
#include <string>
#include <vector>

namespace wavefixture {

inline void put16(std::vector<unsigned char>& out, unsigned value) {
  out.push_back((unsigned char)(value));
  out.push_back((unsigned char)(value >> 8));
}

inline void put32(std::vector<unsigned char>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

inline void putTag(std::vector<unsigned char>& out, const std::string& tag) {
  // Byte by byte: g++ 12 warns falsely about a range insert here once inlined.
  for (char c : tag) out.push_back(static_cast<unsigned char>(c));
}

// A PCM image with a "fmt " chunk and dataBytes of a square wave.
inline std::vector<unsigned char> pcmWave(int channels, std::uint32_t rate, int bits,
                                          std::uint32_t dataBytes) {
  const std::uint32_t blockAlign = std::uint32_t(channels * bits / 8);
  std::vector<unsigned char> out;
  putTag(out, "RIFF");
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, unsigned(channels));
  put32(out, rate);
  put32(out, rate * blockAlign);
  put16(out, blockAlign);
  put16(out, unsigned(bits));
  putTag(out, "data");
  put32(out, dataBytes);
  const std::size_t start = out.size();
  out.resize(start + dataBytes);
  for (std::uint32_t i = 0; i < dataBytes; ++i) out[start + i] = (i / 16) % 2 ? 0xC0 : 0x40;
  return out;
}

}  // namespace wavefixture
