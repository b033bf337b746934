#pragma once
// JPEG and PNG files written by the tests themselves.

#include <string>
#include <vector>

#include "platform/wintypes.h"

namespace image_fixture {

// A path in the test's temporary folder.
std::string tempPath(const std::string& name);

struct JpegFixture {
  int width = 1;
  int height = 1;
  int components = 3;  // 1 gray, 3 RGB, 4 CMYK (stored with an Adobe marker)
  bool progressive = false;
  bool exif = false;             // adds an APP1 "Exif" block
  bool fullChroma = false;       // no chroma subsampling, so colours survive exactly enough
  std::vector<BYTE> exifBlock;   // an APP1 block written as given
  std::vector<BYTE> iccProfile;  // written as APP2 ICC markers
  std::vector<BYTE> samples;     // top-down, width * components per row
};
bool writeJpeg(const std::string& path, const JpegFixture& fixture);

struct PngFixture {
  int width = 1;
  int height = 1;
  int colorType = 2;  // PNG colour type
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<RGBQUAD> palette;         // colour type 3
  std::vector<BYTE> transparency;       // tRNS bytes as given to the library, if any
  bool grayTransparency = false;        // tRNS for gray or RGB: the first sample value
  std::vector<BYTE> iccProfile;         // an iCCP chunk when given
  std::vector<std::vector<BYTE>> rows;  // packed as the PNG stores them
};
bool writePng(const std::string& path, const PngFixture& fixture);

std::vector<BYTE> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<BYTE>& bytes);

// Pixel (x, y) of a 24-bit packed DIB block, y counted from the top, as
// 0x00BBGGRR; and the block's header.
DWORD dibPixel24(const std::vector<BYTE>& dib, int x, int y);
BITMAPINFOHEADER dibHeader(const std::vector<BYTE>& dib);

}  // namespace image_fixture
