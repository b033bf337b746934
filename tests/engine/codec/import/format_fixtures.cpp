/*
 * Builds small test files in GIF, WebP, TIFF, HEIF/AVIF and sound formats with each format's own
 * library, along with a hand-built EXIF orientation block and a generator of block-coloured
 * pictures. Pictures arrive as top-down BGRA Rgba values, and each writer reorders the channels
 * into the order its library wants. GIF and WebP are assembled in memory. TIFF, HEIF and sound go
 * through a temporary file that readBack loads afterwards. The GIF, TIFF, HEIF and sound writers
 * return an empty vector when their library cannot open or find an encoder for the output.
 */
#include "format_fixtures.h"

#include <gif_lib.h>
#include <libheif/heif.h>
#include <sndfile.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/codec/image_fixture_writer.h"

namespace format_fixture {

namespace {

// Loads the whole file as raw bytes. A file that cannot be opened gives an empty vector.
std::vector<BYTE> readBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// Output callback for giflib. UserData is the vector handed to EGifOpen, and returning the full
// length reports that every byte was taken.
int writeToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

}  // namespace

// Pixel (x, y) takes the colour of block (x / block, y / block), so colours must hold width *
// height entries. For example, with width 3 and block 8, pixel (17, 9) falls in block (2, 1) and
// reads colours[1 * 3 + 2] = colours[5].
Rgba blocks(int width, int height, int block, const std::vector<DWORD>& colours) {
  Rgba picture{width * block, height * block, {}};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const DWORD rgb = colours[std::size_t((y / block) * width + x / block)];
      // 0x00RRGGBB is split from its low byte up, giving blue, green, red, then an opaque alpha.
      picture.bgra.push_back(BYTE(rgb));
      picture.bgra.push_back(BYTE(rgb >> 8));
      picture.bgra.push_back(BYTE(rgb >> 16));
      picture.bgra.push_back(255);
    }
  }
  return picture;
}

std::vector<BYTE> gif(int width, int height, const std::vector<DWORD>& palette,
                      const std::vector<GifFrame>& frames) {
  std::vector<BYTE> out;
  int error = 0;
  GifFileType* file = EGifOpen(&out, writeToVector, &error);
  if (!file) return out;
  // Selects GIF89a, which the graphics control extensions written per frame require.
  EGifSetGifVersion(file, true);
  std::vector<GifColorType> colours;
  for (DWORD rgb : palette) {
    colours.push_back({GifByteType(rgb >> 16), GifByteType(rgb >> 8), GifByteType(rgb)});
  }
  // The colour map size must be a power of two of at least 2. Four colours stay 4 and five become
  // 8, and resize fills the extra entries with zeros.
  int size = 2;
  while (size < int(colours.size())) size *= 2;
  colours.resize(std::size_t(size));
  ColorMapObject* map = GifMakeMapObject(size, colours.data());
  EGifPutScreenDesc(file, width, height, 8, 0, map);
  for (const GifFrame& frame : frames) {
    // Each frame gets its own control block just before its image descriptor. This carries its
    // delay and, when transparent is not negative, its transparent index.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = frame.delayCs;
    control.TransparentColor = frame.transparent < 0 ? NO_TRANSPARENT_COLOR : frame.transparent;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
    // Every frame covers the whole screen at (0, 0) with no local map, so frame.indexes must hold
    // width * height entries, row by row.
    EGifPutImageDesc(file, 0, 0, width, height, false, nullptr);
    for (int y = 0; y < height; ++y) {
      EGifPutLine(file, const_cast<GifPixelType*>(frame.indexes.data()) + y * width, width);
    }
  }
  // Closing writes the trailer through writeToVector. The map built above is freed only after
  // that.
  EGifCloseFile(file, &error);
  GifFreeMapObject(map);
  return out;
}

std::vector<BYTE> webp(const std::vector<Rgba>& frames, const std::vector<int>& delaysMs,
                       const std::vector<BYTE>& exif) {
  // The animation encoder is used even for one frame, and the canvas takes the first frame's size.
  WebPAnimEncoderOptions options;
  WebPAnimEncoderOptionsInit(&options);
  const Rgba& first = frames.front();
  WebPAnimEncoder* encoder = WebPAnimEncoderNew(first.width, first.height, &options);
  WebPConfig config;
  WebPConfigInit(&config);
  // Lossless, so decoded colours match the source bytes exactly.
  config.lossless = 1;
  int timestamp = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.use_argb = 1;
    picture.width = frames[i].width;
    picture.height = frames[i].height;
    // Source rows are width * 4 bytes apart.
    WebPPictureImportBGRA(&picture, frames[i].bgra.data(), frames[i].width * 4);
    WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
    WebPPictureFree(&picture);
    // A frame's timestamp is the sum of the earlier delays, and a missing delay counts as 100 ms.
    // For example, three frames with delays {50} start at 0, 50 and 150, and the animation ends at
    // 250.
    timestamp += i < delaysMs.size() ? delaysMs[i] : 100;
  }
  // The null frame at the final timestamp ends the animation and fixes the last frame's duration.
  WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
  WebPData data;
  WebPDataInit(&data);
  WebPAnimEncoderAssemble(encoder, &data);
  WebPAnimEncoderDelete(encoder);
  if (!exif.empty()) {
    // With copy_data set to 1 the mux keeps its own copy, so data can be cleared and then refilled
    // by the reassembly below.
    WebPMux* mux = WebPMuxCreate(&data, 1);
    const WebPData chunk{exif.data(), exif.size()};
    WebPMuxSetChunk(mux, "EXIF", &chunk, 1);
    WebPDataClear(&data);
    WebPMuxAssemble(mux, &data);
    WebPMuxDelete(mux);
  }
  // Copies the file out before the library's buffer is released.
  std::vector<BYTE> out(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  return out;
}

std::vector<BYTE> tiff(const Rgba& picture, int orientation, bool alpha,
                       const std::vector<BYTE>& icc) {
  // libtiff writes to a path, so the file goes to a fixed temporary name that each call
  // overwrites.
  const std::string path = image_fixture::tempPath("fixture.tif");
  TIFF* file = TIFFOpen(path.c_str(), "w");
  if (!file) return {};
  const int channels = alpha ? 4 : 3;
  TIFFSetField(file, TIFFTAG_IMAGEWIDTH, picture.width);
  TIFFSetField(file, TIFFTAG_IMAGELENGTH, picture.height);
  TIFFSetField(file, TIFFTAG_SAMPLESPERPIXEL, channels);
  TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(file, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(file, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(file, TIFFTAG_COMPRESSION, COMPRESSION_DEFLATE);
  // Only the tag carries the orientation; the pixels are written as given.
  TIFFSetField(file, TIFFTAG_ORIENTATION, orientation);
  if (alpha) {
    // The fourth sample is declared as unassociated alpha through a count and a pointer to the
    // one-entry array.
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(file, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  if (!icc.empty()) TIFFSetField(file, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.data());
  std::vector<BYTE> row(std::size_t(picture.width) * std::size_t(channels));
  for (int y = 0; y < picture.height; ++y) {
    const BYTE* in = picture.bgra.data() + std::size_t(y) * std::size_t(picture.width) * 4;
    for (int x = 0; x < picture.width; ++x) {
      BYTE* out = row.data() + std::size_t(x) * std::size_t(channels);
      // Reorders BGRA into RGB, or RGBA when alpha is set.
      out[0] = in[4 * x + 2];
      out[1] = in[4 * x + 1];
      out[2] = in[4 * x + 0];
      if (alpha) out[3] = in[4 * x + 3];
    }
    // Scanlines go out in order, starting at row 0, one per call.
    TIFFWriteScanline(file, row.data(), uint32_t(y), 0);
  }
  // Closing flushes the file before it is read back.
  TIFFClose(file);
  return readBack(path);
}

std::vector<BYTE> heif(const Rgba& picture, bool avif, int orientation) {
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  std::vector<BYTE> out;
  if (heif_context_get_encoder_for_format(
          context, avif ? heif_compression_AV1 : heif_compression_HEVC, &encoder)
          .code != heif_error_Ok) {
    heif_context_free(context);
    return out;
  }
  // Lossy encoding at quality 95, so callers compare colours with a tolerance.
  heif_encoder_set_lossy_quality(encoder, 95);
  heif_image* image = nullptr;
  heif_image_create(picture.width, picture.height, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                    &image);
  heif_image_add_plane(image, heif_channel_interleaved, picture.width, picture.height, 8);
  int stride = 0;
  // Rows are addressed through the returned stride, which may exceed width * 3.
  uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const BYTE* in = picture.bgra.data() + (std::size_t(y) * picture.width + x) * 4;
      uint8_t* pixel = plane + y * stride + x * 3;
      pixel[0] = in[2];
      pixel[1] = in[1];
      pixel[2] = in[0];
    }
  }
  heif_encoding_options* options = heif_encoding_options_alloc();
  // The orientation is recorded in the container as a transform, and the pixels stay unturned.
  options->image_orientation = heif_orientation(orientation);
  heif_context_encode_image(context, image, encoder, options, nullptr);
  heif_encoding_options_free(options);
  heif_encoder_release(encoder);
  heif_image_release(image);
  const std::string path = image_fixture::tempPath(avif ? "fixture.avif" : "fixture.heic");
  // The bytes are read back only after a successful write; otherwise out stays empty.
  if (heif_context_write_to_file(context, path.c_str()).code == heif_error_Ok) {
    out = readBack(path);
  }
  heif_context_free(context);
  return out;
}

// Little-endian output is 38 bytes, or 44 with the prefix. Offsets inside count from the
// byte-order mark, so the prefix shifts nothing.
std::vector<BYTE> exifOrientationBlock(int orientation, bool bigEndian, bool prefixed) {
  std::vector<BYTE> block;
  if (prefixed) block = {'E', 'x', 'i', 'f', 0, 0};
  auto u16 = [&](unsigned v) {
    if (bigEndian) {
      block.push_back(BYTE(v >> 8));
      block.push_back(BYTE(v));
    } else {
      block.push_back(BYTE(v));
      block.push_back(BYTE(v >> 8));
    }
  };
  // Puts the two 16-bit halves in the chosen byte order.
  auto u32 = [&](unsigned v) {
    if (bigEndian) {
      u16(v >> 16);
      u16(v & 0xFFFF);
    } else {
      u16(v & 0xFFFF);
      u16(v >> 16);
    }
  };
  block.push_back(bigEndian ? 'M' : 'I');
  block.push_back(bigEndian ? 'M' : 'I');
  u16(42);
  // The first IFD begins at offset 8, straight after this eight-byte header.
  u32(8);
  u16(2);  // two entries: a resolution unit first, then the orientation
  // Each 12-byte entry is tag, type 3 (SHORT), count 1 and a four-byte value field. The SHORT
  // fills its first two bytes, and u16(0) pads the rest.
  u16(0x0128);
  u16(3);
  u32(1);
  u16(2);
  u16(0);
  u16(0x0112);
  u16(3);
  u32(1);
  u16(unsigned(orientation));
  u16(0);
  // A next-IFD offset of 0 ends the chain.
  u32(0);
  return block;
}

std::vector<BYTE> sound(int format, int channels, int rate, int frames) {
  // libsndfile takes the container from info.format, so the file name needs no extension.
  const std::string path = image_fixture::tempPath("fixture.sound");
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // sf_open refuses a format, channel and rate combination that the library does not support.
  if (!file) return {};
  std::vector<short> samples(std::size_t(frames) * std::size_t(channels));
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      // Channel c carries 440 * (c + 1) Hz at amplitude 8000. Channel 0 is 440 Hz and channel 1 is
      // 880 Hz, stored interleaved frame by frame.
      samples[std::size_t(f * channels + c)] =
          short(8000 * std::sin(2 * M_PI * 440.0 * (c + 1) * f / rate));
    }
  }
  // Writes whole frames of channels samples each, and libsndfile converts the shorts to the chosen
  // subtype.
  sf_writef_short(file, samples.data(), frames);
  sf_close(file);
  return readBack(path);
}

}  // namespace format_fixture
