// FreeType reads WOFF2 web fonts through brotli, which would be a tenth of
// the screen saver. Installed fonts are TrueType and OpenType, so the
// runtime leaves brotli out: a WOFF2 file reads as a broken font and
// fontconfig passes over it.

#include <brotli/decode.h>

extern "C" BrotliDecoderResult BrotliDecoderDecompress(size_t, const uint8_t*, size_t*, uint8_t*) {
  return BROTLI_DECODER_RESULT_ERROR;
}
