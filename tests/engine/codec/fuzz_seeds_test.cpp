// Writes the seed corpus of the fuzz harnesses from a rich project, so the
// short fuzz runs of the test script start from valid files of every kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/codec/container.h"
#include "engine/codec/pair_codec.h"
#include "engine/codec/run_codec.h"
#include "project_fixture.h"

namespace {

namespace fs = std::filesystem;

using fixture::written;

// Puts the selector byte in front of the payload, so the seed starts with its selector followed by
// the payload.
std::vector<BYTE> tagged(BYTE selector, std::vector<BYTE> payload) {
  payload.insert(payload.begin(), selector);
  return payload;
}

// Writes each seed to fuzz-seeds/<harness>/seed-<i> beside the binary folder, creating folders as
// needed. A seed file of the same index is overwritten, and a failed write stops the test.
void writeSeeds(const std::string& harness, const std::vector<std::vector<BYTE>>& seeds) {
  const fs::path folder = fs::path(TAVRIN_BIN_DIR) / ".." / "fuzz-seeds" / harness;
  fs::create_directories(folder);
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(folder / ("seed-" + std::to_string(i)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(seeds[i].data()), std::streamsize(seeds[i].size()));
    ASSERT_TRUE(out.good()) << harness;
  }
}

TEST(FuzzSeeds, WriteCorpus) {
  CTavEngine empty;
  CTavEngine engine;
  fixture::fillRichProject(engine);
  CTavEngine config;
  const std::vector<BYTE> picture = fixture::bmpImage(12, 9, 8);
  config.cast->SetMember(0, picture.data(), picture.size(), 0);

  auto project = [](CTavEngine& e) {
    return written([&](CFile* f) { codec::writeProject(e, *e.settings, *f); });
  };
  // One seed comes from the rich fixture and one from an empty engine.
  writeSeeds("fuzz_project_reader", {project(engine), project(empty)});

  std::vector<BYTE> block = written([&](CFile* f) {
    codec::writeScreenSaver(engine, *engine.settings, *config.cast, {0x7F}, *f);
  });
  // The one-byte runtime is dropped so that the seed starts at the block's magic.
  block.erase(block.begin());
  writeSeeds("fuzz_saver_reader", {block});

  framedata& score = *engine.score;
  memberdata& cast = *engine.cast;
  // Selectors 0 to 2 carry the frame, group and label payloads of the fixture's score.
  writeSeeds("fuzz_score_payloads",
             {tagged(0, written([&](CFile* f) { score.FrameWrite(f); })),
              tagged(1, written([&](CFile* f) { score.GroupWrite(f); })),
              tagged(2, written([&](CFile* f) { score.LabelWrite(f); }))});
  // Selector 4 carries a raw BMP file image, and 5 a packed image written with the last argument
  // 1.
  writeSeeds("fuzz_cast_payloads",
             {tagged(0, written([&](CFile* f) { cast.MemberStatusWrite(f); })),
              tagged(1, written([&](CFile* f) { cast.TxtWrite(f, -1); })),
              tagged(2, written([&](CFile* f) { cast.TextStatusWrite(f, -1); })),
              tagged(3, written([&](CFile* f) { cast.WaveWrite(f); })),
              tagged(4, fixture::bmpImage(9, 5, 4)),
              tagged(5, written([&](CFile* f) {
                       memberdata::BMPWrite(f, cast.GetMember(2), cast.GetMempal(2), 1);
                     }))});
  writeSeeds("fuzz_input_member", {written([&](CFile* f) { cast.OutputMember(3, f); }),
                                   written([&](CFile* f) { cast.OutputMember(10, f); })});
  writeSeeds("fuzz_paste_frame", {written([&](CFile* f) { score.CopyFrame(f, 1, 0, 30); })});
  const std::vector<BYTE> sample = fixture::bmpImage(16, 16, 8);
  std::vector<std::vector<BYTE>> containers = {codec::pairCompress(sample.data(), sample.size())};
  // runEncode may return nothing; in that case only the pair-compressed seed is written.
  if (auto runs = codec::runEncode(sample.data(), sample.size(), 8)) containers.push_back(*runs);
  writeSeeds("fuzz_pair_decoder", containers);
}

}  // namespace
