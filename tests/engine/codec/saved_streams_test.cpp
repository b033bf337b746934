// A member that did not change since the project was loaded or last saved is
// written with the stream it already has; any change to it drops that stream.

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <map>
#include <string>

#include "engine/codec/byte_io.h"
#include "engine/codec/container.h"
#include "engine/codec/zlib_stream.h"
#include "project_fixture.h"

namespace {

using Bytes = std::vector<BYTE>;
using Streams = std::map<int, Bytes>;  // member number to its "BMPZ" stream

// Saves the whole project into memory. A failed write is only an EXPECT, so the bytes come back
// anyway.
Bytes saved(CTavEngine& engine) {
  CMemFile file;
  EXPECT_TRUE(codec::writeProject(engine, *engine.settings, file));
  return file.bytes();
}

// keepStreams decides whether the loader keeps each member's compressed stream for the next save.
// An ASSERT here returns only from this helper, not from the calling test.
void load(CTavEngine& engine, const Bytes& bytes, bool keepStreams) {
  CMemFile file(bytes);
  codec::ReadOptions options;
  options.keepMemberStreams = keepStreams;
  ASSERT_EQ(codec::readContainer(engine, file, options), codec::ReadOutcome::Loaded);
}

Streams memberStreams(const Bytes& file) {
  Streams streams;
  // Chunks start after a 12-byte file header, and each one has a 4-byte tag, a 4-byte length and
  // then its payload.
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::uint32_t length = codec::loadU32(file.data() + at + 4);
    if (std::memcmp(file.data() + at, "BMPZ", 4) == 0) {
      // A BMPZ payload is a run of records, each a 2-byte member number, a 4-byte size and then
      // that many stream bytes.
      for (std::size_t p = at + 8; p + 6 <= at + 8 + length;) {
        const std::uint32_t size = codec::loadU32(file.data() + p + 2);
        streams[codec::loadU16(file.data() + p)] = Bytes(
            file.begin() + std::ptrdiff_t(p + 6), file.begin() + std::ptrdiff_t(p + 6 + size));
        p += 6 + size;
      }
    }
    at += 8 + length;
  }
  return streams;
}

// The project file with its member streams made by zlib at level 1, bytes
// that no save of this program makes.
Bytes withLevelOneStreams(const Bytes& file) {
  // Copies the file header and then rebuilds each chunk with its new length. BMPZ streams are
  // inflated, with a limit of 1 << 24 bytes, and deflated again by compress2 at level 1, so a kept
  // stream can be told apart from one the program makes.
  Bytes out(file.begin(), file.begin() + 12);
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::uint32_t length = codec::loadU32(file.data() + at + 4);
    const Bytes payload(file.begin() + std::ptrdiff_t(at + 8),
                        file.begin() + std::ptrdiff_t(at + 8 + length));
    Bytes chunk;
    if (std::memcmp(file.data() + at, "BMPZ", 4) == 0) {
      for (const auto& [number, stream] : memberStreams(file)) {
        Bytes image;
        EXPECT_TRUE(codec::inflateAll(stream.data(), stream.size(), 1 << 24, image));
        uLongf size = compressBound(uLong(image.size()));
        Bytes fast(size);
        EXPECT_EQ(compress2(fast.data(), &size, image.data(), uLong(image.size()), 1), Z_OK);
        fast.resize(size);
        // The record header is little endian, matching the number and size that memberStreams
        // reads.
        const BYTE header[6] = {BYTE(number),    BYTE(number >> 8), BYTE(size),
                                BYTE(size >> 8), BYTE(size >> 16),  BYTE(size >> 24)};
        chunk.insert(chunk.end(), header, header + 6);
        chunk.insert(chunk.end(), fast.begin(), fast.end());
      }
    } else {
      chunk = payload;
    }
    out.insert(out.end(), file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + 4));
    BYTE size[4];
    codec::storeU32(size, std::uint32_t(chunk.size()));
    out.insert(out.end(), size, size + 4);
    out.insert(out.end(), chunk.begin(), chunk.end());
    at += 8 + length;
  }
  // Bytes 8 to 11 of the file header hold the total size, which is patched once the chunks' new
  // lengths are known.
  codec::storeU32(out.data() + 8, std::uint32_t(out.size()));
  return out;
}

// The BMP file image of every bitmap member, by member number.
Streams memberImages(memberdata& cast) {
  Streams images;
  // Text members and empty slots are skipped, and keys are slot + 1, so slot 0 is member 1.
  for (int slot = 0; slot < memberdata::kSlots; ++slot) {
    const memberdata::b_data2& record = cast.slotRecord(slot);
    if (record.text || !record.source) continue;
    images[slot + 1] = fixture::written(
        [&](CFile* f) { memberdata::BMPWrite(f, record.source, record.palette, 0); });
  }
  return images;
}

Bytes richProjectWithLevelOneStreams() {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  return withLevelOneStreams(saved(engine));
}

// A loaded file's level-1 streams survive a save untouched when they are kept, and are replaced
// when they are not.
TEST(SavedStreams, LoadedStreamsAreWrittenAgainAsTheyAre) {
  const Bytes file = richProjectWithLevelOneStreams();
  const Streams original = memberStreams(file);
  // At least the five bitmap members of the rich project must have streams.
  ASSERT_GE(original.size(), 5u);

  CTavEngine kept;
  load(kept, file, true);
  EXPECT_EQ(memberStreams(saved(kept)), original);

  // Without keeping them every stream is made again, to the same pictures.
  CTavEngine plain;
  load(plain, file, false);
  const Bytes fresh = saved(plain);
  for (const auto& [number, stream] : memberStreams(fresh)) {
    // No stream the program makes equals one made at level 1.
    EXPECT_NE(stream, original.at(number)) << number;
  }
  CTavEngine again;
  load(again, fresh, false);
  // The freshly compressed file and the kept one must give the same pictures.
  EXPECT_EQ(memberImages(*again.cast), memberImages(*kept.cast));
}

// Each way a member can change, and whether member 1 (slot 0) keeps the
// stream it was loaded with.
TEST(SavedStreams, ChangesDropTheStream) {
  // A 24-bit picture unlike any member of the rich project, used by the cases that replace member
  // 1.
  const Bytes otherImage = fixture::bmpImage(23, 19, 24, 9);
  struct Case {
    std::string name;
    std::function<void(memberdata&)> change;
    bool keeps;
  };
  // keeps is true only where rotation, key colour or preparation change, since these leave the
  // picture that the stream holds as it was.
  const Case cases[] = {
      {"turned and made transparent", [](memberdata& c) { c.SetMemberInfo(0, 45, 0); }, true},
      {"prepared again", [](memberdata& c) { c.MakeBitmap(0); }, true},
      {"new picture",
       [&](memberdata& c) { c.SetMember(0, otherImage.data(), otherImage.size(), 0); }, false},
      {"adopted picture",
       [&](memberdata& c) {
         c.AdoptMember(0, memberdata::BMPRead(otherImage.data(), otherImage.size(), 0));
       },
       false},
      {"pasted member",
       [](memberdata& c) {
         CMemFile blob;
         c.OutputMember(3, &blob);
         c.InputMember(0, blob.bytes().data(), blob.bytes().size());
       },
       false},
      {"deleted and imported again",
       [&](memberdata& c) {
         c.DelMember(0);
         c.SetMember(0, otherImage.data(), otherImage.size(), 0);
       },
       false},
      {"made a text member", [](memberdata& c) { c.SetTextValue(0, "abc"); }, false},
  };
  const Bytes file = richProjectWithLevelOneStreams();
  const Streams original = memberStreams(file);
  for (const Case& c : cases) {
    CTavEngine engine;
    load(engine, file, true);
    c.change(*engine.cast);
    const Bytes after = saved(engine);
    const Streams streams = memberStreams(after);
    for (const auto& [number, stream] : original) {
      // A member that lost its stream may be written with a new one or, as a text member, with
      // none, so a stream is compared only when it is present.
      if (number == 1 && !c.keeps) {
        if (streams.count(1)) {
          EXPECT_NE(streams.at(1), stream) << c.name;
        }
      } else {
        EXPECT_EQ(streams.at(number), stream) << c.name << ", member " << number;
      }
    }
    // Whatever was written reads back as the members are now.
    CTavEngine loaded;
    load(loaded, after, false);
    // Whether a stream was kept or remade, the saved file must load back to the pictures the
    // engine now holds.
    EXPECT_EQ(memberImages(*loaded.cast), memberImages(*engine.cast)) << c.name;
  }
}

TEST(SavedStreams, MovedMembersTakeTheirStreamsAlong) {
  const Bytes file = richProjectWithLevelOneStreams();
  const Streams original = memberStreams(file);
  CTavEngine engine;
  load(engine, file, true);
  // Slot 1 moves to slot 40, and its stream must follow it from member 2 to member 41.
  ASSERT_EQ(engine.cast->MoveMember(40, 1), 40);
  const Streams streams = memberStreams(saved(engine));
  EXPECT_EQ(streams.count(2), 0u);
  EXPECT_EQ(streams.at(41), original.at(2));
}

// A save keeps what it compressed: the next save after changing one member
// compresses only that one, and the file reads back as a full save does.
TEST(SavedStreams, SavingAfterOneChangeReadsBackAsAFullSave) {
  CTavEngine engine;
  fixture::fillRichProject(engine);
  // This engine was never loaded, so the first save makes every stream here and then keeps it.
  const Streams first = memberStreams(saved(engine));
  const Bytes image = fixture::bmpImage(29, 13, 8, 4);
  // Slot 2 is member 3, which holds the only stream the next save must make again.
  engine.cast->SetMember(2, image.data(), image.size(), 0);
  const Bytes partial = saved(engine);
  const Streams streams = memberStreams(partial);
  for (const auto& [number, stream] : first) {
    if (number != 3) {
      EXPECT_EQ(streams.at(number), stream) << number;
    }
  }
  // Dropping every kept stream forces a full compression. The byte-for-byte match shows that the
  // kept streams equal what a fresh save makes.
  for (int slot = 0; slot < memberdata::kSlots; ++slot) engine.cast->dropSavedStream(slot);
  const Bytes full = saved(engine);
  EXPECT_EQ(partial, full);

  CTavEngine fromPartial, fromFull;
  load(fromPartial, partial, false);
  load(fromFull, full, false);
  EXPECT_EQ(memberImages(*fromPartial.cast), memberImages(*fromFull.cast));
}

}  // namespace
