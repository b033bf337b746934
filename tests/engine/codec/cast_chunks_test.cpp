/*
 * Writes cast payloads (member status, texts, text status, sounds and zlib-packed member pictures)
 * into memory through fixture::written and checks their byte layout. It also checks that reading
 * them into a fresh memberdata and writing again reproduces them. fillRichProject supplies a cast
 * with bitmap, text and sound members. The tests decode the picture chunk record by record, copy
 * single members through OutputMember and InputMember, and feed cut-short payloads to the readers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/codec/byte_io.h"
#include "engine/codec/whole_deflate.h"
#include "engine/codec/zlib_stream.h"
#include "project_fixture.h"

namespace {

using fixture::written;

TEST(CastChunks, EmptyCastPayloads) {
  memberdata cast;
  const std::vector<BYTE> status =
      written([&](CFile* f) { EXPECT_EQ(cast.MemberStatusWrite(f), 1200); });
  ASSERT_EQ(status.size(), 1200u);
  for (int slot = 0; slot < 100; ++slot) {
    EXPECT_EQ(codec::loadI32(status.data() + 4 * slot), 0);
    EXPECT_EQ(codec::loadU32(status.data() + 400 + 4 * slot), 0xFFFFFFFFu);
    EXPECT_EQ(codec::loadI32(status.data() + 800 + 4 * slot), -1);
  }
  // Text and text status give one 4-byte zero per slot, 400 bytes; sounds and pictures give
  // nothing.
  EXPECT_EQ(written([&](CFile* f) { cast.TxtWrite(f, -1); }), std::vector<BYTE>(400, 0));
  EXPECT_EQ(written([&](CFile* f) { cast.TextStatusWrite(f, -1); }), std::vector<BYTE>(400, 0));
  EXPECT_TRUE(written([&](CFile* f) { cast.WaveWrite(f); }).empty());
  EXPECT_TRUE(written([&](CFile* f) { cast.MemberWriteZlib(f, nullptr); }).empty());
}

TEST(CastChunks, TextRecordOfAbc) {
  memberdata cast;
  cast.SetTextValue(3, "abc");
  const std::vector<BYTE> bytes = written([&](CFile* f) { cast.TxtWrite(f, -1); });
  // Each slot writes a 4-byte record size, and slot 3's record follows its size: 12 + 4 + 103 + 96
  // × 4 = 503. The record starts at 16 with the text length 3, and the text begins 100 bytes into
  // it.
  ASSERT_EQ(bytes.size(), 400u - 4 + 4 + 103);
  EXPECT_EQ(codec::loadU32(bytes.data() + 12), 103u);
  EXPECT_EQ(codec::loadU32(bytes.data() + 16), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 16 + 100), 3), "abc");
  // Only text members get a record; the bitmap chunk has none for them.
  EXPECT_TRUE(written([&](CFile* f) { cast.MemberWriteZlib(f, nullptr); }).empty());
}

TEST(CastChunks, CastPayloadsRoundTrip) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  memberdata& cast = *engine.cast;
  const std::vector<BYTE> status = written([&](CFile* f) { cast.MemberStatusWrite(f); });
  const std::vector<BYTE> texts = written([&](CFile* f) { cast.TxtWrite(f, -1); });
  const std::vector<BYTE> textStatus = written([&](CFile* f) { cast.TextStatusWrite(f, -1); });
  const std::vector<BYTE> sounds = written([&](CFile* f) { cast.WaveWrite(f); });

  memberdata copy;
  // Each reader takes its payload's size and bytes; writing the copy again must reproduce every
  // payload byte for byte.
  copy.MemberStatusRead(status.size(), status.data());
  copy.TxtRead(texts.size(), texts.data(), -1);
  copy.TextStatusRead(textStatus.size(), textStatus.data(), -1);
  copy.WaveRead(sounds.data(), sounds.size());
  EXPECT_EQ(written([&](CFile* f) { copy.MemberStatusWrite(f); }), status);
  EXPECT_EQ(written([&](CFile* f) { copy.TxtWrite(f, -1); }), texts);
  EXPECT_EQ(written([&](CFile* f) { copy.TextStatusWrite(f, -1); }), textStatus);
  EXPECT_EQ(written([&](CFile* f) { copy.WaveWrite(f); }), sounds);
  // Sound name, loop flag and which slots hold a block also survive the round trip.
  EXPECT_STREQ(copy.wave[0].GetWavName(), "beep");
  EXPECT_EQ(copy.wave[0].GetFlag(), 1);
  EXPECT_TRUE(copy.wave[7].Get());
  EXPECT_FALSE(copy.wave[1].Get());
}

// Each record holds the whole-buffer stream of the member's BMP file image.
TEST(CastChunks, MemberStreamsAreThoseOfTheBmpImages) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  memberdata& cast = *engine.cast;
  const std::vector<BYTE> chunk = written([&](CFile* f) { cast.MemberWriteZlib(f, nullptr); });
  int records = 0;
  // A record is a 2-byte slot number counted from 1, a 4-byte stream size and the stream. The walk
  // stops when fewer than 6 bytes remain, and each size must stay inside the chunk.
  for (std::size_t at = 0; at + 6 <= chunk.size(); ++records) {
    const int slot = codec::loadU16(chunk.data() + at) - 1;
    const std::uint32_t size = codec::loadU32(chunk.data() + at + 2);
    ASSERT_LE(at + 6 + size, chunk.size());
    const memberdata::b_data2& record = cast.slotRecord(slot);
    const std::vector<BYTE> image =
        written([&](CFile* f) { memberdata::BMPWrite(f, record.source, record.palette, 0); });
    const std::vector<BYTE> stream(chunk.begin() + std::ptrdiff_t(at + 6),
                                   chunk.begin() + std::ptrdiff_t(at + 6 + size));
    std::vector<BYTE> joined, expected;
    // deflateWhole returns the stream length, which trims expected to the stream.
    expected.resize(codec::deflateWhole({{image.data(), image.size()}}, joined, expected));
    EXPECT_EQ(stream, expected) << "slot " << slot;
    // A plain zlib stream: zlib itself, as older builds use it, reads it back.
    std::vector<BYTE> inflated;
    EXPECT_TRUE(codec::inflateAll(stream.data(), stream.size(), image.size(), inflated));
    EXPECT_EQ(inflated, image) << "slot " << slot;
    at += 6 + size;
  }
  // At least three records must have been walked.
  EXPECT_GE(records, 3);
}

TEST(CastChunks, MemberBlobRoundTrip) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  memberdata& cast = *engine.cast;
  auto copyMember = [&](int from, int to) {
    CMemFile blob;
    // The blob's first 4 bytes hold its own total size, equal to what OutputMember returns.
    const long size = cast.OutputMember(from, &blob);
    EXPECT_EQ(size, blob.GetLength());
    EXPECT_EQ(codec::loadU32(blob.bytes().data()), std::uint32_t(size));
    cast.InputMember(to, blob.bytes().data(), blob.bytes().size());
    return blob.bytes();
  };
  // A rotated, transparent bitmap member comes back byte for byte.
  const std::vector<BYTE> bitmapBlob = copyMember(3, 50);
  CMemFile again;
  cast.OutputMember(50, &again);
  // Writing the copy in slot 50 again gives the same blob as slot 3.
  EXPECT_EQ(again.bytes(), bitmapBlob);
  EXPECT_EQ(cast.GetMemberSize(50), cast.GetMemberSize(3));

  // A text member comes back with its text and every setting, rendered again.
  copyMember(10, 51);
  EXPECT_EQ(cast.GetMemberType(51), 1);
  EXPECT_STREQ(cast.GetText(51), cast.GetText(10));
  COLORREF a[4], b[4];
  cast.GetTextColor2(10, &a[0], &a[1], &a[2], &a[3]);
  cast.GetTextColor2(51, &b[0], &b[1], &b[2], &b[3]);
  EXPECT_TRUE(std::equal(a, a + 4, b));
  int infoA[3], infoB[3];
  cast.GetTextInfo(10, &infoA[0], &infoA[1], &infoA[2]);
  cast.GetTextInfo(51, &infoB[0], &infoB[1], &infoB[2]);
  EXPECT_TRUE(std::equal(infoA, infoA + 3, infoB));
  EXPECT_EQ(cast.GetTextPos(51), cast.GetTextPos(10));
  EXPECT_EQ(cast.GetMemberSize(51), cast.GetMemberSize(10));
  // A bitmap member has no text parts: 48 + the packed picture.
  CMemFile blob;
  cast.OutputMember(0, &blob);
  // Offset 36 of the 48-byte head holds the packed picture's byte count.
  const std::uint32_t bitmapBytes = codec::loadU32(blob.bytes().data() + 36);
  EXPECT_EQ(blob.GetLength(), 48 + std::int64_t(bitmapBytes));

  // Input with no bytes leaves slot 50 without a member.
  cast.InputMember(50, nullptr, 0);
  EXPECT_EQ(cast.GetMember(50), nullptr);
}

TEST(CastChunks, DamagedPayloadsAreReadSafely) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  memberdata& cast = *engine.cast;
  const std::vector<BYTE> texts = written([&](CFile* f) { cast.TxtWrite(f, -1); });
  const std::vector<BYTE> sounds = written([&](CFile* f) { cast.WaveWrite(f); });
  CMemFile blob;
  cast.OutputMember(10, &blob);
  // Cuts every 3, 11 and 9 bytes into the text, sound and member payloads are each read into a
  // fresh cast. Only that reading completes is expected.
  for (std::size_t cut = 0; cut < texts.size(); cut += 3) {
    memberdata copy;
    copy.TxtRead(cut, texts.data(), -1);
  }
  for (std::size_t cut = 0; cut < sounds.size(); cut += 11) {
    memberdata copy;
    copy.WaveRead(sounds.data(), cut);
  }
  for (std::size_t cut = 0; cut < blob.bytes().size(); cut += 9) {
    memberdata copy;
    copy.InputMember(1, blob.bytes().data(), cut);
  }
  // A sound record for slot 60 is skipped; the reader goes on.
  std::vector<BYTE> bad = sounds;
  // The first byte is the first sound record's slot field. With 60 that record is dropped, yet
  // slot 7's record after it is still read.
  bad[0] = 60;
  memberdata copy;
  copy.WaveRead(bad.data(), bad.size());
  EXPECT_FALSE(copy.wave[0].Get());
  EXPECT_TRUE(copy.wave[7].Get());
}

}  // namespace
