// tavrin-tool effect, run as a program on pictures the tests write.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "platform/file.h"

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the tool did not exit normally. err holds everything the tool wrote to
// standard error.
struct ToolRun {
  int exitCode = -1;
  std::string err;
};

// Wraps a word in single quotes for the shell. An inner quote becomes '\'' (close, escaped quote,
// reopen), so it's turns into 'it'\''s'.
std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

class EffectCommand : public testing::Test {
protected:
  void SetUp() override {
    // The process id and test name keep concurrent runs and separate tests out of each other's
    // folders.
    m_dir =
        fs::temp_directory_path() / ("tavrin-effect-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string path(const std::string& name) const { return (m_dir / name).string(); }

  // A 24-bit BMP file whose pixels (0x00RRGGBB) come from a function.
  std::string writeBmp(const std::string& name, int width, int height,
                       const std::function<DWORD(int, int)>& pixel) {
    // In a 24-bit row each pixel is three bytes, blue first, so 0x00C00810 is stored as 0x10,
    // 0x08, 0xC0.
    HBITMAP picture = Bitmap::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
      BYTE* row = picture->row(y);
      for (int x = 0; x < width; ++x) {
        const DWORD v = pixel(x, y);
        row[3 * x] = BYTE(v);
        row[3 * x + 1] = BYTE(v >> 8);
        row[3 * x + 2] = BYTE(v >> 16);
      }
    }
    CFile file;
    // EXPECT is used rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void.
    EXPECT_TRUE(file.Open(path(name), CFile::modeCreate | CFile::modeWrite));
    EXPECT_GT(memberdata::BMPWrite(&file, picture, nullptr, 0), 0);
    file.Close();
    DeleteObject(picture);
    return path(name);
  }

  // The pixels of a BMP file as 0x00RRGGBB, row by row from the top.
  std::vector<DWORD> readBmp(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // If decoding fails, the empty vector is returned and width and height keep the caller's
    // values.
    const memberdata::b_data decoded = memberdata::BMPRead(bytes.data(), bytes.size(), 0);
    std::vector<DWORD> pixels;
    if (!decoded.source) return pixels;
    width = decoded.source->width();
    height = decoded.source->height();
    EXPECT_EQ(decoded.source->bitsPerPixel(), 24);
    for (int y = 0; y < height; ++y) {
      const BYTE* row = decoded.source->row(y);
      for (int x = 0; x < width; ++x) {
        pixels.push_back(DWORD(row[3 * x]) | DWORD(row[3 * x + 1]) << 8 |
                         DWORD(row[3 * x + 2]) << 16);
      }
    }
    DeleteObject(decoded.source);
    return pixels;
  }

  ToolRun run(const std::vector<std::string>& words) {
    // TAVRIN_BIN_DIR is defined by the build and names the folder holding the tool.
    std::string command = quoted(std::string(TAVRIN_BIN_DIR) + "/tavrin-tool");
    command += " effect";
    for (const std::string& word : words) {
      command += ' ';
      command += quoted(word);
    }
    const std::string errFile = path("stderr.txt");
    // Standard output is dropped. Standard error goes to a file in the test folder, which each run
    // rewrites and which is read back below.
    command += " >/dev/null 2>";
    command += quoted(errFile);
    ToolRun result;
    const int status = std::system(command.c_str());
    // A tool killed by a signal has no exit status, so that case is reported as -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    result.err = text.str();
    return result;
  }

  fs::path m_dir;
};

// Red is fixed at 0xC0, green is x*8 and blue is y*16. On 13x7 both green and blue stay at most
// 96, so no channel carries into the next.
DWORD gradientA(int x, int y) { return DWORD(0x00C00000 | (x * 8) << 8 | y * 16); }
// Adds x+y to each of the three channels. With x+y at most 18, no channel passes 0xFF.
DWORD gradientB(int x, int y) { return DWORD(0x00102030 + DWORD(x + y) * 0x010101); }

}  // namespace

// For each code, the tool's output must match DrawEffect run in this process on the same two
// gradients.
TEST_F(EffectCommand, AppliesTheEffectToTheFirstPicture) {
  const std::string a = writeBmp("画像A.bmp", 13, 7, gradientA);
  const std::string b = writeBmp("b.bmp", 13, 7, gradientB);
  struct Case {
    int code, step, steps;
  };
  // A blend, the blinds, the left wipe, and a code without a routine.
  for (const Case& c : {Case{0, 1, 4}, Case{1, 1, 2}, Case{3, 5, 13}, Case{42, 1, 2}}) {
    SCOPED_TRACE(c.code);
    const std::string out = path("結果.bmp");
    const ToolRun result =
        run({a, b, "--code", std::to_string(c.code), "--step", std::to_string(c.step), "--steps",
             std::to_string(c.steps), "--out", out});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");

    // The same effect on the same pictures in this process.
    HBITMAP expectA = CTavEngine::CreateScreenBuf(nullptr, 13, 7, 32);
    HBITMAP expectB = CTavEngine::CreateScreenBuf(nullptr, 13, 7, 32);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 13; ++x) {
        reinterpret_cast<DWORD*>(expectA->row(y))[x] = gradientA(x, y);
        reinterpret_cast<DWORD*>(expectB->row(y))[x] = gradientB(x, y);
      }
    }
    BITMAP bmA, bmB;
    GetObject(expectA, &bmA);
    GetObject(expectB, &bmB);
    CTavEngine engine;
    // The result is read back from expectA below, so DrawEffect writes into its first picture.
    engine.DrawEffect(bmA, bmB, c.code, c.step, c.steps);

    int width = 0, height = 0;
    const std::vector<DWORD> pixels = readBmp(out, width, height);
    ASSERT_EQ(width, 13);
    ASSERT_EQ(height, 7);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 13; ++x) {
        // The file holds only three bytes per pixel, so the top byte of the buffer is masked off.
        EXPECT_EQ(pixels[std::size_t(y * 13 + x)],
                  reinterpret_cast<DWORD*>(expectA->row(y))[x] & 0x00FFFFFF)
            << x << "," << y;
      }
    }
    // Code 42 has no routine, so the first picture comes out unchanged. Every other code must
    // alter it somewhere.
    if (c.code == 42) {
      EXPECT_EQ(pixels[0], gradientA(0, 0));
    } else {
      EXPECT_NE(pixels, readBmp(a, width, height));
    }
    DeleteObject(expectA);
    DeleteObject(expectB);
  }
}

TEST_F(EffectCommand, WipeAtStepZeroGivesTheSecondPicture) {
  const std::string a = writeBmp("a.bmp", 9, 4, gradientA);
  const std::string b = writeBmp("b.bmp", 9, 4, gradientB);
  const ToolRun result =
      run({a, b, "--code", "3", "--step", "0", "--steps", "10", "--out", path("out.bmp")});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  int wa = 0, ha = 0, wb = 0, hb = 0;
  // At step 0 the wipe's output equals the second picture pixel for pixel.
  EXPECT_EQ(readBmp(path("out.bmp"), wa, ha), readBmp(b, wb, hb));
}

// Each case breaks one rule: one or three pictures, sizes differing by one column, a missing file,
// bytes that start like a BMP but are not one, a folder, the codes 44, -1 and x, a step above the
// steps, zero steps, a missing --steps or --out, an output that is not .bmp, and an unknown
// option.
TEST_F(EffectCommand, BadInputGivesOneLineAndExitCodeTwo) {
  const std::string a = writeBmp("a.bmp", 9, 4, gradientA);
  const std::string b = writeBmp("b.bmp", 9, 4, gradientB);
  const std::string small = writeBmp("small.bmp", 8, 4, gradientB);
  {
    std::ofstream junk(path("junk.bmp"), std::ios::binary);
    junk << "BM this is not a picture";
  }
  const std::string out = path("out.bmp");
  const std::vector<std::string> good = {"--code",  "0", "--step", "1",
                                         "--steps", "2", "--out",  out};
  auto with = [&](std::vector<std::string> words) {
    words.insert(words.end(), good.begin(), good.end());
    return words;
  };
  const std::vector<std::vector<std::string>> cases = {
      with({a}),
      with({a, b, b}),
      with({a, small}),
      with({a, path("missing.bmp")}),
      with({path("junk.bmp"), b}),
      with({a, m_dir.string()}),
      {a, b, "--code", "44", "--step", "1", "--steps", "2", "--out", out},
      {a, b, "--code", "-1", "--step", "1", "--steps", "2", "--out", out},
      {a, b, "--code", "x", "--step", "1", "--steps", "2", "--out", out},
      {a, b, "--code", "0", "--step", "3", "--steps", "2", "--out", out},
      {a, b, "--code", "0", "--step", "0", "--steps", "0", "--out", out},
      {a, b, "--code", "0", "--step", "1", "--out", out},
      {a, b, "--code", "0", "--step", "1", "--steps", "2"},
      {a, b, "--code", "0", "--step", "1", "--steps", "2", "--out", path("out.txt")},
      with({a, b, "--speed", "3"}),
  };
  for (const auto& words : cases) {
    std::string line;
    for (const std::string& word : words) line += word + " ";
    SCOPED_TRACE(line);
    const ToolRun result = run(words);
    EXPECT_EQ(result.exitCode, 2);
    ASSERT_FALSE(result.err.empty());
    // The only newline is the last character, so the message is exactly one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    // All cases share one output path, so no case may leave a file there.
    EXPECT_FALSE(fs::exists(out));
  }
}
