// Thirteen photographs of 2 to 18 megapixels (some progressive) imported
// into a 1024 x 768 project as the program and the tool do it: decoded on
// both cores (JPEG scaled down by the library where it helps), reduced to
// the stage, stored in the cast; then the project is written. The counter
// "project_MB" is the size of the saved project.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_pictures.h"
#include "engine/codec/container.h"
#include "engine/codec/import/picture_members.h"
#include "platform/file.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/stream_prompts.h"
#include "studio/shell/tavrinex_doc.h"

namespace {

struct PhotoSize {
  int width;
  int height;
  bool progressive;
};

// 2 to 18 megapixels, landscape and portrait, as cameras and phones make them.
constexpr PhotoSize kPhotos[] = {
    {1600, 1200, false}, {1280, 1024, true},  {2048, 1536, false}, {2592, 1944, true},
    {3264, 2448, false}, {2448, 3264, false}, {4000, 3000, true},  {3840, 2160, false},
    {4032, 3024, false}, {5640, 3172, true},  {4608, 3456, false}, {3024, 4032, true},
    {5184, 3456, false},
};

std::string writePhoto(const std::string& folder, int index, const PhotoSize& size) {
  const std::string path = folder + "/photo" + std::to_string(index) + ".jpg";
  if (!std::filesystem::exists(path)) {
    bench::writePhotoJpeg(path, size.width, size.height, unsigned(index + 1), size.progressive);
  }
  return path;
}

const std::vector<std::string>& photos() {
  static const std::vector<std::string> paths = [] {
    const std::string folder =
        (std::filesystem::temp_directory_path() / "tavrin_bench_photos").string();
    std::filesystem::create_directories(folder);
    std::vector<std::string> written;
    int index = 0;
    for (const PhotoSize& size : kPhotos) written.push_back(writePhoto(folder, index++, size));
    return written;
  }();
  return paths;
}

void BM_ImportThirteenPhotosIntoAStage(benchmark::State& state) {
  const std::vector<std::string>& paths = photos();
  std::size_t projectBytes = 0;
  for (auto _ : state) {
    studio::MemoryClipboard clipboard;
    studio::StreamPrompts prompts;
    CTavrinexDoc doc(clipboard, prompts);
    doc.OnNewDocument();
    doc.settings()->width = 1024;
    doc.settings()->height = 768;
    int stored = 0;
    picture_import::importPictureFilesInOrder(
        paths, doc.pictureImportOptions(false),
        [&](std::size_t, picture_import::ImportResult picture) {
          if (!picture) return;
          doc.SelectedMember = stored;
          stored += int(doc.StoreImportedPicture(*picture).members.size());
        });
    CMemFile file;
    codec::writeProject(*doc.engine(), *doc.settings(), file);
    projectBytes = std::size_t(file.GetLength());
    if (stored != int(paths.size())) state.SkipWithError("a photo was not imported");
  }
  state.counters["project_MB"] = double(projectBytes) / (1 << 20);
}
BENCHMARK(BM_ImportThirteenPhotosIntoAStage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same photos one by one without fitting, as import did before.
void BM_DecodeOnePhotoFullSize(benchmark::State& state) {
  const std::string& path = photos()[9];  // 5640 x 3172
  picture_import::ImportOptions keep;
  keep.keepSize = true;
  for (auto _ : state) benchmark::DoNotOptimize(picture_import::importPictureFile(path, keep));
}
BENCHMARK(BM_DecodeOnePhotoFullSize)->Unit(benchmark::kMillisecond);

}  // namespace
