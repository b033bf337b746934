#pragma once
// The engine object: owns one project's score, cast and settings, the random
// tables some transitions read, and every drawing operation of the engine.
// Its operations live in several files, one per concern.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/codec/project_settings.h"
#include "platform/dc.h"
#include "platform/file.h"

class framedata;
class memberdata;
struct itemdata;

class CTavEngine {
public:
  CTavEngine();
  ~CTavEngine();
  CTavEngine(const CTavEngine&) = delete;
  CTavEngine& operator=(const CTavEngine&) = delete;

  void initialize();

  // A top-down picture (32-bit pixels are 0x00RRGGBB); null on failure. The
  // caller owns it.
  static HBITMAP CreateScreenBuf(CDC* dc, int width, int height, int bitsPerPixel);
  void Draw(CDC* dc, CRect area, std::int64_t frame);

  // Item drawing.
  void BackDraw(CDC* dc, int slot, CRect area, int zoom, int mode);
  void ItemDraw(CDC* dc, int slot, CRect rect);
  void ItemDraw2(CDC* dc, itemdata cell, CRect rect, int s, int n);
  void ItemDraw3(CDC* dc, itemdata a, itemdata b, CRect rect, int s, int n);

  // Effect dispatch over two 32-bit pictures; A is written, B read.
  void DrawEffect(BITMAP a, BITMAP b, int code, int s, int n);
  void DrawDirect(BITMAP a, BITMAP b, CRect area, int code, int s, int n);
  static int EffectSampleNum();

  // Effect routines: picture A (written), picture B (read), area, step s of
  // n, colour key (null: none).
  void BlendBits(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key);
  void RGBBlendBits(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key);
  void BlindBits(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key);
  void DissolveBits(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key);
#define TAV_TRANSITION(N) void Tran_##N(BITMAP a, BITMAP b, CRect* area, int s, int n, const DWORD* key);
  TAV_TRANSITION(1) TAV_TRANSITION(2) TAV_TRANSITION(3) TAV_TRANSITION(4) TAV_TRANSITION(5)
  TAV_TRANSITION(6) TAV_TRANSITION(7) TAV_TRANSITION(8) TAV_TRANSITION(9) TAV_TRANSITION(10)
  TAV_TRANSITION(11) TAV_TRANSITION(12) TAV_TRANSITION(13) TAV_TRANSITION(14) TAV_TRANSITION(15)
  TAV_TRANSITION(16) TAV_TRANSITION(17) TAV_TRANSITION(18) TAV_TRANSITION(19) TAV_TRANSITION(20)
  TAV_TRANSITION(21) TAV_TRANSITION(22) TAV_TRANSITION(23) TAV_TRANSITION(24) TAV_TRANSITION(25)
  TAV_TRANSITION(26) TAV_TRANSITION(27) TAV_TRANSITION(28) TAV_TRANSITION(29) TAV_TRANSITION(30)
  TAV_TRANSITION(31) TAV_TRANSITION(32) TAV_TRANSITION(33) TAV_TRANSITION(34) TAV_TRANSITION(35)
  TAV_TRANSITION(36) TAV_TRANSITION(37) TAV_TRANSITION(38) TAV_TRANSITION(39)
#undef TAV_TRANSITION

  // Perspective and mosaic.
  static void matrix(const float a[16], const float b[16], float d[16]);
  static void param_pers(float a1, float a2, float a3, float a4, float a5, float a6, float a7,
                         float a8, float a9, float a10, int i1, int i2, int i3, float out[9]);
  // r may be p: each block is read before it is written. Pixels of r equal to
  // *key are left as they are.
  static void mozaik(const DWORD* p, const DWORD* q, DWORD* r, int width, int height, int s, int n,
                     int skipP, int skipQ, int skipR = 0, const DWORD* key = nullptr);

  // Persistence and codecs.
  int Read(CFile* file);
  static long CompressSize(const BYTE* source, long length);
  static void Compress(const BYTE* source, long length, BYTE* destination, long destinationLength);
  static long DecompressSize(const BYTE* source, long length);
  static void Decompress(const BYTE* source, long length, BYTE* destination,
                         long destinationLength);
  // Packed DIB blocks; empty on failure. path is UTF-8.
  static std::vector<BYTE> GetJPG(const char* path);
  static std::vector<BYTE> GetPNG(const char* path);

  // The engine's nine parts.
  std::unique_ptr<std::int16_t[]> tileOrder;  // 864 tile numbers
  std::unique_ptr<std::int32_t[]> spotRate;   // 10 each
  std::unique_ptr<std::int32_t[]> spotLeft;
  std::unique_ptr<std::int32_t[]> spotRight;
  std::unique_ptr<std::int32_t[]> spotTop;
  std::unique_ptr<std::int32_t[]> spotBottom;
  std::unique_ptr<ProjectSettings> settings;
  std::unique_ptr<framedata> score;
  std::unique_ptr<memberdata> cast;

private:
  // Frees the random tables, spot rates first, tile order last.
  void freeTables();
};
