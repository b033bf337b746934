/*
 * Writes JPEG and PNG files through libjpeg and libpng from fixture structs, moves raw file bytes
 * in and out, and reads header fields and 24-bit pixels back out of the packed DIB blocks the
 * decoders return. tempPath hands out a name per test in the test temporary folder and records it
 * in one static list, whose destructor deletes every recorded file at program exit. A typical
 * caller gets a path from tempPath, writes a file to it, passes it to a decoder and checks the
 * result with dibHeader and dibPixel24.
 */
#include "engine/codec/image_fixture_writer.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <png.h>

// After our headers: the library defines TRUE and FALSE as macros.
#include <jpeglib.h>

namespace image_fixture {

namespace {

// Fixture files are removed when the test program ends, so runs leave
// nothing behind in the temporary folder.
struct MadeFiles {
  std::vector<std::string> paths;
  ~MadeFiles() {
    for (const std::string& path : paths) std::remove(path.c_str());
  }
};

}  // namespace

std::string tempPath(const std::string& name) {
  static MadeFiles made;
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test current_test_info is null and no prefix is added; inside
  // ImageJpeg.RowsArePaddedToFourBytes, "padding.jpg" becomes
  // ImageJpeg_RowsArePaddedToFourBytes_padding.jpg after TempDir, and the same name asked again in
  // one test gives the same path.
  std::string prefix = test ? std::string(test->test_suite_name()) + "_" + test->name() + "_" : "";
  made.paths.push_back(testing::TempDir() + prefix + name);
  return made.paths.back();
}

bool writeJpeg(const std::string& path, const JpegFixture& fixture) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = JDIMENSION(fixture.width);
  info.image_height = JDIMENSION(fixture.height);
  info.input_components = fixture.components;
  // Any count other than 1 or 3 is taken as CMYK; the colour space must be set before
  // jpeg_set_defaults, which derives the output colour space and sampling from it.
  info.in_color_space = fixture.components == 1   ? JCS_GRAYSCALE
                        : fixture.components == 3 ? JCS_RGB
                                                  : JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  if (fixture.progressive) jpeg_simple_progression(&info);
  // Sampling factors of 1 on every component turn off the chroma subsampling chosen by
  // jpeg_set_defaults; they must be set before jpeg_start_compress.
  if (fixture.fullChroma) {
    for (int c = 0; c < info.num_components; ++c) {
      info.comp_info[c].h_samp_factor = 1;
      info.comp_info[c].v_samp_factor = 1;
    }
  }
  // Markers can be written only after jpeg_start_compress and before the first scanline, so all
  // three marker blocks go here.
  jpeg_start_compress(&info, TRUE);
  if (!fixture.exifBlock.empty()) {
    jpeg_write_marker(&info, JPEG_APP0 + 1, fixture.exifBlock.data(),
                      unsigned(fixture.exifBlock.size()));
  }
  if (!fixture.iccProfile.empty()) {
    jpeg_write_icc_profile(&info, fixture.iccProfile.data(), unsigned(fixture.iccProfile.size()));
  }
  if (fixture.exif) {
    // sizeof also counts the null the literal adds at its end, so sizeof - 1 writes exactly the
    // listed bytes, embedded zeros included.
    static const char kExif[] = "Exif\0\0MM\0*\0\0\0\x08\0\0";
    jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(kExif),
                      sizeof(kExif) - 1);
  }
  // samples must hold height rows of width * components bytes, top row first: width 5 with 3
  // components is 15 bytes a row, and row 2 starts at byte 30.
  const std::size_t rowBytes = std::size_t(fixture.width) * std::size_t(fixture.components);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(fixture.samples.data() + rowBytes * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
  return true;
}

bool writePng(const std::string& path, const PngFixture& fixture) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng's default error handling jumps back here on any write error, such as a colour type and
  // bit depth pair PNG does not allow; the file is closed and false returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(fixture.width), png_uint_32(fixture.height), fixture.bitDepth,
               fixture.colorType, fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (const RGBQUAD& q : fixture.palette) palette.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
  png_color_16 value{};
  // Explicit transparency bytes win; otherwise grayTransparency writes one all-zero value, marking
  // gray sample 0 or RGB 0,0,0 as transparent.
  if (!fixture.transparency.empty()) {
    png_set_tRNS(png, info, fixture.transparency.data(), int(fixture.transparency.size()), nullptr);
  } else if (fixture.grayTransparency) {
    png_set_tRNS(png, info, nullptr, 0, &value);
  }
  if (!fixture.iccProfile.empty()) {
    png_set_iCCP(png, info, "profile", PNG_COMPRESSION_TYPE_BASE, fixture.iccProfile.data(),
                 png_uint_32(fixture.iccProfile.size()));
  }
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (const auto& row : fixture.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return true;
}

std::vector<BYTE> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

BITMAPINFOHEADER dibHeader(const std::vector<BYTE>& dib) {
  BITMAPINFOHEADER header{};
  if (dib.size() >= sizeof(header)) std::memcpy(&header, dib.data(), sizeof(header));
  return header;
}

DWORD dibPixel24(const std::vector<BYTE>& dib, int x, int y) {
  const BITMAPINFOHEADER h = dibHeader(dib);
  // Rows are padded to four bytes: width 5 gives 15 bytes, rounded up to 16.
  const std::size_t rowBytes = (std::size_t(h.biWidth) * 3 + 3) / 4 * 4;
  const BYTE* p = dib.data() + 40 + rowBytes * std::size_t(h.biHeight - 1 - y) + std::size_t(x) * 3;
  // Bytes are stored blue, green, red; p[2] is red and goes to the low byte, matching the RGB
  // macro's 0x00BBGGRR order.
  return DWORD(p[2]) | (DWORD(p[1]) << 8) | (DWORD(p[0]) << 16);
}

}  // namespace image_fixture
