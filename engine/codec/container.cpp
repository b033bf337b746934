#include "engine/codec/container.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "engine/cast/memberdata.h"
#include "engine/codec/bmp_inflate.h"
#include "engine/codec/buffer_pool.h"
#include "engine/codec/byte_io.h"
#include "engine/codec/ordered_work.h"
#include "engine/codec/size_limits.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "platform/encoding.h"
#include "platform/pixel_bytes.h"
#include "platform/scratch_bytes.h"

namespace codec {

namespace {

constexpr char kProjectMagic[] = "VODA_P20";
constexpr char kSaverMagic[] = "VODA_S21";
constexpr std::size_t kBmpFileHeader = 14;
using size_limits::kMaxBmpFileBytes;

void selectStatus(const ContainerHooks& hooks, int status) {
  if (hooks.status) hooks.status(status);
}

void appendMember(const ContainerHooks& hooks, int member) {
  if (hooks.member) hooks.member(member);
}

// The bytes left in the file from its current position.
std::int64_t bytesLeft(CFile& file) {
  return std::max<std::int64_t>(0, file.GetLength() - file.GetPosition());
}

// Reads a payload of the given length, or what is left of it.
std::vector<unsigned char> readPayload(CFile& file, std::uint32_t length) {
  const std::int64_t present = std::min<std::int64_t>(length, bytesLeft(file));
  std::vector<unsigned char> payload(static_cast<std::size_t>(present));
  const UINT got = payload.empty() ? 0 : file.Read(payload.data(), UINT(payload.size()));
  payload.resize(got);
  return payload;
}

void readSettings(const std::vector<unsigned char>& payload, ProjectSettings& settings) {
  std::int32_t* fields[] = {&settings.width,    &settings.height, &settings.backColor,
                            &settings.backMode, &settings.speed,  &settings.length};
  for (std::size_t i = 0; i < 6 && 4 * i + 4 <= payload.size(); ++i) {
    *fields[i] = loadI32(payload.data() + 4 * i);
  }
}

// "BMP_": a member number and a whole BMP file image, back to back. False
// when a record was refused.
bool readPlainBitmaps(memberdata& cast, const std::vector<unsigned char>& payload,
                      const ContainerHooks& hooks) {
  ByteReader reader(payload.data(), payload.size());
  bool allTaken = true;
  std::uint16_t number;
  while (reader.u16(number)) {
    if (reader.remaining() < kBmpFileHeader) return false;
    const std::uint32_t size = loadU32(reader.here() + 2);
    const unsigned char* image;
    if (size < kBmpFileHeader || !reader.take(size, image)) return false;
    allTaken = cast.SetMember(number - 1, image, size, 0) == 1 && allTaken;
    appendMember(hooks, number);
  }
  return allTaken && reader.atEnd();
}

// "BMPZ" and "CONG": records of a member number, a length and a zlib stream
// of a BMP file, read from the chunk of the given length at the file's
// position. Streams are read and inflated through reused buffers on two
// threads, a batch of records at a time; members are stored in record order.
// Damaged streams are skipped, and so is a record that runs past the chunk.
// store(number, picture, stream) says whether it took the picture; the stream
// is handed over only when keepStreams is set (empty otherwise). False when
// any record was refused. The file is left at the chunk's end.
template <class Store>
bool readCompressedBitmaps(CFile& file, std::uint32_t length, bool keepStreams, Store store) {
  constexpr std::size_t kBatch = 128;
  struct Record {
    int number;
    std::int64_t at;
    std::uint32_t size;
  };
  struct Member {
    std::optional<memberdata::b_data> picture;
    platform::PixelBytes stream;
  };
  const std::int64_t end = file.GetPosition() + std::min<std::int64_t>(length, bytesLeft(file));
  std::mutex reading;                          // the file
  BufferPool<platform::ScratchBytes> buffers;  // streams as read and inflated images
  auto inflateRecord = [&](const Record& record) -> Member {
    if (record.size == 0) return {};  // not a stream
    platform::ScratchBytes stream = buffers.take();
    BYTE* bytes = stream.reserve(record.size);
    if (!bytes) return {};
    bool read;
    {
      std::lock_guard lock(reading);
      file.Seek(record.at, CFile::begin);
      read = file.Read(bytes, record.size) == record.size;
    }
    Member member;
    if (read) {
      platform::ScratchBytes image = buffers.take();
      member.picture = inflateBmp(bytes, record.size, kMaxBmpFileBytes, image);
      buffers.give(std::move(image));
      // A kept stream is copied out of the reused buffer rather than read
      // straight into its own memory: on a virtual machine the kernel's and
      // the program's first touches of fresh memory are paid separately, so
      // reading into it and inflating from it costs about half again as much.
      if (keepStreams && member.picture && member.picture->source)
        member.stream = platform::PixelBytes(bytes, bytes + record.size);
    }
    buffers.give(std::move(stream));
    return member;
  };

  std::int64_t at = file.GetPosition();
  bool allTaken = true;
  std::vector<Record> records;
  do {
    records.clear();
    unsigned char header[6];
    while (records.size() < kBatch && at + 6 <= end) {
      file.Seek(at, CFile::begin);
      if (file.Read(header, 6) < 6) break;
      const std::uint32_t size = loadU32(header + 2);
      if (size > end - at - 6) {
        at = end;
        allTaken = false;
        break;
      }
      records.push_back({loadU16(header), at + 6, size});
      at += 6 + std::int64_t(size);
    }
    OrderedWork<Member> members(records.size(),
                                [&](std::size_t i) { return inflateRecord(records[i]); });
    for (std::size_t i = 0; i < records.size(); ++i) {
      Member member = members.take(i);
      allTaken =
          (member.picture && store(records[i].number, *member.picture, std::move(member.stream))) &&
          allTaken;
    }
  } while (!records.empty());
  // A few bytes too few for a record header are a refused record too.
  allTaken = allTaken && at >= end;
  file.Seek(end, CFile::begin);
  return allTaken;
}

// The records of a "BMPZ" chunk handed to defer(number, at, size) without
// reading their streams; the same records are refused as when inflating,
// except a damaged stream, which shows only when it is inflated.
bool deferCompressedBitmaps(
    CFile& file, std::uint32_t length,
    const std::function<bool(int number, std::int64_t at, std::uint32_t size)>& defer) {
  const std::int64_t end = file.GetPosition() + std::min<std::int64_t>(length, bytesLeft(file));
  std::int64_t at = file.GetPosition();
  bool allTaken = true;
  unsigned char header[6];
  while (at + 6 <= end) {
    file.Seek(at, CFile::begin);
    if (file.Read(header, 6) < 6) break;
    const std::uint32_t size = loadU32(header + 2);
    if (size > end - at - 6) {
      allTaken = false;
      at = end;
      break;
    }
    allTaken = size != 0 && defer(loadU16(header), at + 6, size) && allTaken;
    at += 6 + std::int64_t(size);
  }
  allTaken = allTaken && at >= end;
  file.Seek(end, CFile::begin);
  return allTaken;
}

// "LURL": UTF-16LE link texts, kept as CP932.
void readLinks(const std::vector<unsigned char>& payload, std::vector<std::string>& links) {
  ByteReader reader(payload.data(), payload.size());
  std::uint16_t unused;
  std::uint16_t bytes;
  while (reader.u16(unused) && reader.u16(bytes)) {
    const unsigned char* text;
    if (!reader.take(bytes, text)) break;
    std::string utf8;
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
      const unsigned unit = text[i] | (text[i + 1] << 8);
      // Links are ASCII addresses in practice; other units pass through UTF-8.
      if (unit < 0x80) {
        utf8 += char(unit);
      } else if (unit < 0x800) {
        utf8 += char(0xC0 | (unit >> 6));
        utf8 += char(0x80 | (unit & 0x3F));
      } else if (unit < 0xD800 || unit > 0xDFFF) {
        utf8 += char(0xE0 | (unit >> 12));
        utf8 += char(0x80 | ((unit >> 6) & 0x3F));
        utf8 += char(0x80 | (unit & 0x3F));
      }
    }
    links.push_back(platform::utf8ToCp932(utf8));
  }
}

// Bitmap members are rebuilt on two threads (each touches only its own
// slot); text members, which need the fonts, on the calling thread in slot
// order.
void rebuildMembers(memberdata& cast, const ContainerHooks& hooks) {
  selectStatus(hooks, kBuildMembers);
  // Only bitmap members go to the threads: a cast without them starts none.
  std::vector<int> bitmapSlots;
  for (int slot = 0; slot < memberdata::kSlots; ++slot) {
    if (cast.GetMemberType(slot) == 0 && cast.slotRecord(slot).source) bitmapSlots.push_back(slot);
  }
  OrderedWork<bool> bitmaps(bitmapSlots.size(), [&](std::size_t i) {
    const int slot = bitmapSlots[i];
    int rotation = 0;
    COLORREF transparent = 0xFFFFFFFF;
    cast.GetMemberInfo(slot, &rotation, &transparent);
    // Storing the settings builds display and mask once.
    cast.SetMemberInfo(slot, rotation, transparent);
    return true;
  });
  std::size_t nextBitmap = 0;
  for (int slot = 0; slot < memberdata::kSlots; ++slot) {
    appendMember(hooks, slot + 1);
    if (nextBitmap < bitmapSlots.size() && bitmapSlots[nextBitmap] == slot) {
      bitmaps.take(nextBitmap++);
      continue;
    }
    if (cast.GetMemberType(slot) != 1) continue;  // an empty slot
    COLORREF c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    int gradient = 0, shadow = 0, outline = 0;
    cast.GetTextColor2(slot, &c1, &c2, &c3, &c4);
    cast.GetTextInfo(slot, &gradient, &shadow, &outline);
    const int alignment = cast.GetTextPos(slot);
    cast.SetTextInfo(slot, gradient, shadow, outline);
    cast.SetTextColor2(slot, c1, c2, c3, c4);
    cast.SetTextPos(slot, alignment);
    cast.MakeTextBitmap2(slot);
  }
}

bool tagIs(const char tag[4], const char* name) { return std::memcmp(tag, name, 4) == 0; }

// Walks the chunks after the magic. read(tag, length) reads the payload of a
// chunk it takes and returns true; the others are skipped by their length. A
// file that ends early ends the walk (an empty tag would repeat forever).
// status, when given, learns whether the file ends before its total and
// which payloads are cut short.
template <class Read>
void walkChunks(CFile& file, Read read, ReadStatus* status = nullptr) {
  const std::int64_t magicAt = file.GetPosition() - 8;
  unsigned char lengthBytes[4] = {};
  const bool hasTotal = file.Read(lengthBytes, 4) == 4;
  const std::int64_t total = static_cast<std::int32_t>(loadU32(lengthBytes));
  if (status) status->endsEarly = !hasTotal || file.GetLength() - magicAt < total;
  std::int64_t position = 12;
  do {
    unsigned char header[8] = {};
    if (file.Read(header, 8) < 8) break;
    const char* tag = reinterpret_cast<const char*>(header);
    const std::uint32_t length = loadU32(header + 4);
    if (status && length > bytesLeft(file)) {
      status->damage.push_back({std::string(tag, 4), ChunkProblem::Cut});
    }
    position += 8 + std::int64_t(length);
    if (!read(tag, length))
      file.Seek(std::min<std::int64_t>(length, bytesLeft(file)), CFile::current);
  } while (position < total);
}

// The chunks the writers always put in a file of the kind.
std::vector<std::string> writtenTags(ContainerKind kind) {
  std::vector<std::string> tags = {"P_DT", "SCHE", "GRP_", "BMPZ", "WAVM",
                                   "TX_D", "BM_S", "TX_S", "LBL_"};
  if (kind == ContainerKind::ScreenSaver) tags.insert(tags.begin() + 1, "CONG");
  return tags;
}

// Notes a chunk whose records were refused, unless it is already noted as cut.
void noteRefused(ReadStatus* status, const char* tag) {
  if (!status) return;
  for (const ChunkDamage& noted : status->damage) {
    if (noted.tag == std::string(tag, 4)) return;
  }
  status->damage.push_back({std::string(tag, 4), ChunkProblem::Refused});
}

}  // namespace

ChunkContent chunkContent(const std::string& tag) {
  static const std::pair<const char*, ChunkContent> contents[] = {
      {"P_DT", ChunkContent::Settings},      {"SCHE", ChunkContent::Score},
      {"GRP_", ChunkContent::Score},         {"BMP_", ChunkContent::Members},
      {"BMPZ", ChunkContent::Members},       {"BM_S", ChunkContent::Members},
      {"TX_D", ChunkContent::Members},       {"TX_S", ChunkContent::Members},
      {"WAVM", ChunkContent::Sounds},        {"LBL_", ChunkContent::Labels},
      {"CONG", ChunkContent::ConfigPicture},
  };
  for (const auto& [name, content] : contents) {
    if (tag == name) return content;
  }
  return ChunkContent::Other;
}

ReadOutcome readContainer(CTavEngine& engine, CFile& file, const ReadOptions& options) {
  framedata& score = *engine.score;
  memberdata& cast = *engine.cast;
  score.DeleteFrame();
  // A project brings its own labels; none of an earlier one may stay.
  for (const labeldata* record = score.labels().firstLabel(); record;
       record = score.labels().firstLabel()) {
    score.LabelErase(record->frame);
  }
  cast.DeleteMember();

  char magic[8] = {};
  file.Read(magic, 8);
  const bool project = options.kind == ContainerKind::Project;
  if (project ? std::memcmp(magic, kProjectMagic, 6) != 0
              : std::memcmp(magic, kSaverMagic, 8) != 0) {
    return ReadOutcome::WrongMagic;
  }
  ProjectSettings& settings = options.settings ? *options.settings : *engine.settings;
  const ContainerHooks& hooks = options.hooks;

  struct Handler {
    const char* tag;
    int status;
    std::function<void(const std::vector<unsigned char>&)> read;
  };
  const Handler handlers[] = {
      {"P_DT", kReadSettings, [&](const auto& p) { readSettings(p, settings); }},
      {"SCHE", kReadScore, [&](const auto& p) { score.ReadFrame(p.size(), p.data()); }},
      {"GRP_", kReadGroups, [&](const auto& p) { score.ReadGroup(p.size(), p.data()); }},
      {"BM_S", kReadMemberStatus,
       [&](const auto& p) { cast.MemberStatusRead(p.size(), p.data()); }},
      {"TX_D", kReadTexts, [&](const auto& p) { cast.TxtRead(p.size(), p.data(), -1); }},
      {"TX_S", kReadTextStatus,
       [&](const auto& p) { cast.TextStatusRead(p.size(), p.data(), -1); }},
      {"WAVM", kReadSounds, [&](const auto& p) { cast.WaveRead(p.data(), p.size()); }},
      {"LBL_", kReadLabels, [&](const auto& p) { score.LabelRead(p.size(), p.data()); }},
  };
  ReadStatus* status = options.status;
  if (status) *status = {};
  std::set<std::string> seen;
  walkChunks(
      file,
      [&](const char* tag, std::uint32_t length) {
        seen.insert(std::string(tag, 4));
        // Read record by record: the chunk can be hundreds of megabytes.
        if (tagIs(tag, "BMPZ") && options.deferMember) {
          selectStatus(hooks, kReadCompressedBitmaps);
          if (!deferCompressedBitmaps(file, length, options.deferMember)) noteRefused(status, tag);
          return true;
        }
        if (tagIs(tag, "BMPZ")) {
          const bool allTaken = readCompressedBitmaps(
              file, length, options.keepMemberStreams,
              [&](int number, const memberdata::b_data& picture, platform::PixelBytes stream) {
                selectStatus(hooks, kReadCompressedBitmaps);
                appendMember(hooks, number);
                if (cast.AdoptMember(number - 1, picture) != 1) return false;
                if (!stream.empty()) cast.keepSavedStream(number - 1, std::move(stream));
                return true;
              });
          if (!allTaken) noteRefused(status, tag);
          return true;
        }
        if (tagIs(tag, "BMP_")) {
          if (length > 0) {
            selectStatus(hooks, kReadBitmaps);
            if (!readPlainBitmaps(cast, readPayload(file, length), hooks)) noteRefused(status, tag);
          }
          return true;
        }
        if (options.links && !project && tagIs(tag, "LURL")) {
          if (length > 0) readLinks(readPayload(file, length), *options.links);
          return true;
        }
        for (const Handler& handler : handlers) {
          if (!tagIs(tag, handler.tag)) continue;
          if (length > 0) {
            selectStatus(hooks, handler.status);
            handler.read(readPayload(file, length));
          }
          return true;
        }
        return false;
      },
      status);
  if (status && status->endsEarly) {
    for (const std::string& tag : writtenTags(options.kind)) {
      if (!seen.count(tag)) status->damage.push_back({tag, ChunkProblem::Missing});
    }
  }

  rebuildMembers(cast, hooks);
  return ReadOutcome::Loaded;
}

bool readConfigPicture(memberdata& cast, CFile& file) {
  char magic[8] = {};
  if (file.Read(magic, 8) < 8 || std::memcmp(magic, kSaverMagic, 8) != 0) return false;
  bool found = false;
  walkChunks(file, [&](const char* tag, std::uint32_t length) {
    if (!tagIs(tag, "CONG")) return false;
    readCompressedBitmaps(file, length, false,
                          [&](int, const memberdata::b_data& picture, platform::PixelBytes) {
                            const bool taken = cast.AdoptMember(0, picture) == 1;
                            found = taken || found;
                            return taken;
                          });
    return true;
  });
  return found;
}

std::int64_t writeChunk(CFile& file, const char tag[4], const std::function<void()>& producer) {
  file.Write(tag, 4);
  LengthField length(&file);
  producer();
  return length.fill();
}

namespace {

void writeSettings(CFile& file, const ProjectSettings& settings) {
  for (std::int32_t value : {settings.width, settings.height, settings.backColor, settings.backMode,
                             settings.speed, settings.length}) {
    writeI32(&file, value);
  }
}

// The chunks a project and a screen-saver block share after "P_DT" (and "CONG").
void writeBody(CTavEngine& engine, CFile& file, const ContainerHooks& hooks) {
  framedata& score = *engine.score;
  memberdata& cast = *engine.cast;
  struct Chunk {
    const char* tag;
    int status;
    std::function<void()> write;
  };
  const Chunk chunks[] = {
      {"SCHE", kWriteScore, [&] { score.FrameWrite(&file); }},
      {"GRP_", kWriteGroups, [&] { score.GroupWrite(&file); }},
      {"BMPZ", kWriteCompressedBitmaps, [&] { cast.MemberWriteZlib(&file, hooks.progress); }},
      {"WAVM", kWriteSounds, [&] { cast.WaveWrite(&file); }},
      {"TX_D", kWriteTexts, [&] { cast.TxtWrite(&file, -1); }},
      {"BM_S", kWriteMemberStatus, [&] { cast.MemberStatusWrite(&file); }},
      {"TX_S", kWriteTextStatus, [&] { cast.TextStatusWrite(&file, -1); }},
      {"LBL_", kWriteLabels, [&] { score.LabelWrite(&file); }},
  };
  for (const Chunk& chunk : chunks) {
    selectStatus(hooks, chunk.status);
    writeChunk(file, chunk.tag, chunk.write);
  }
}

}  // namespace

bool writeProject(CTavEngine& engine, const ProjectSettings& settings, CFile& file,
                  const ContainerHooks& hooks) {
  file.Write(kProjectMagic, 8);
  writeU32(&file, 0);  // the total, once known
  selectStatus(hooks, kWriteSettings);
  writeChunk(file, "P_DT", [&] { writeSettings(file, settings); });
  writeBody(engine, file, hooks);
  // The total counts the whole file, header included.
  const std::int64_t end = file.GetPosition();
  file.Seek(8, CFile::begin);
  writeU32(&file, static_cast<std::uint32_t>(end));
  file.Seek(end, CFile::begin);
  return !file.failed();
}

bool writeScreenSaver(CTavEngine& engine, const ProjectSettings& settings, memberdata& configCast,
                      const std::vector<BYTE>& runtimeImage, CFile& file,
                      const ContainerHooks& hooks) {
  if (runtimeImage.empty()) return false;
  file.Write(runtimeImage.data(), UINT(runtimeImage.size()));
  const std::int64_t magicAt = file.GetPosition();
  file.Write(kSaverMagic, 8);
  writeU32(&file, 0);  // the block length, once known
  selectStatus(hooks, kWriteSettings);
  writeChunk(file, "P_DT", [&] { writeSettings(file, settings); });
  selectStatus(hooks, kWriteConfigPicture);
  writeChunk(file, "CONG", [&] { configCast.MemberWriteZlib(&file, nullptr); });
  writeBody(engine, file, hooks);
  // The block length counts from the first byte of the magic.
  const std::int64_t end = file.GetPosition();
  file.Seek(magicAt + 8, CFile::begin);
  writeU32(&file, static_cast<std::uint32_t>(end - magicAt));
  file.Seek(end, CFile::begin);
  return !file.failed();
}

}  // namespace codec
