/*
 * Checks the project and screen-saver container codec end to end. writeProject and
 * writeScreenSaver produce an eight-byte magic, then a 32-bit total, then a run of chunks. Each
 * chunk is framed by a four-byte tag and a 32-bit payload length, and readContainer reads the
 * bytes back into a fresh CTavEngine. The helpers turn an engine into bytes (saved), walk chunk
 * headers (chunksOf), load bytes as a chosen container kind (load) and collect the ReadStatus a
 * damaged load fills in (statusOf, damageOf). Most tests write a rich fixture project, alter or
 * cut its bytes, then compare what loads, what re-saves and which chunks the status reports as
 * cut, missing or refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/codec/byte_io.h"
#include "engine/codec/container.h"
#include "engine/codec/zlib_stream.h"
#include "project_fixture.h"

namespace {

// Header of one chunk as chunksOf finds it: the four tag bytes as text and the payload length
// stored after them.
struct Chunk {
  std::string tag;
  std::uint32_t length;
};

// A failed write is flagged without stopping the test, and the bytes written so far are still
// returned, so byte comparisons in the caller fail as well.
std::vector<BYTE> saved(CTavEngine& engine, const codec::ContainerHooks& hooks = {}) {
  CMemFile file;
  EXPECT_TRUE(codec::writeProject(engine, *engine.settings, file, hooks));
  return file.bytes();
}

// Steps over eight header bytes plus the stated length each time and stops once fewer than eight
// bytes remain. A chunk whose header fits but whose payload is cut is therefore still listed with
// its stated length. Callers pass 12 to skip the magic and the total.
std::vector<Chunk> chunksOf(const std::vector<BYTE>& bytes, std::size_t from) {
  std::vector<Chunk> chunks;
  for (std::size_t at = from; at + 8 <= bytes.size();) {
    const std::uint32_t length = codec::loadU32(bytes.data() + at + 4);
    chunks.push_back({std::string(reinterpret_cast<const char*>(bytes.data() + at), 4), length});
    at += 8 + length;
  }
  return chunks;
}

// The status pointer may stay null when only the outcome matters; the engine passed in receives
// whatever is read.
codec::ReadOutcome load(CTavEngine& engine, const std::vector<BYTE>& bytes,
                        codec::ContainerKind kind = codec::ContainerKind::Project,
                        codec::ReadStatus* status = nullptr) {
  CMemFile file(bytes);
  codec::ReadOptions options;
  options.kind = kind;
  options.status = status;
  return codec::readContainer(engine, file, options);
}

// Loads into a throwaway engine; the outcome must still be Loaded, so damaged input is expected to
// load in part rather than be rejected.
codec::ReadStatus statusOf(const std::vector<BYTE>& bytes,
                           codec::ContainerKind kind = codec::ContainerKind::Project) {
  CTavEngine loaded;
  codec::ReadStatus status;
  EXPECT_EQ(load(loaded, bytes, kind, &status), codec::ReadOutcome::Loaded);
  return status;
}

using Damage = std::vector<std::pair<std::string, codec::ChunkProblem>>;

// Flattens the damage list into tag and problem pairs, so that whole lists compare with EXPECT_EQ
// and print readably on failure.
Damage damageOf(const codec::ReadStatus& status) {
  Damage damage;
  for (const codec::ChunkDamage& each : status.damage) damage.emplace_back(each.tag, each.problem);
  return damage;
}

// Cuts a container (magic at offset 0) at every chunk boundary, inside every
// chunk header and in the middle of every payload, and checks that the status
// names the chunk cut and every chunk after it as missing.
void expectCutsReported(const std::vector<BYTE>& block, codec::ContainerKind kind) {
  // Offset 12 is the first chunk header, after the eight-byte magic and the four-byte total.
  const std::vector<Chunk> chunks = chunksOf(block, 12);
  ASSERT_FALSE(chunks.empty());
  EXPECT_TRUE(statusOf(block, kind).complete());
  std::size_t start = 12;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    // Three cuts per chunk: at its first header byte, five bytes in (the tag plus one length
    // byte), and halfway into the payload. For a chunk of length 24 starting at 12, the cuts fall
    // at 12, 17 and 32.
    const struct {
      std::size_t at;
      bool payloadCut;
    } cuts[] = {{start, false}, {start + 5, false}, {start + 8 + chunks[i].length / 2, true}};
    for (const auto& cut : cuts) {
      // With fewer than two payload bytes, half the length is zero, so the cut would land right
      // after the header instead of inside the payload; that cut is not tried.
      if (cut.payloadCut && chunks[i].length < 2) continue;
      Damage expected;
      if (cut.payloadCut) expected.emplace_back(chunks[i].tag, codec::ChunkProblem::Cut);
      // A header cut makes this chunk and every later one Missing. A payload cut makes this chunk
      // Cut and only the later ones Missing.
      for (std::size_t j = cut.payloadCut ? i + 1 : i; j < chunks.size(); ++j) {
        expected.emplace_back(chunks[j].tag, codec::ChunkProblem::Missing);
      }
      const codec::ReadStatus status =
          statusOf(std::vector<BYTE>(block.begin(), block.begin() + cut.at), kind);
      EXPECT_TRUE(status.endsEarly) << cut.at;
      EXPECT_FALSE(status.complete()) << cut.at;
      EXPECT_EQ(damageOf(status), expected) << chunks[i].tag << " cut at " << cut.at;
    }
    // Advances by header plus payload, the same step chunksOf takes.
    start += 8 + chunks[i].length;
  }
}

TEST(Container, EmptyProjectHasAllNineChunks) {
  CTavEngine engine;
  const std::vector<BYTE> bytes = saved(engine);
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 8), "VODA_P20");
  // The total equals the size of the whole file, magic and total included.
  EXPECT_EQ(codec::loadU32(bytes.data() + 8), bytes.size());
  const std::vector<Chunk> chunks = chunksOf(bytes, 12);
  // Fixed order and payload lengths of an empty project; BMPZ and WAVM are the only chunks with
  // nothing in them.
  const std::vector<std::pair<std::string, std::uint32_t>> expected = {
      {"P_DT", 24}, {"SCHE", 306}, {"GRP_", 606}, {"BMPZ", 0}, {"WAVM", 0},
      {"TX_D", 400}, {"BM_S", 1200}, {"TX_S", 400}, {"LBL_", 68}};
  ASSERT_EQ(chunks.size(), expected.size());
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    EXPECT_EQ(chunks[i].tag, expected[i].first);
    EXPECT_EQ(chunks[i].length, expected[i].second) << chunks[i].tag;
  }
}

TEST(Container, RichProjectRoundTripsByteForByte) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  const std::vector<BYTE> first = saved(engine);
  // The fixture fills every chunk, so the round trip below exercises each chunk's decoder.
  for (const Chunk& chunk : chunksOf(first, 12)) EXPECT_GT(chunk.length, 0u) << chunk.tag;

  CTavEngine loaded;
  ASSERT_EQ(load(loaded, first), codec::ReadOutcome::Loaded);
  EXPECT_EQ(loaded.settings->width, 800);
  EXPECT_EQ(loaded.settings->length, 2000);
  // Re-saving the loaded engine must reproduce the first file byte for byte.
  EXPECT_EQ(saved(loaded), first);
  EXPECT_EQ(loaded.cast->GetMemberSize(3), engine.cast->GetMemberSize(3));
  EXPECT_NE(loaded.cast->GetMemMask(10), nullptr);
}

TEST(Container, StatusesComeInOrderAndProgressFollowsMembers) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  std::vector<int> statuses;
  std::atomic<int> progress{0};
  codec::ContainerHooks hooks;
  // The status hook records each value reported while writing; the expected list below holds nine
  // values in rising order, as many as the container has chunks.
  hooks.status = [&](int s) { statuses.push_back(s); };
  hooks.progress = &progress;
  saved(engine, hooks);
  EXPECT_EQ(statuses, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
  EXPECT_EQ(progress.load(), 5);
}

TEST(Container, AnyProjectVersionLoadsAndUnknownTagsAreSkipped) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  std::vector<BYTE> bytes = saved(engine);
  // Overwrites the last two characters of the magic; the reader must still accept the file as a
  // project.
  bytes[6] = 'x';
  bytes[7] = '9';
  // An unknown chunk and a "CONG" chunk after the header.
  const BYTE extra[] = {'Z', 'Z', 'Z', 'Z', 3, 0, 0, 0, 1, 2, 3,
                        'C', 'O', 'N', 'G', 2, 0, 0, 0, 9, 9};
  // Both chunks sit before the first known chunk, so the reader must step over ZZZZ by its length
  // and pass over CONG, which a project does not write, before the known chunks load.
  bytes.insert(bytes.begin() + 12, std::begin(extra), std::end(extra));
  // The total is rewritten to match the longer file.
  codec::storeU32(bytes.data() + 8, std::uint32_t(bytes.size()));
  CTavEngine loaded;
  ASSERT_EQ(load(loaded, bytes), codec::ReadOutcome::Loaded);
  EXPECT_EQ(loaded.settings->width, 800);
  EXPECT_EQ(loaded.score->Get(1, 30).member, 3);
}

TEST(Container, PlainAndCompressedBitmapsLoadTheSame) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  const std::vector<BYTE> compressed = saved(engine);
  // Swap "BMPZ" for "BMP_" with the same members.
  CMemFile plain;
  engine.cast->MemberWrite(&plain);
  std::vector<BYTE> bytes;
  // Copies every chunk unchanged except BMPZ, whose header and payload are replaced. The magic and
  // total are put in front afterwards, and the total is then patched for the new size.
  for (std::size_t at = 12; at < compressed.size();) {
    const std::uint32_t length = codec::loadU32(compressed.data() + at + 4);
    if (std::memcmp(compressed.data() + at, "BMPZ", 4) == 0) {
      const BYTE header[] = {'B', 'M', 'P', '_'};
      bytes.insert(bytes.end(), header, header + 4);
      BYTE size[4];
      codec::storeU32(size, std::uint32_t(plain.bytes().size()));
      bytes.insert(bytes.end(), size, size + 4);
      bytes.insert(bytes.end(), plain.bytes().begin(), plain.bytes().end());
    } else {
      bytes.insert(bytes.end(), compressed.begin() + at, compressed.begin() + at + 8 + length);
    }
    at += 8 + length;
  }
  bytes.insert(bytes.begin(), compressed.begin(), compressed.begin() + 12);
  codec::storeU32(bytes.data() + 8, std::uint32_t(bytes.size()));
  CTavEngine loaded;
  ASSERT_EQ(load(loaded, bytes), codec::ReadOutcome::Loaded);
  // Re-saving must give back the compressed original, so both chunk forms decode to the same cast.
  EXPECT_EQ(saved(loaded), compressed);
}

TEST(Container, ScreenSaverBlockCountsFromTheMagic) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  CTavEngine config;
  const std::vector<BYTE> picture = fixture::bmpImage(20, 10, 24);
  config.cast->SetMember(0, picture.data(), picture.size(), 0);
  // 1234 bytes of runtime come before the container, so every offset below adds 1234.
  const std::vector<BYTE> runtime(1234, 0x90);
  CMemFile file;
  ASSERT_TRUE(codec::writeScreenSaver(engine, *engine.settings, *config.cast, runtime, file));
  const std::vector<BYTE>& bytes = file.bytes();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 1234), 8), "VODA_S21");
  // The total counts from the block's magic, not from the start of the file.
  EXPECT_EQ(codec::loadU32(bytes.data() + 1234 + 8), bytes.size() - 1234);
  const std::vector<Chunk> chunks = chunksOf(bytes, 1234 + 12);
  // A screen-saver block has ten chunks, with CONG second and LBL_ last.
  ASSERT_EQ(chunks.size(), 10u);
  EXPECT_EQ(chunks[1].tag, "CONG");
  EXPECT_EQ(chunks[9].tag, "LBL_");

  // Only the block, without the runtime in front, is handed to readContainer as a screen saver.
  CMemFile block(std::vector<BYTE>(bytes.begin() + 1234, bytes.end()));
  CTavEngine loaded;
  codec::ReadOptions options;
  options.kind = codec::ContainerKind::ScreenSaver;
  std::vector<std::string> links;
  options.links = &links;
  ASSERT_EQ(codec::readContainer(loaded, block, options), codec::ReadOutcome::Loaded);
  EXPECT_EQ(loaded.score->LabelGet(30).frame, 30);
  // The project carried inside the block re-saves exactly like the original engine.
  EXPECT_EQ(saved(loaded), saved(engine));

  // The config picture is read again from the block's start by its own reader, into a separate
  // memberdata.
  block.SeekToBegin();
  memberdata configCast;
  EXPECT_TRUE(codec::readConfigPicture(configCast, block));
  EXPECT_EQ(configCast.GetMemberSize(0), CSize(20, 10));
  // A project is not a screen-saver block, and the other way round.
  EXPECT_EQ(load(loaded, saved(engine), codec::ContainerKind::ScreenSaver),
            codec::ReadOutcome::WrongMagic);
}

TEST(Container, WrongMagicLeavesAnEmptyEngine) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  CMemFile file(std::vector<BYTE>{'N', 'O', 'T', ' ', 'A', ' ', 'P', 'R', 0, 0, 0, 0});
  // A wrong magic makes Read return 0 and leaves the engine without the fixture's score and cast.
  EXPECT_EQ(engine.Read(&file), 0);
  EXPECT_EQ(engine.score->GetUsedFrame(0), 0u);
  EXPECT_EQ(engine.cast->GetMember(0), nullptr);
}

// Every truncation, and lengths that lie, load what is intact and never crash.
TEST(Container, DamagedFilesLoadSafely) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  const std::vector<BYTE> bytes = saved(engine);
  // About 300 evenly spaced truncations, stepping at least one byte for tiny files; only the
  // absence of a crash is checked.
  for (std::size_t cut = 0; cut < bytes.size(); cut += std::max<std::size_t>(1, bytes.size() / 300)) {
    CTavEngine loaded;
    load(loaded, std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
  }
  // Every chunk length replaced by a huge one in turn.
  for (const std::uint32_t lie : {0xFFFFFFFFu, 0x7FFFFFFFu, 1u}) {
    // The walk steps by the original length, so each damaged copy has exactly one real chunk
    // header carrying the false length.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
      const std::uint32_t length = codec::loadU32(bytes.data() + at + 4);
      std::vector<BYTE> damaged = bytes;
      codec::storeU32(damaged.data() + at + 4, lie);
      CTavEngine loaded;
      load(loaded, damaged);
      at += 8 + length;
    }
  }
  // A total length far beyond the end must not make the walk spin.
  std::vector<BYTE> endless = bytes;
  // The total points far beyond the end; the load must still finish and report Loaded.
  codec::storeU32(endless.data() + 8, 0x7FFFFFF0u);
  CTavEngine loaded;
  EXPECT_EQ(load(loaded, endless), codec::ReadOutcome::Loaded);
}

TEST(Container, CutProjectsAndScreenSaverBlocksSayWhatIsLost) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  expectCutsReported(saved(engine), codec::ContainerKind::Project);

  CTavEngine config;
  const std::vector<BYTE> picture = fixture::bmpImage(20, 10, 24);
  config.cast->SetMember(0, picture.data(), picture.size(), 0);
  CMemFile file;
  ASSERT_TRUE(codec::writeScreenSaver(engine, *engine.settings, *config.cast, {0x90}, file));
  // The one-byte runtime is dropped so that the block starts with its magic at offset 0, as
  // expectCutsReported requires.
  expectCutsReported(std::vector<BYTE>(file.bytes().begin() + 1, file.bytes().end()),
                     codec::ContainerKind::ScreenSaver);
}

TEST(Container, TooShortForItsTotalOrChunkLengthIsIncomplete) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  const std::vector<BYTE> bytes = saved(engine);
  // Only the magic: the total itself is missing.
  const codec::ReadStatus magicOnly = statusOf(std::vector<BYTE>(bytes.begin(), bytes.begin() + 8));
  // With the total missing, the block ends early and every chunk of the full file is reported as
  // damage.
  EXPECT_TRUE(magicOnly.endsEarly);
  EXPECT_EQ(magicOnly.damage.size(), chunksOf(bytes, 12).size());
  // A chunk claiming more than the file holds, while the total is right.
  std::vector<BYTE> lying = bytes;
  // Offset 16 is the first chunk's length field; the second chunk, SCHE, starts right after that
  // chunk's payload.
  const std::uint32_t settingsLength = codec::loadU32(bytes.data() + 16);
  const std::size_t scoreAt = 12 + 8 + settingsLength;
  codec::storeU32(lying.data() + scoreAt + 4, 0x7FFFFFFFu);
  const codec::ReadStatus status = statusOf(lying);
  EXPECT_FALSE(status.endsEarly);
  // Only SCHE is reported, as Cut, and the block does not count as ending early while the total
  // still matches the file.
  EXPECT_EQ(damageOf(status), (Damage{{"SCHE", codec::ChunkProblem::Cut}}));
}

TEST(Container, BadBitmapRecordsAreSkipped) {
  const std::vector<BYTE> good = fixture::bmpImage(8, 8, 24);
  const std::vector<BYTE> stream = codec::deflateAll(good.data(), good.size());
  std::vector<BYTE> payload;
  // Appends value in the given number of bytes, lowest byte first.
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) payload.push_back(BYTE(value >> (8 * i)));
  };
  // One bitmap record: a two-byte number, a four-byte data size, then the data.
  auto record = [&](std::uint16_t number, const std::vector<BYTE>& data) {
    put(number, 2);
    put(std::uint32_t(data.size()), 4);
    payload.insert(payload.end(), data.begin(), data.end());
  };
  // The records mix whole deflate streams, a stream cut to 10 bytes, 50 bytes of junk and an empty
  // record, under numbers inside and outside the first 100 slots.
  record(0, stream);
  record(200, stream);
  record(5, std::vector<BYTE>(stream.begin(), stream.begin() + 10));
  record(6, std::vector<BYTE>(50, 0xAB));
  record(7, stream);
  record(8, {});
  // More records than one batch of work.
  for (int i = 0; i < 300; ++i) record(std::uint16_t(i % 2 ? 9 : 300), stream);
  // A hand-built project with only a BMPZ chunk; resize zero-fills bytes 8 to 19 before the tag,
  // the payload length at 16 and the total at 8 are written.
  const std::string header = "VODA_P20";
  std::vector<BYTE> bytes(header.begin(), header.end());
  bytes.resize(20);
  std::memcpy(bytes.data() + 12, "BMPZ", 4);
  codec::storeU32(bytes.data() + 16, std::uint32_t(payload.size()));
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  codec::storeU32(bytes.data() + 8, std::uint32_t(bytes.size()));
  CTavEngine loaded;
  codec::ReadStatus status;
  ASSERT_EQ(load(loaded, bytes, codec::ContainerKind::Project, &status), codec::ReadOutcome::Loaded);
  for (int slot = 0; slot < 100; ++slot) {
    // Of the first 100 slots, only 6 and 8 end up holding a member.
    EXPECT_EQ(loaded.cast->GetMember(slot) != nullptr, slot == 6 || slot == 8) << slot;
  }
  EXPECT_FALSE(status.endsEarly);
  // All refused records together give a single Refused entry for BMPZ, and the block does not end
  // early.
  EXPECT_EQ(damageOf(status), (Damage{{"BMPZ", codec::ChunkProblem::Refused}}));
}

}  // namespace
