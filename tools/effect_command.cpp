// tavrin-tool effect A.bmp B.bmp --code C --step S --steps N --out OUT.bmp
// Runs one effect routine on two pictures of one size and writes the
// rewritten first picture.

#include <fstream>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/picture_output.h"

namespace tool {

namespace {

// Upper bound for --steps; with the range checks below, code, step and steps all fit the int
// arguments of DrawEffect.
constexpr long long kMaxSteps = 1000000;

struct DeletePicture {
  // Each Picture frees its GDI bitmap through DeleteObject when it goes out of scope, on every
  // return path of runEffect.
  void operator()(Bitmap* picture) const { DeleteObject(picture); }
};
using Picture = std::unique_ptr<Bitmap, DeletePicture>;

// The whole file, refused when it is larger than any picture could need.
bool readFile(const std::string& path, std::vector<BYTE>& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // The limit is the largest picture plus 4096 bytes for headers; empty and oversized files are
  // refused before any memory is allocated for them.
  const std::streamoff limit = std::streamoff(Bitmap::kMaxBytes) + 4096;
  if (size <= 0 || size > limit) return false;
  bytes.resize(std::size_t(size));
  in.seekg(0);
  return bool(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

// A BMP file as a 32-bit picture of the engine's kind; null when unreadable.
Picture loadPicture(const std::string& path) {
  std::vector<BYTE> bytes;
  if (!readFile(path, bytes)) return nullptr;
  const memberdata::b_data decoded = memberdata::BMPRead(bytes.data(), bytes.size(), 0);
  if (!decoded.source) return nullptr;
  Picture picture(
      CTavEngine::CreateScreenBuf(nullptr, decoded.source->width(), decoded.source->height(), 32));
  if (picture) {
    CDC source;
    CDC target;
    source.CreateCompatibleDC(nullptr);
    target.CreateCompatibleDC(nullptr);
    source.SelectObject(decoded.source);
    target.SelectObject(picture.get());
    target.BitBlt(0, 0, picture->width(), picture->height(), &source, 0, 0, SRCCOPY);
    // Both bitmaps are taken out of their device contexts before decoded.source is deleted below
    // and before the picture is handed on, because a selected GDI bitmap cannot be deleted.
    target.SelectObject(static_cast<HBITMAP>(nullptr));
    source.SelectObject(static_cast<HBITMAP>(nullptr));
  }
  // The decoded bitmap and any palette are freed on both paths, including when CreateScreenBuf
  // returned null.
  DeleteObject(decoded.source);
  if (decoded.palette) DeleteObject(decoded.palette);
  return picture;
}

BITMAP bitmapOf(const Picture& picture) {
  BITMAP bm;
  // GetObject fills the BITMAP description (size, depth, bits) that DrawEffect takes in place of
  // the Picture.
  GetObject(picture.get(), &bm);
  return bm;
}

int runEffect(const std::vector<std::string>& words, std::ostream&, std::ostream& err) {
  auto fail = [&](const std::string& message) {
    err << "tavrin-tool effect: " << message << "\n";
    return kExitBadArguments;
  };
  std::string error;
  const auto args = Arguments::parse(words, {"code", "step", "steps", "out"}, {}, error);
  if (!args) return fail(error);
  if (args->positional().size() != 2) return fail("expected two pictures A.bmp B.bmp");
  // The valid codes run from 0 to one less than EffectSampleNum(), so the range follows the
  // engine's own effect count.
  const auto code = args->integer("code", 0, CTavEngine::EffectSampleNum() - 1, error);
  if (!code) return fail(error);
  const auto steps = args->integer("steps", 1, kMaxSteps, error);
  if (!steps) return fail(error);
  // steps is read first because it bounds step: "--steps 10" accepts "--step 0" to "--step 10".
  const auto step = args->integer("step", 0, *steps, error);
  if (!step) return fail(error);
  const auto out = args->value("out");
  if (!out) return fail("--out is missing");
  // The output name is checked before any picture is read, so a bad name fails without loading
  // files.
  if (!isPictureFileName(*out)) return fail("--out must end in .bmp or .png");

  const std::string& pathA = args->positional()[0];
  const std::string& pathB = args->positional()[1];
  Picture a = loadPicture(pathA);
  if (!a) return fail(pathA + ": not a readable BMP picture");
  Picture b = loadPicture(pathB);
  if (!b) return fail(pathB + ": not a readable BMP picture");
  if (a->width() != b->width() || a->height() != b->height()) {
    return fail("the two pictures differ in size");
  }

  CTavEngine engine;
  // DrawEffect writes its result into picture a, and a is what gets saved next; b is only read.
  engine.DrawEffect(bitmapOf(a), bitmapOf(b), int(*code), int(*step), int(*steps));
  if (!writePictureFile(*out, *a, error)) return fail(error);
  return kExitOk;
}

const CommandRegistration kEffect{
    {"effect", "effect A.bmp B.bmp --code C --step S --steps N --out OUT.bmp", runEffect}};

}  // namespace

}  // namespace tool
