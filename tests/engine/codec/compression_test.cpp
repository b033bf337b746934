/*
 * Tests three codecs for stored data. The first is zlib, through CTavEngine's two-call
 * size-then-fill functions and the codec one-pass and piecewise deflaters. The second is the pair
 * compressor with its 16-byte DATA container, and the third is the run coder with its 10-byte
 * container for bytes, 24-bit pixels and bit masks. Inputs come from seeded mt19937 noise and a
 * text-like repetitive generator, so every run sees the same bytes. Each codec is checked on exact
 * containers of small inputs, round trips and malformed containers. Randomly damaged containers
 * must be refused or decode to their declared size.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/codec/byte_io.h"
#include "engine/codec/pair_codec.h"
#include "engine/codec/run_codec.h"
#include "engine/codec/size_limits.h"
#include "engine/codec/zlib_stream.h"
#include "engine/render/tavengine.h"

namespace {

using Bytes = std::vector<BYTE>;

// The same seed gives the same bytes, so expected streams can be reproduced.
Bytes randomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (BYTE& b : bytes) b = BYTE(random());
  return bytes;
}

// Text-like data with long repeats and a small alphabet.
Bytes repetitiveBytes(std::size_t size) {
  const std::string words = "sakura sakura noyama mo sato mo ";
  Bytes bytes(size);
  // words has 32 characters. For example, i = 10 gives (3 + 3) % 32 = 6, the space after the first
  // word.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = BYTE(words[(i / 3 + i % 7) % words.size()]);
  return bytes;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// ---- zlib ----

Bytes compressTwice(const Bytes& source) {
  // CompressSize reports the stream length and Compress fills that many bytes; a negative size
  // becomes an empty buffer.
  const long size = CTavEngine::CompressSize(source.data(), long(source.size()));
  Bytes stream(std::size_t(std::max(size, 0L)));
  CTavEngine::Compress(source.data(), long(source.size()), stream.data(), size);
  return stream;
}

Bytes decompressTwice(const Bytes& stream) {
  const long size = CTavEngine::DecompressSize(stream.data(), long(stream.size()));
  Bytes data(std::size_t(std::max(size, 0L)));
  CTavEngine::Decompress(stream.data(), long(stream.size()), data.data(), size);
  return data;
}

TEST(ZlibTest, RoundTripsThroughSizeThenFill) {
  const Bytes sources[] = {
      {},
      Bytes(1, 7),
      randomBytes(4096, 1),
      randomBytes(4097, 2),
      randomBytes(100000, 3),
      repetitiveBytes(300000),
      Bytes(1 << 20, 0),
  };
  for (const Bytes& source : sources) {
    const Bytes stream = compressTwice(source);
    // At least the 2-byte zlib header and the 4-byte Adler-32 trailer, even for empty input.
    ASSERT_GE(stream.size(), 6u);
    // A zlib wrapper announcing the highest level.
    EXPECT_EQ(stream[0], 0x78);
    EXPECT_EQ(stream[1], 0xDA);
    // The one-pass writer gives the same bytes.
    EXPECT_EQ(codec::deflateAll(source.data(), source.size()), stream);
    // DecompressSize recovers the original length from the stream alone.
    EXPECT_EQ(CTavEngine::DecompressSize(stream.data(), long(stream.size())), long(source.size()));
    EXPECT_EQ(decompressTwice(stream), source) << source.size();
  }
  // 300000 repetitive bytes must pack below 1% of their size.
  EXPECT_LT(compressTwice(repetitiveBytes(300000)).size(), 3000u);
}

TEST(ZlibTest, BrokenStreamsGiveZeroAndWriteNothing) {
  const Bytes source = repetitiveBytes(20000);
  const Bytes stream = compressTwice(source);
  Bytes badChecksum = stream;
  badChecksum.back() ^= 0x01;
  Bytes badHeader = stream;
  badHeader[0] = 0x77;
  // The cases are: cuts after 1 and 2 bytes, at half and one byte short; a flipped bit in the
  // checksum's last byte; a first byte 0x77, which fails zlib's header check ((0x77 × 256 + 0xDA)
  // mod 31 = 23, not 0); and noise.
  const Bytes cases[] = {
      Bytes(stream.begin(), stream.begin() + 1),
      Bytes(stream.begin(), stream.begin() + 2),
      Bytes(stream.begin(), stream.begin() + long(stream.size() / 2)),
      Bytes(stream.begin(), stream.end() - 1),
      badChecksum,
      badHeader,
      randomBytes(500, 9),
  };
  for (const Bytes& broken : cases) {
    // Every broken stream gives size 0, and Decompress leaves the 0xEE-filled destination
    // untouched.
    EXPECT_EQ(CTavEngine::DecompressSize(broken.data(), long(broken.size())), 0) << broken.size();
    Bytes destination(source.size(), 0xEE);
    CTavEngine::Decompress(broken.data(), long(broken.size()), destination.data(),
                           long(destination.size()));
    EXPECT_EQ(destination, Bytes(source.size(), 0xEE)) << broken.size();
  }
  // A zero or negative stream length gives 0, as does a negative source length.
  EXPECT_EQ(CTavEngine::DecompressSize(stream.data(), 0), 0);
  EXPECT_EQ(CTavEngine::DecompressSize(stream.data(), -5), 0);
  EXPECT_EQ(CTavEngine::CompressSize(source.data(), -1), 0);
}

TEST(ZlibTest, FillsOnlyTheRequestedPrefix) {
  const Bytes source = randomBytes(3000, 4);
  const Bytes stream = compressTwice(source);
  Bytes destination(stream.size() + 10, 0xEE);
  // Asking for 100 bytes writes exactly the first 100 stream bytes, and byte 100 keeps its 0xEE.
  CTavEngine::Compress(source.data(), long(source.size()), destination.data(), 100);
  EXPECT_TRUE(std::equal(stream.begin(), stream.begin() + 100, destination.begin()));
  EXPECT_EQ(destination[100], 0xEE);

  // A destination longer than the stream gets the stream and nothing more.
  std::fill(destination.begin(), destination.end(), 0xEE);
  CTavEngine::Compress(source.data(), long(source.size()), destination.data(),
                       long(destination.size()));
  EXPECT_TRUE(std::equal(stream.begin(), stream.end(), destination.begin()));
  EXPECT_EQ(Bytes(destination.begin() + long(stream.size()), destination.end()), Bytes(10, 0xEE));

  Bytes data(source.size() + 10, 0xEE);
  // Decompression likewise stops after the 50 bytes asked for.
  CTavEngine::Decompress(stream.data(), long(stream.size()), data.data(), 50);
  EXPECT_TRUE(std::equal(source.begin(), source.begin() + 50, data.begin()));
  EXPECT_EQ(data[50], 0xEE);
}

TEST(ZlibTest, TwoThreadsCompressAtOnce) {
  const Bytes sources[2] = {repetitiveBytes(200000), randomBytes(200000, 5)};
  const Bytes expected[2] = {compressTwice(sources[0]), compressTwice(sources[1])};
  bool same[2] = {true, true};
  // Each flag has one writer, its own thread, and is read only after both joins. Five rounds each
  // must match the single-threaded results.
  auto work = [&](int k) {
    for (int round = 0; round < 5; ++round) {
      same[k] = same[k] && compressTwice(sources[k]) == expected[k] &&
                decompressTwice(expected[k]) == sources[k];
    }
  };
  std::thread first(work, 0);
  std::thread second(work, 1);
  first.join();
  second.join();
  EXPECT_TRUE(same[0]);
  EXPECT_TRUE(same[1]);
}

// Deflating in pieces (a picture's rows, say) gives the one-pass stream of
// the joined bytes, whatever the pieces and however large the reused buffer.
TEST(ZlibTest, PiecesGiveTheStreamOfTheJoinedBytes) {
  Bytes mixed = randomBytes(150000, 9);
  const Bytes words = repetitiveBytes(250000);
  mixed.insert(mixed.end(), words.begin(), words.end());
  const Bytes sources[] = {{}, Bytes(1, 3), randomBytes(300000, 4), repetitiveBytes(400000), mixed};
  std::mt19937 random(11);
  for (const Bytes& source : sources) {
    const Bytes expected = codec::deflateAll(source.data(), source.size());
    // 1 << 30 gives a single piece, 4800 gives fixed pieces and 0 gives random ones; the last
    // piece is cut to what remains.
    for (std::size_t pieceSize : {std::size_t(1) << 30, std::size_t(4800), std::size_t(0)}) {
      std::vector<codec::BytePiece> pieces;
      for (std::size_t at = 0; at < source.size();) {
        // Size 0 stands for random pieces of 1 to 70000 bytes.
        const std::size_t size = std::min(source.size() - at,
                                          pieceSize ? pieceSize : 1 + random() % 70000);
        pieces.push_back({source.data() + at, size});
        at += size;
      }
      // The reused buffer has room to spare and starts as 0xEE; only the returned length is
      // compared with the one-pass stream.
      Bytes buffer(700000, 0xEE);
      const std::size_t size = codec::deflatePieces(pieces, buffer);
      ASSERT_EQ(size, expected.size()) << source.size() << " in pieces of " << pieceSize;
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
    }
  }
}

// ---- pair compressor ----

Bytes pairHeader(std::uint32_t total, std::uint32_t size, BYTE mode) {
  // Header layout: total container size, decoded size, the tag DATA, version 1 at 12, and the mode
  // at 13, which is 1 for packed blocks and 0 for stored bytes.
  Bytes out(16);
  codec::storeU32(out.data(), total);
  codec::storeU32(out.data() + 4, size);
  std::memcpy(out.data() + 8, "DATA", 4);
  out[12] = 1;
  out[13] = mode;
  return out;
}

Bytes join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PairCodecTest, ContainersOfKnownInputs) {
  struct Case {
    const char* name;
    Bytes input;
    Bytes blocks;
  };
  const Case cases[] = {
      // Every code literal: two runs of 127 with one entry after each.
      {"empty", {}, {254, 127, 254, 255, 0, 0}},
      // "ab" becomes 255, then two 255s become 254; the table lists 254
      // after a run of 126 literals and 255 in a group of its own.
      {"abababab", text("abababab"), {254, 127, 253, 255, 255, 0, 'a', 'b', 0, 2, 254, 254}},
      // 255 occurs in the data, so the codes start at 254.
      {"with 255",
       join({0xFF}, text("abababab")),
       {254, 127, 252, 254, 254, 0, 'a', 'b', 128, 0, 3, 0xFF, 253, 253}},
  };
  for (const Case& c : cases) {
    const Bytes container = codec::pairCompress(c.input.data(), c.input.size());
    // The total is the 16-byte header plus the blocks, e.g. 16 + 12 = 28 for abababab.
    const Bytes expected =
        join(pairHeader(std::uint32_t(16 + c.blocks.size()), std::uint32_t(c.input.size()), 1),
             c.blocks);
    EXPECT_EQ(container, expected) << c.name;
    auto decoded = codec::pairDecompress(container.data(), container.size());
    ASSERT_TRUE(decoded) << c.name;
    EXPECT_EQ(*decoded, c.input) << c.name;
  }
}

TEST(PairCodecTest, StoresWhatWouldGrowPastItsRoom) {
  // Noise cuts into blocks of 200 values, each adding a 6-byte table and size.
  const Bytes input = randomBytes(20000, 6);
  const Bytes container = codec::pairCompress(input.data(), input.size());
  // The 20000 noise bytes are stored in mode 0 right after the header, giving 20016 bytes.
  EXPECT_EQ(container, join(pairHeader(20016, 20000, 0), input));
  auto decoded = codec::pairDecompress(container.data(), container.size());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, input);
}

TEST(PairCodecTest, RoundTrips) {
  Bytes allValues(3000);
  for (std::size_t i = 0; i < allValues.size(); ++i) allValues[i] = BYTE(i * 13 / 2);
  Bytes runs(12000);
  for (std::size_t i = 0; i < runs.size(); ++i) runs[i] = BYTE(i / 50 % 4);
  const Bytes inputs[] = {
      Bytes(1, 42), Bytes(5000, 0), Bytes(5001, 0),       repetitiveBytes(23456),
      allValues,    runs,           randomBytes(7000, 7),
  };
  for (const Bytes& input : inputs) {
    const Bytes container = codec::pairCompress(input.data(), input.size());
    ASSERT_GE(container.size(), 16u);
    EXPECT_EQ(codec::loadU32(container.data()), container.size());
    EXPECT_EQ(codec::loadU32(container.data() + 4), input.size());
    // No container may exceed its input by more than 101 bytes.
    EXPECT_LE(container.size(), input.size() + 101);
    auto decoded = codec::pairDecompress(container.data(), container.size());
    ASSERT_TRUE(decoded) << input.size();
    EXPECT_EQ(*decoded, input) << input.size();
  }
  const Bytes repetitive = repetitiveBytes(23456);
  const Bytes packed = codec::pairCompress(repetitive.data(), repetitive.size());
  // The repetitive text is packed in mode 1 to under half its size.
  EXPECT_EQ(packed[13], 1);
  EXPECT_LT(packed.size(), repetitive.size() / 2);
}

TEST(PairCodecTest, RefusesMalformedContainers) {
  const Bytes input = text("abababab");
  const Bytes good = codec::pairCompress(input.data(), input.size());  // 28 bytes
  // Each helper breaks one thing; withSizes and cutTo set the total themselves, so only the
  // intended field is wrong.
  auto changed = [&](std::size_t at, BYTE value) {
    Bytes bytes = good;
    bytes[at] = value;
    return bytes;
  };
  auto withSizes = [&](std::uint32_t total, std::uint32_t size) {
    Bytes bytes = good;
    codec::storeU32(bytes.data(), total);
    codec::storeU32(bytes.data() + 4, size);
    return bytes;
  };
  auto cutTo = [&](std::uint32_t total) {
    Bytes bytes(good.begin(), good.begin() + total);
    codec::storeU32(bytes.data(), total);
    return bytes;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // In good, bytes 22 and 23 are the table entry of code 255 ('a', 'b'), and 24 and 25 hold the
  // packed size 0, 2. Bytes 26 and 27 are the two packed codes, which places each changed or cut
  // byte.
  const Case cases[] = {
      {"too short for a header", Bytes(good.begin(), good.begin() + 15)},
      {"no magic", changed(8, 'd')},
      {"version 2", changed(12, 2)},
      {"mode 2", changed(13, 2)},
      {"total past the bytes", withSizes(29, 8)},
      {"total inside the header", withSizes(12, 8)},
      {"declared size past the limit",
       withSizes(28, std::uint32_t(size_limits::kMaxDecodedBytes + 1))},
      {"decodes to less than declared", withSizes(28, 9)},
      {"decodes to more than declared", withSizes(28, 7)},
      {"table group past code 255", join(pairHeader(21, 0, 1), {254, 127, 128, 129, 127})},
      {"table cut off", cutTo(20)},
      {"packed size cut off", cutTo(25)},
      {"packed size past the end", changed(25, 3)},
      // Code 255 = ('a', 255): an endless row of 'a'.
      {"code refers to itself", changed(23, 0xFF)},
      // 255 = (254, 'b') and 254 = (255, 255): nests without end.
      {"codes refer to each other", changed(22, 254)},
      {"stored bytes missing", join(pairHeader(20, 10, 0), Bytes(4, 1))},
  };
  // Each case must be refused rather than decoded.
  for (const Case& c : cases) {
    EXPECT_FALSE(codec::pairDecompress(c.bytes.data(), c.bytes.size())) << c.name;
  }
  // A null pointer with a nonzero length is refused too.
  EXPECT_FALSE(codec::pairDecompress(nullptr, 100));
}

TEST(PairCodecTest, SurvivesDamagedContainers) {
  const Bytes input = repetitiveBytes(6000);
  const Bytes good = codec::pairCompress(input.data(), input.size());
  std::mt19937 random(8);
  for (int round = 0; round < 3000; ++round) {
    Bytes bytes = good;
    // Three random bytes past the header change and up to 3 end bytes are dropped. The total is
    // rewritten so the damage reaches the blocks instead of failing the size check.
    for (int k = 0; k < 3; ++k) bytes[16 + random() % (bytes.size() - 16)] = BYTE(random());
    bytes.resize(bytes.size() - random() % 4);
    codec::storeU32(bytes.data(), std::uint32_t(bytes.size()));
    auto decoded = codec::pairDecompress(bytes.data(), bytes.size());
    if (decoded) {
      // Any container still accepted must decode to the declared 6000 bytes.
      EXPECT_EQ(decoded->size(), input.size());
    }
  }
}

// ---- run coder ----

Bytes runHeader(BYTE mode, std::uint32_t size, std::uint32_t total) {
  // Header layout: magic 0x40, mode, decoded size, then total container size.
  Bytes out(10);
  out[0] = 0x40;
  out[1] = mode;
  codec::storeU32(out.data() + 2, size);
  codec::storeU32(out.data() + 6, total);
  return out;
}

Bytes repeat(const Bytes& unit, std::size_t times) {
  Bytes out;
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

TEST(RunCodecTest, ContainersOfKnownInputs) {
  struct Case {
    const char* name;
    int mode;
    Bytes input;
    Bytes coded;
  };
  // Each pixel is followed by its count of further copies: 100 pixels of 1, 2, 3 give 99, and two
  // of 4, 5, 6 give 1.
  const Case cases[] = {
      // 299 further fives: 255 of them, one more written out, then 43.
      {"bytes", 8, join(Bytes(300, 5), {7}), {5, 255, 5, 43, 7, 0}},
      {"pixels", 24, join(repeat({1, 2, 3}, 100), repeat({4, 5, 6}, 2)), {1, 2, 3, 99, 4, 5, 6, 1}},
      // "0", first bit 0, then 320 zeros and 320 ones, each as 10 ones, a
      // zero and 101000000.
      {"bits from 0", 1, join(Bytes(40, 0), Bytes(40, 0xFF)), {0x3F, 0xF5, 0x03, 0xFF, 0x50, 0x00}},
      // First bit 1: a run of no zeros comes first.
      {"bits from 1", 1, join(Bytes(40, 0xFF), Bytes(40, 0)), {0x5F, 0xFA, 0x81, 0xFF, 0xA8, 0x00}},
  };
  for (const Case& c : cases) {
    auto container = codec::runEncode(c.input.data(), c.input.size(), c.mode);
    ASSERT_TRUE(container) << c.name;
    const Bytes expected = join(
        runHeader(BYTE(c.mode), std::uint32_t(c.input.size()), std::uint32_t(10 + c.coded.size())),
        c.coded);
    EXPECT_EQ(*container, expected) << c.name;
    auto decoded = codec::runDecode(container->data(), container->size());
    ASSERT_TRUE(decoded) << c.name;
    EXPECT_EQ(*decoded, c.input) << c.name;
  }
}

TEST(RunCodecTest, RoundTripsPictures) {
  Bytes stripes8(64 * 64);
  for (std::size_t i = 0; i < stripes8.size(); ++i) stripes8[i] = BYTE(i / 200 % 3);
  Bytes stripes24(3 * 64 * 64);
  for (std::size_t i = 0; i < stripes24.size(); ++i)
    stripes24[i] = BYTE((i / 3) / 150 * 40 + i % 3);
  Bytes mask(8 * 64);
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = (i / 8) % 16 < 4 ? 0x0F : 0x00;
  struct Case {
    int mode;
    Bytes input;
  };
  const Case cases[] = {{8, stripes8}, {24, stripes24}, {1, mask}, {8, Bytes(1000, 9)}};
  for (const Case& c : cases) {
    auto container = codec::runEncode(c.input.data(), c.input.size(), c.mode);
    ASSERT_TRUE(container) << c.mode;
    // Striped, masked or uniform data must shrink.
    EXPECT_LT(container->size(), c.input.size());
    auto decoded = codec::runDecode(container->data(), container->size());
    ASSERT_TRUE(decoded) << c.mode;
    EXPECT_EQ(*decoded, c.input) << c.mode;
  }
}

TEST(RunCodecTest, FailsWhereTheRunsDoNotPay) {
  const Bytes noise = randomBytes(3000, 10);
  const Bytes pixels = Bytes(3000, 1);
  struct Case {
    const char* name;
    Bytes input;
    int mode;
  };
  // Noise that would not shrink, modes 4 and 32, empty input, and 3001 bytes, which are not whole
  // 3-byte pixels, give no container.
  const Case cases[] = {
      {"noise as bytes", noise, 8},
      {"noise as pixels", noise, 24},
      {"noise as bits", noise, 1},
      {"unknown mode", pixels, 4},
      {"32 bits", pixels, 32},
      {"empty", {}, 8},
      {"part of a pixel", Bytes(3001, 1), 24},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(codec::runEncode(c.input.data(), c.input.size(), c.mode)) << c.name;
  }
}

TEST(RunCodecTest, RefusesMalformedContainers) {
  // Both totals of 16 are 10 header bytes plus 6 coded bytes, decoding to 301 bytes and to 80
  // bytes of bits.
  const Bytes bytes = join(runHeader(8, 301, 16), {5, 255, 5, 43, 7, 0});
  const Bytes bits = join(runHeader(1, 80, 16), {0x3F, 0xF5, 0x03, 0xFF, 0x50, 0x00});
  auto changed = [](Bytes b, std::size_t at, BYTE value) {
    b[at] = value;
    return b;
  };
  auto sizes = [](Bytes b, std::uint32_t size, std::uint32_t total) {
    codec::storeU32(b.data() + 2, size);
    codec::storeU32(b.data() + 6, total);
    return b;
  };
  struct Case {
    const char* name;
    Bytes container;
  };
  // Each case changes one part of a good container. The parts are magic, mode, length, total,
  // declared size against the 301 or 80 decoded, a cut group or pixel, the first bit of the bit
  // stream, or an unfinished or ill-formed run length.
  const Case cases[] = {
      {"no magic", changed(bytes, 0, 0x41)},
      {"mode 16", changed(bytes, 1, 16)},
      {"too short", Bytes(bytes.begin(), bytes.begin() + 9)},
      {"total past the bytes", sizes(bytes, 301, 17)},
      {"total inside the header", sizes(bytes, 301, 9)},
      {"size past the limit", sizes(bytes, std::uint32_t(size_limits::kMaxDecodedBytes + 1), 16)},
      {"more bytes than declared", sizes(bytes, 300, 16)},
      {"fewer bytes than declared", sizes(bytes, 302, 16)},
      {"cut in a group", sizes(Bytes(bytes.begin(), bytes.end() - 1), 301, 15)},
      {"pixel cut off", sizes(changed(bytes, 1, 24), 301, 16)},
      {"bits not starting with 0", changed(bits, 10, 0xBF)},
      {"bit runs past the size", sizes(bits, 79, 16)},
      {"bit runs short of the size", sizes(bits, 81, 16)},
      {"endless ones", join(runHeader(1, 80, 20), join({0x3F}, Bytes(9, 0xFF)))},
      {"length with a leading zero", join(runHeader(1, 1, 12), {0x3C, 0x80})},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(codec::runDecode(c.container.data(), c.container.size())) << c.name;
  }
  // The unchanged containers decode, so each refusal comes from its one change.
  EXPECT_TRUE(codec::runDecode(bytes.data(), bytes.size()));
  EXPECT_TRUE(codec::runDecode(bits.data(), bits.size()));
}

TEST(RunCodecTest, SurvivesDamagedContainers) {
  Bytes mask(8 * 64);
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = (i / 8) % 16 < 4 ? 0x0F : 0x00;
  Bytes stripes(3 * 64 * 64);
  for (std::size_t i = 0; i < stripes.size(); ++i) stripes[i] = BYTE((i / 3) / 150 * 40);
  const Bytes goods[] = {*codec::runEncode(mask.data(), mask.size(), 1),
                         *codec::runEncode(stripes.data(), stripes.size(), 24)};
  std::mt19937 random(11);
  for (const Bytes& good : goods) {
    const std::uint32_t declared = codec::loadU32(good.data() + 2);
    for (int round = 0; round < 2000; ++round) {
      Bytes damaged = good;
      // Two random coded bytes change per round while the total stays right, so the decoder meets
      // the damage itself.
      for (int k = 0; k < 2; ++k) damaged[10 + random() % (damaged.size() - 10)] = BYTE(random());
      auto decoded = codec::runDecode(damaged.data(), damaged.size());
      if (decoded) {
        // A container that is still accepted must yield exactly the declared size.
        EXPECT_EQ(decoded->size(), declared);
      }
    }
  }
}

}  // namespace
