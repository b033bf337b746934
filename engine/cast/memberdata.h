#pragma once
// The cast: 100 member slots (bitmap or text members) and 50 sound slots.
// Slot arguments are indexes from 0; member numbers in cells are slot + 1.

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/cast/text_record.h"
#include "engine/cast/wave.h"
#include "platform/dc.h"
#include "platform/file.h"
#include "platform/pixel_bytes.h"

class memberdata {
public:
  static constexpr int kSlots = 100;
  static constexpr int kSounds = 50;

  // One slot's record (also what BMPRead returns).
  struct b_data {
    HBITMAP source = nullptr;           // as imported
    HBITMAP display = nullptr;          // rotated and made transparent; may be source
    HBITMAP mask = nullptr;             // 1-bit, white where transparent; null when opaque
    HPALETTE palette = nullptr;         // for 8 bits per pixel or fewer
    int rotation = 0;                   // degrees
    COLORREF transparent = 0xFFFFFFFF;  // 0xFFFFFFFF: none
    int labelJump = -1;                 // index into the named labels; -1 none
    TextRecord* text = nullptr;         // non-null exactly for a text member
  };
  // The zlib stream a save wrote for a member's source and palette, or the
  // one it was loaded from; written again as it is while both stay the same.
  struct SavedStream {
    HBITMAP source = nullptr;
    HPALETTE palette = nullptr;
    platform::PixelBytes bytes;
  };
  struct b_data2 : b_data {
    std::shared_ptr<const SavedStream> saved;  // null once the picture changes
  };

  memberdata();
  ~memberdata();
  memberdata(const memberdata&) = delete;
  memberdata& operator=(const memberdata&) = delete;

  // Slots and bitmaps.
  // size is the byte count of data; headers that do not fit are refused.
  int SetMember(int slot, const void* data, std::size_t size, int packed);
  // SetMember with a picture already decoded (as BMPRead returns it); the
  // slot takes ownership, and an invalid slot deletes it.
  int AdoptMember(int slot, b_data picture);
  int DelMember(int slot);
  void DeleteMember();
  HBITMAP GetMember(int slot) const;
  HBITMAP GetMemMask(int slot) const;
  HPALETTE GetMempal(int slot) const;
  int SetMemberInfo(int slot, int rotation, COLORREF transparent);
  int GetMemberInfo(int slot, int* rotation, COLORREF* transparent) const;
  CSize GetMemberSize(int slot) const;
  int GetMemberBitsPixel(int slot) const;
  int GetMemberType(int slot) const;
  int GetLabeldata(int slot) const;
  void SetLabeldata(int slot, int index);
  int MoveMember(int start, int from);
  long UsedMemory() const;
  int GetCheckPoint(int slot, int x, int y) const;
  static DWORD GetDibPixel(const BYTE* bits, int x, int y, int bpp, int stride);
  static void SetDibPixel(BYTE* bits, int x, int y, int bpp, int stride, DWORD value);
  static HRGN MakeBitmapRgn(CDC* dc, int width, int height);

  // Bitmap preparation.
  int MakeBitmap(int slot);
  int MakeBitmap2(int slot, HBITMAP color, HBITMAP mask);

  // BMP file images (packed = 0) and packed DIBs (packed != 0).
  static b_data BMPRead(const void* data, std::size_t size, int packed);
  static long BMPWrite(CFile* file, HBITMAP bitmap, HPALETTE palette, int packed);

  // Text members.
  int NewText(int slot);
  int DeleteText(int slot);
  int SetTextValue(int slot, const char* text);
  int SetTextFont(int slot, const LOGFONTA* font);
  int GetTextFont(int slot, LOGFONTA* font) const;
  int SetTextColor(int slot, COLORREF color);
  COLORREF GetTextColor(int slot) const;
  int SetTextColor2(int slot, COLORREF c1, COLORREF c2, COLORREF c3, COLORREF c4);
  int GetTextColor2(int slot, COLORREF* c1, COLORREF* c2, COLORREF* c3, COLORREF* c4) const;
  int SetTextInfo(int slot, int gradient, int shadow, int outline);
  int GetTextInfo(int slot, int* gradient, int* shadow, int* outline) const;
  int SetTextPos(int slot, int alignment);
  int GetTextPos(int slot) const;
  const char* GetText(int slot) const;
  CPoint GetTxtSize(int slot) const;
  HBITMAP MakeTextBitmap(int slot, const POINT* size, int align);
  void MakeTextBitmap2(int slot);

  // Chunk encodings of the cast, with the other encoders in engine/codec.
  // Readers are given the byte count of what they read.
  long MemberWriteZlib(CFile* file, std::atomic<int>* progress);
  long MemberWrite(CFile* file);
  long MemberStatusWrite(CFile* file);
  void MemberStatusRead(std::size_t length, const unsigned char* data);
  long TxtWrite(CFile* file, int slot);
  void TxtRead(std::size_t length, const unsigned char* data, int slot);
  long TextStatusWrite(CFile* file, int slot);
  void TextStatusRead(std::size_t length, const unsigned char* data, int slot);
  long WaveWrite(CFile* file);
  void WaveRead(const unsigned char* data, std::size_t length);
  long OutputMember(int slot, CFile* file);
  void InputMember(int slot, const unsigned char* data, std::size_t length);
  long MemberCompressWrite1(CFile* file);
  long WaveCompressWrite(CFile* file);
  long MemberStatusCompressWrite(CFile* file);

  // The stream of the slot's picture kept by the last load or save; null when
  // there is none or the picture changed since.
  const platform::PixelBytes* savedStream(int slot) const;
  void keepSavedStream(int slot, platform::PixelBytes bytes);
  void dropSavedStream(int slot);
  // A slot kept apart from the cast, for undoing changes of one member.
  // CopySlot makes a deep copy (false when memory runs out, with nothing
  // kept); ExchangeSlot swaps a slot with a kept record; FreeRecord frees a
  // kept record; RecordBytes is the memory it holds; SameRecord compares
  // pictures, settings and text.
  bool CopySlot(int slot, b_data2* copy) const;
  void ExchangeSlot(int slot, b_data2& kept);
  static void FreeRecord(b_data2& record);
  static std::size_t RecordBytes(const b_data2& record);
  bool SameRecord(int slot, const b_data2& record) const;

  // Direct access for the chunk encodings and the renderer.
  b_data2& slotRecord(int slot) { return m_slots[slot]; }
  const b_data2& slotRecord(int slot) const { return m_slots[slot]; }
  static bool validSlot(int slot) { return slot >= 0 && slot < kSlots; }

  // Rotation tables: sin and cos of i * 0.01, times 1000, i = 0..628.
  static const std::array<int, 629>& sineTable();
  static const std::array<int, 629>& cosineTable();

  // Sound slots 0 to 49.
  CWave wave[kSounds];

private:
  std::array<b_data2, kSlots> m_slots;
};
