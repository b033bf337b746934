/*
 * Checks memberdata's table of cast slots. It covers how SetMember imports BMP images, how
 * DelMember and MoveMember clear and relocate a slot's record, and what empty and out-of-range
 * slots report. It also covers how hit tests read a member's display and mask, and the static
 * pixel, sine-table and region helpers. Each test builds its own memberdata, so no state passes
 * between tests. Pictures are written top-down through SetDibPixel, turned into BMP images by
 * BMPWrite and fed back through SetMember, so these tests exercise that round trip too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/cast/member_test_pictures.h"
#include "engine/cast/memberdata.h"

using namespace member_test;

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;
// Top-down list for a 2×2 picture: (0,0) is 0x0000FF, (1,0) 0x00FF00, (0,1) 0xFF0000 and (1,1) 0.
const std::vector<DWORD> kFourPixels = {0x000000FF, 0x0000FF00, 0x00FF0000, 0};

TEST(MemberSlots, OutOfRangeSlotsAreRefused) {
  memberdata cast;
  // The picture only serves to make a valid image, so it is freed once the bytes are written; any
  // refusal below is then down to the slot number alone.
  HBITMAP picture = makePicture(2, 2, 24, kFourPixels);
  const std::vector<BYTE> image = bmpImage(picture, 0);
  DeleteObject(picture);
  // -1 lies below the table and 100 and 1000 beyond it; each call must give its failure value
  // instead of touching a record.
  for (int slot : {-1, 100, 1000}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(cast.SetMember(slot, image.data(), image.size(), 0), 0);
    EXPECT_EQ(cast.DelMember(slot), 0);
    EXPECT_EQ(cast.GetMember(slot), nullptr);
    EXPECT_EQ(cast.GetMemMask(slot), nullptr);
    EXPECT_EQ(cast.GetMempal(slot), nullptr);
    EXPECT_EQ(cast.SetMemberInfo(slot, 10, 0), 0);
    int rotation = 7;
    COLORREF transparent = 7;
    EXPECT_EQ(cast.GetMemberInfo(slot, &rotation, &transparent), 0);
    // rotation still holds 7, so a refused GetMemberInfo writes nothing to its outputs.
    EXPECT_EQ(rotation, 7);
    EXPECT_EQ(cast.GetCheckPoint(slot, 0, 0), 0);
    EXPECT_EQ(cast.GetMemberBitsPixel(slot), 0);
    EXPECT_EQ(cast.MakeBitmap(slot), 0);
  }
  // None of the refused calls may have filled a slot as a side effect.
  for (int slot = 0; slot < memberdata::kSlots; ++slot) EXPECT_EQ(cast.GetMember(slot), nullptr);
}

TEST(MemberSlots, EmptySlotsHaveTheEmptyValues) {
  memberdata cast;
  EXPECT_EQ(cast.GetMemberSize(4), CSize(0, 0));
  EXPECT_EQ(cast.GetMemberType(4), 0);
  EXPECT_EQ(cast.GetLabeldata(4), -1);
  int rotation = 5;
  COLORREF transparent = 0;
  // An empty slot inside the range still answers with 1 and reports the same rotation and
  // transparent values that DelMember leaves in a reset record.
  EXPECT_EQ(cast.GetMemberInfo(4, &rotation, &transparent), 1);
  EXPECT_EQ(rotation, 0);
  EXPECT_EQ(transparent, 0xFFFFFFFFu);
  EXPECT_EQ(cast.UsedMemory(), 0);
}

TEST(MemberSlots, SetMemberMakesAnOpaqueMemberThatSharesItsSource) {
  memberdata cast;
  ASSERT_EQ(importPicture(cast, 3, 2, 2, 24, kFourPixels), 1);
  const auto& record = cast.slotRecord(3);
  // With no rotation or transparency set, the display bitmap is the source itself, and a 24-bit
  // member gets neither mask nor palette.
  EXPECT_EQ(cast.GetMember(3), record.source);
  EXPECT_EQ(cast.GetMemMask(3), nullptr);
  EXPECT_EQ(cast.GetMempal(3), nullptr);
  EXPECT_EQ(cast.GetMemberSize(3), CSize(2, 2));
  EXPECT_EQ(cast.GetMemberBitsPixel(3), 24);
  // Pixels come back in the top-down order they were written: (1,0) is the second list entry and
  // (0,1) the third.
  EXPECT_EQ(pixelAt(cast.GetMember(3), 1, 0), 0x0000FF00u);
  EXPECT_EQ(pixelAt(cast.GetMember(3), 0, 1), 0x00FF0000u);
}

TEST(MemberSlots, IndexedMembersGetAPalette) {
  memberdata cast;
  // RGBQUAD stores blue, green, red, so {10, 20, 30} is blue 10 and red 30, which the palette
  // entry reads back as peRed 30 and peBlue 10.
  const std::vector<RGBQUAD> colors = {{0, 0, 0, 0}, {10, 20, 30, 0}, {255, 255, 255, 0}};
  ASSERT_EQ(importPicture(cast, 0, 3, 1, 8, {2, 1, 0}, colors), 1);
  HPALETTE palette = cast.GetMempal(0);
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->entries().size(), 3u);
  EXPECT_EQ(palette->entries()[1].peRed, 30);
  EXPECT_EQ(palette->entries()[1].peBlue, 10);
  // Indexed pixels keep their index: (0,0) was written as 2.
  EXPECT_EQ(pixelAt(cast.GetMember(0), 0, 0), 2u);
}

TEST(MemberSlots, ARejectedImageLeavesTheSlotEmpty) {
  memberdata cast;
  ASSERT_EQ(importPicture(cast, 1, 2, 2, 24, kFourPixels), 1);
  // A label is set first so the test can see that the failed import clears it along with the
  // earlier picture.
  cast.SetLabeldata(1, 4);
  const std::vector<BYTE> notAnImage(100, 0x41);
  EXPECT_EQ(cast.SetMember(1, notAnImage.data(), notAnImage.size(), 0), 0);
  EXPECT_EQ(cast.GetMember(1), nullptr);
  EXPECT_EQ(cast.slotRecord(1).source, nullptr);
  EXPECT_EQ(cast.GetLabeldata(1), -1);
}

TEST(MemberSlots, DelMemberFreesADifferentDisplayAndResetsTheRecord) {
  memberdata cast;
  ASSERT_EQ(importPicture(cast, 2, 2, 2, 24, kFourPixels), 1);
  // Rotating by 45 with a transparent colour makes a display bitmap separate from the source,
  // which DelMember must then free as well.
  ASSERT_EQ(cast.SetMemberInfo(2, 45, kWhite), 1);
  EXPECT_NE(cast.GetMember(2), cast.slotRecord(2).source);
  cast.SetLabeldata(2, 3);
  // Every field returns to the empty values: no bitmaps or text, rotation 0, the all-ones
  // transparent value and label -1.
  EXPECT_EQ(cast.DelMember(2), 1);
  const auto& record = cast.slotRecord(2);
  EXPECT_EQ(record.source, nullptr);
  EXPECT_EQ(record.display, nullptr);
  EXPECT_EQ(record.mask, nullptr);
  EXPECT_EQ(record.rotation, 0);
  EXPECT_EQ(record.transparent, 0xFFFFFFFFu);
  EXPECT_EQ(record.labelJump, -1);
  EXPECT_EQ(record.text, nullptr);
}

TEST(MemberSlots, MoveMemberTakesTheFirstFreeSlotAtOrAfterStart) {
  memberdata cast;
  // Slots 0 to 2 are filled and 3 and 4 left free, so a search from 0 stops at 3.
  for (int slot = 0; slot < 3; ++slot)
    ASSERT_EQ(importPicture(cast, slot, 2, 2, 24, kFourPixels), 1);
  ASSERT_EQ(importPicture(cast, 5, 1, 1, 24, {0x123456}), 1);
  cast.SetMemberInfo(5, 0, kWhite);
  cast.SetLabeldata(5, 2);
  const HBITMAP display = cast.GetMember(5);

  // MoveMember(start, from) carries slot 5's display, transparent colour and label to the first
  // free slot counting up from 0, and resets slot 5.
  EXPECT_EQ(cast.MoveMember(0, 5), 3);
  EXPECT_EQ(cast.GetMember(3), display);
  EXPECT_EQ(cast.GetLabeldata(3), 2);
  int rotation = 0;
  COLORREF transparent = 0;
  cast.GetMemberInfo(3, &rotation, &transparent);
  EXPECT_EQ(transparent, kWhite);
  EXPECT_EQ(cast.GetMember(5), nullptr);
  EXPECT_EQ(cast.slotRecord(5).source, nullptr);
  cast.GetMemberInfo(5, &rotation, &transparent);
  EXPECT_EQ(transparent, 0xFFFFFFFFu);
  EXPECT_EQ(cast.GetLabeldata(5), -1);

  // From start 4 the first free slot is 4 itself, and the move empties slot 3.
  EXPECT_EQ(cast.MoveMember(4, 3), 4);
  EXPECT_EQ(cast.GetMember(4), display);
  EXPECT_EQ(cast.GetMember(3), nullptr);
}

TEST(MemberSlots, UsedMemoryCountsDisplayRows) {
  memberdata cast;
  // UsedMemory sums the padded rows of each display: 48 bytes for slot 0 and 8 for slot 9 give 56.
  ASSERT_EQ(importPicture(cast, 0, 5, 3, 24, std::vector<DWORD>(15, 1)), 1);
  ASSERT_EQ(importPicture(cast, 9, 3, 2, 8, std::vector<DWORD>(6, 1)), 1);
  // 5 pixels of 3 bytes pad to 16; 3 bytes pad to 4.
  EXPECT_EQ(cast.UsedMemory(), 16 * 3 + 4 * 2);
}

TEST(MemberSlots, TextMembers) {
  memberdata cast;
  // SetTextValue on an empty slot makes a text member, reported as type 1.
  ASSERT_EQ(cast.SetTextValue(4, "abcde"), 1);
  EXPECT_EQ(cast.GetMemberType(4), 1);
  // Rotation and transparency do not apply to text.
  EXPECT_EQ(cast.SetMemberInfo(4, 90, kWhite), 1);
  int rotation = -1;
  COLORREF transparent = 0;
  cast.GetMemberInfo(4, &rotation, &transparent);
  EXPECT_EQ(rotation, 0);
  EXPECT_EQ(transparent, 0xFFFFFFFFu);

  // Used memory counts the rendered picture and the text.
  HBITMAP color = makePicture(3, 2, 32, std::vector<DWORD>(6, 0x102030));
  HBITMAP mask = makePicture(3, 2, 24, std::vector<DWORD>(6, 0));
  ASSERT_EQ(cast.MakeBitmap2(4, color, mask), 1);
  // The 3×2 32-bit colour picture has 12-byte rows, 24 bytes in all, and the 5 characters of
  // "abcde" bring the total to 29.
  EXPECT_EQ(cast.UsedMemory(), 3 * 4 * 2 + 5);
  DeleteObject(color);
  DeleteObject(mask);

  // An image replaces the text member and frees its record.
  ASSERT_EQ(importPicture(cast, 4, 2, 2, 24, kFourPixels), 1);
  // Importing into the slot makes it a picture member again, with no text record and, being
  // opaque, no mask.
  EXPECT_EQ(cast.GetMemberType(4), 0);
  EXPECT_EQ(cast.slotRecord(4).text, nullptr);
  EXPECT_EQ(cast.GetMemMask(4), nullptr);
}

TEST(MemberSlots, MoveMemberWithoutAFreeSlotChangesNothing) {
  memberdata cast;
  // With every slot filled, MoveMember has nowhere to go.
  for (int slot = 0; slot < memberdata::kSlots; ++slot) {
    ASSERT_EQ(importPicture(cast, slot, 1, 1, 24, {DWORD(slot)}), 1);
  }
  const HBITMAP last = cast.GetMember(99);
  // -1 means no free slot was found from the start onwards, and slot 99 keeps its member.
  EXPECT_EQ(cast.MoveMember(0, 99), -1);
  // The out-of-range source 100 also gets -1.
  EXPECT_EQ(cast.MoveMember(0, 100), -1);
  EXPECT_EQ(cast.GetMember(99), last);
  // Onto its own empty slot: nothing to lose.
  cast.DelMember(50);
  // Slot 50 is now the first free slot from 50, so it is returned and stays empty.
  EXPECT_EQ(cast.MoveMember(50, 50), 50);
  EXPECT_EQ(cast.GetMember(50), nullptr);
}

TEST(MemberSlots, CheckPointOfAnOpaqueMemberHitsEveryPointInside) {
  memberdata cast;
  ASSERT_EQ(importPicture(cast, 0, 2, 2, 24, kFourPixels), 1);
  for (int y = 0; y < 2; ++y) {
    // An opaque member has no mask, so every point inside its size counts as a hit.
    for (int x = 0; x < 2; ++x) EXPECT_EQ(cast.GetCheckPoint(0, x, y), 1) << x << "," << y;
  }
  EXPECT_EQ(cast.GetCheckPoint(0, 1, -1), 1);  // |y| is used
  // Points past the right or bottom edge miss, and a negative x is not folded the way y is.
  EXPECT_EQ(cast.GetCheckPoint(0, 2, 0), 0);
  EXPECT_EQ(cast.GetCheckPoint(0, 0, 2), 0);
  EXPECT_EQ(cast.GetCheckPoint(0, -1, 0), 0);
  EXPECT_EQ(cast.GetCheckPoint(1, 0, 0), 0);  // empty slot
}

TEST(MemberSlots, CheckPointOfAMaskedMemberMissesZeroPixels) {
  memberdata cast;
  // Blue, green, red, white; white is transparent.
  ASSERT_EQ(importPicture(cast, 0, 2, 2, 24, {0x00FF0000, 0x0000FF00, 0x000000FF, kWhite}), 1);
  // Making white transparent gives the member a mask: (0,0) blue and (0,1) red hit, and (1,1)
  // white misses.
  ASSERT_EQ(cast.SetMemberInfo(0, 0, kWhite), 1);
  EXPECT_EQ(cast.GetCheckPoint(0, 0, 0), 1);
  EXPECT_EQ(cast.GetCheckPoint(0, 0, 1), 1);
  EXPECT_EQ(cast.GetCheckPoint(0, 1, 1), 0);

  // An opaque black pixel of a masked member is 0 as well and misses.
  ASSERT_EQ(importPicture(cast, 1, 2, 1, 24, {0, kWhite}), 1);
  ASSERT_EQ(cast.SetMemberInfo(1, 0, kWhite), 1);
  EXPECT_EQ(cast.GetCheckPoint(1, 0, 0), 0);
}

TEST(MemberSlots, DibPixelsOfEveryDepth) {
  // Each case writes value at (x, 1) and expects read back; for 1-bit pixels read is the pixel's
  // bit within its byte, not 0 or 1.
  struct Case {
    int bpp;
    int x;
    DWORD value;
    DWORD read;  // what GetDibPixel gives back
  };
  // At 1 bit, x 3 is bit 0x80 >> 3 = 0x10, and any nonzero value sets it; at 4 bits, x 0 is the
  // high nibble and x 1 the low one.
  const Case cases[] = {
      {1, 0, 1, 0x80},
      {1, 3, 7, 0x10},
      {1, 7, 1, 0x01},
      {4, 0, 0xA, 0xA},
      {4, 1, 0x5, 0x5},
      {8, 2, 0xC3, 0xC3},
      {24, 1, 0x102030, 0x102030},
      {32, 1, 0xABCDEF, 0xABCDEF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " bits, x " << c.x);
    // Two rows of 16 bytes; checking row 0 and the next pixel shows that only the addressed bits
    // change.
    BYTE bits[2 * 16] = {};
    const int stride = 16;
    memberdata::SetDibPixel(bits, c.x, 1, c.bpp, stride, c.value);
    EXPECT_EQ(memberdata::GetDibPixel(bits, c.x, 1, c.bpp, stride), c.read);
    EXPECT_EQ(memberdata::GetDibPixel(bits, c.x, 0, c.bpp, stride), 0u);
    EXPECT_EQ(memberdata::GetDibPixel(bits, c.x + 1, 1, c.bpp, stride), 0u);
  }
}

TEST(MemberSlots, DibPixelByteOrderAndEdgeRules) {
  BYTE rgb[4] = {0x10, 0x20, 0x30, 0x99};
  // A 24-bit pixel's first byte becomes bits 16 to 23 of the value and its third byte bits 0 to 7;
  // the fourth byte is not part of the pixel.
  const DWORD value = memberdata::GetDibPixel(rgb, 0, 0, 24, 4);
  EXPECT_EQ((value >> 16) & 0xFF, 0x10u);
  EXPECT_EQ((value >> 8) & 0xFF, 0x20u);
  EXPECT_EQ(value & 0xFF, 0x30u);

  BYTE mono[1] = {0xFF};
  memberdata::SetDibPixel(mono, 2, 0, 1, 4, 0);
  EXPECT_EQ(mono[0], 0xFF);  // 0 leaves a 1-bit pixel as it was

  BYTE nibbles[1] = {0xAB};
  // Pixel 1 is the low nibble, so 0xAB becomes 0xA3; pixel 0 then sets the high nibble, giving
  // 0x73.
  memberdata::SetDibPixel(nibbles, 1, 0, 4, 4, 0x3);
  EXPECT_EQ(nibbles[0], 0xA3);
  memberdata::SetDibPixel(nibbles, 0, 0, 4, 4, 0x7);
  EXPECT_EQ(nibbles[0], 0x73);

  BYTE guarded[8] = {};
  // The writes start 4 bytes into the buffer, so a write at x -1 or y -1 would land in the zeroed
  // bytes before it; all 8 staying zero shows both are skipped.
  memberdata::SetDibPixel(guarded + 4, -1, 0, 8, 4, 0x55);
  memberdata::SetDibPixel(guarded + 4, 0, -1, 8, 4, 0x55);
  for (BYTE b : guarded) EXPECT_EQ(b, 0);

  BYTE sixteen[2] = {0xFF, 0xFF};
  // GetDibPixel gives 0 at 16 bits even with every bit set.
  EXPECT_EQ(memberdata::GetDibPixel(sixteen, 0, 0, 16, 4), 0u);
}

TEST(MemberSlots, RotationTables) {
  // Entries are the sine and cosine of index/100 radians times 1000: index 157 is 1.57 radians, so
  // sine is 1000 and cosine 0 there.
  const auto& sine = memberdata::sineTable();
  const auto& cosine = memberdata::cosineTable();
  EXPECT_EQ(sine[0], 0);
  EXPECT_EQ(sine[157], 1000);
  EXPECT_EQ(sine[314], 0);
  EXPECT_EQ(sine[471], -1000);
  EXPECT_EQ(cosine[0], 1000);
  EXPECT_EQ(cosine[157], 0);
  EXPECT_EQ(cosine[314], -1000);
  EXPECT_EQ(cosine[471], 0);
  for (int i : {1, 100, 200, 400, 500, 628}) {
    EXPECT_EQ(sine[i], int(std::sin(i * 0.01) * 1000)) << i;
    EXPECT_EQ(cosine[i], int(std::cos(i * 0.01) * 1000)) << i;
  }
  // sin(1.00) is 0.8414…, giving 841, and cos(4.00) is -0.6536…, giving -653 rather than -654.
  EXPECT_EQ(sine[100], 841);     // truncated, not rounded
  EXPECT_EQ(cosine[400], -653);  // truncated toward zero
}

TEST(MemberSlots, BitmapRegionCollectsBlackRuns) {
  // Row 0: black black white black; row 1: white white white white.
  HBITMAP picture = makePicture(4, 2, 24, {0, 0, kWhite, 0, kWhite, kWhite, kWhite, kWhite});
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // MakeBitmapRgn reads whatever bitmap is selected into the DC, so the picture must be selected
  // before the call.
  dc.SelectObject(picture);
  HRGN region = memberdata::MakeBitmapRgn(&dc, 4, 2);
  ASSERT_NE(region, nullptr);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Only the three black pixels of row 0 fall in the region; x 2 and all of row 1 are white.
      EXPECT_EQ(PtInRegion(region, x, y) != 0, y == 0 && x != 2) << x << "," << y;
    }
  }
  DeleteObject(region);

  HBITMAP white = makePicture(2, 1, 24, {kWhite, kWhite});
  dc.SelectObject(white);
  // A picture without black pixels yields no region at all.
  EXPECT_EQ(memberdata::MakeBitmapRgn(&dc, 2, 1), nullptr);
  // The picture is deselected before both bitmaps are deleted.
  dc.SelectObject(static_cast<HBITMAP>(nullptr));
  DeleteObject(picture);
  DeleteObject(white);
}

}  // namespace
