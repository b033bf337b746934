// The score's chunk payloads ("SCHE", "GRP_", "LBL_") and the frame clipboard
// blob.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/codec/byte_io.h"
#include "engine/score/framedata.h"

namespace {

// 48: the twelve 4-byte words writeCell writes, ten fields and two link words.
constexpr std::size_t kCellBytes = 48;
// 68: the name bytes up to offset 32, five jump words to 52, sound, frame, then two zero words.
constexpr std::size_t kLabelBytes = 68;
// 16: member, offset, width and height, each a 32-bit integer.
constexpr std::size_t kGroupEntryBytes = 16;

// A cell counts when it names a member or a group.
bool hasContent(const itemdata& cell) { return cell.member != 0 || cell.group != 0; }

// The twelve fields; the two link words carry no meaning on disk.
void writeCell(CFile* file, const itemdata& cell) {
  // The ninth word, at offset 32, is always written as 0; loadCell skips it and reads the frame at
  // 36.
  const std::int32_t fields[10] = {cell.member, cell.group, cell.x,     cell.y,
                                   cell.width,  cell.height, cell.flip, cell.flags,
                                   0,           cell.frame};
  for (std::int32_t value : fields) codec::writeI32(file, value);
  codec::writeU32(file, 0);
  codec::writeU32(file, 0);
}

// Reads the offsets writeCell produces, skipping offset 32 and the link words at 40 and 44; the
// other members of itemdata keep their defaults.
itemdata loadCell(const unsigned char* p) {
  itemdata cell;
  cell.member = codec::loadI32(p);
  cell.group = codec::loadI32(p + 4);
  cell.x = codec::loadI32(p + 8);
  cell.y = codec::loadI32(p + 12);
  cell.width = codec::loadI32(p + 16);
  cell.height = codec::loadI32(p + 20);
  cell.flip = codec::loadI32(p + 24);
  cell.flags = codec::loadI32(p + 28);
  cell.frame = codec::loadI32(p + 36);
  return cell;
}

void writeLabel(CFile* file, const labeldata& record) {
  // The name goes out as its full fixed-size buffer, terminator and trailing bytes included.
  file->Write(record.name, labeldata::kNameSize);
  for (std::int32_t jump : record.jump) codec::writeI32(file, jump);
  codec::writeI32(file, record.sound);
  codec::writeI32(file, record.frame);
  codec::writeU32(file, 0);
  codec::writeU32(file, 0);
}

labeldata loadLabel(const unsigned char* p) {
  labeldata record;
  std::memcpy(record.name, p, labeldata::kNameSize);
  // Names are used as C strings; a file must not make them run on.
  record.name[labeldata::kNameSize - 1] = '\0';
  for (int i = 0; i < labeldata::kJumps; ++i) record.jump[i] = codec::loadI32(p + 32 + 4 * i);
  record.sound = codec::loadI32(p + 52);
  record.frame = codec::loadI32(p + 56);
  return record;
}

// Writes the stored cells of a track from frame 0 on that pass the test.
template <class Keep>
void writeTrackCells(CFile* file, const item& cells, Keep keep) {
  // Walks the track's cell list through next; cells with negative frames are never written.
  for (const itemdata* cell = cells.firstCell(); cell; cell = cell->next) {
    if (cell->frame >= 0 && keep(*cell)) writeCell(file, *cell);
  }
}

}  // namespace

std::int64_t framedata::FrameWrite(CFile* file) {
  std::int64_t total = 0;
  // Each of the kTracks tracks gets a section, even one with no cells.
  for (int track = 0; track < kTracks; ++track) {
    codec::writeU16(file, static_cast<std::uint16_t>(track));
    // Per section: the track number as u16, then the byte count this LengthField covers, matching
    // ReadFrame's u16 and u32.
    codec::LengthField length(file);
    if (track == 0) {
      // On the background track only a member makes a cell worth writing; a group alone is
      // dropped.
      writeTrackCells(file, m_background, [](const itemdata& c) { return c.member != 0; });
    } else {
      writeTrackCells(file, m_tracks[track], hasContent);
    }
    // 6 counts the two section-header fields on top of the cell bytes the length field reports.
    total += 6 + length.fill();
  }
  return total;
}

int framedata::ReadFrame(std::size_t length, const unsigned char* data) {
  codec::ByteReader reader(data, length);
  std::uint16_t track;
  std::uint32_t bytes;
  // Sections are read until fewer than six bytes remain for a header.
  while (reader.u16(track) && reader.u32(bytes)) {
    // A section that claims more than is left yields the whole records present.
    const std::size_t present = std::min<std::size_t>(bytes, reader.remaining());
    const unsigned char* cells;
    // The section's bytes are consumed even when they do not divide into cells; a trailing partial
    // cell is skipped.
    reader.take(present, cells);
    for (std::size_t at = 0; at + kCellBytes <= present; at += kCellBytes) {
      itemdata cell = loadCell(cells + at);
      if (track == 0) {
        BGSet(&cell);
      } else {
        Set(track, &cell);
      }
    }
  }
  // Always reports success, even for malformed data.
  return 1;
}

std::int64_t framedata::GroupWrite(CFile* file) {
  std::int64_t total = 0;
  // Each of the kGroups slots is written, an empty one as just its slot number and a zero length.
  for (int slot = 0; slot < kGroups; ++slot) {
    const std::vector<GroupEntry>& entries = m_groups[slot];
    codec::writeU16(file, static_cast<std::uint16_t>(slot));
    codec::writeU32(file, static_cast<std::uint32_t>(entries.size() * kGroupEntryBytes));
    for (const GroupEntry& entry : entries) {
      codec::writeI32(file, entry.member);
      codec::writeI32(file, entry.offset);
      codec::writeI32(file, entry.width);
      codec::writeI32(file, entry.height);
    }
    total += 6 + std::int64_t(entries.size() * kGroupEntryBytes);
  }
  return total;
}

int framedata::ReadGroup(std::size_t length, const unsigned char* data) {
  // Clears every slot first, so slots the data does not reach end up empty.
  freeGroups();
  codec::ByteReader reader(data, length);
  // Sections fill slots in order; the slot number stored in each is read and ignored.
  for (int slot = 0; slot < kGroups; ++slot) {
    std::uint16_t ignoredIndex;
    std::uint32_t bytes;
    if (!reader.u16(ignoredIndex) || !reader.u32(bytes)) break;
    const std::size_t present = std::min<std::size_t>(bytes, reader.remaining());
    const unsigned char* p;
    reader.take(present, p);
    // A trailing partial entry is dropped.
    std::vector<GroupEntry> entries(present / kGroupEntryBytes);
    for (GroupEntry& entry : entries) {
      entry.member = codec::loadI32(p);
      entry.offset = codec::loadI32(p + 4);
      entry.width = codec::loadI32(p + 8);
      entry.height = codec::loadI32(p + 12);
      p += kGroupEntryBytes;
    }
    setGroupTable(slot, std::move(entries));
  }
  return 1;
}

std::int64_t framedata::LabelWrite(CFile* file) {
  // The position is kept to patch the 4-byte length field just before the payload.
  const std::int64_t start = file->GetPosition();
  std::int64_t total = 0;
  for (const labeldata* record = m_labels.firstLabel(); record; record = record->next) {
    writeLabel(file, *record);
    total += kLabelBytes;
  }
  // With no labels, one default label is written, so the payload is never empty.
  if (total == 0) {
    writeLabel(file, labeldata());
    total = kLabelBytes;
  }
  // The payload's own length field sits right before it in a chunk.
  if (start >= 4) {
    // Example: a payload starting at 100 gets its length at 96 to 99, and writing resumes at 100
    // plus 68 per label.
    file->Seek(start - 4, CFile::begin);
    codec::writeU32(file, static_cast<std::uint32_t>(total));
    file->Seek(start + total, CFile::begin);
  }
  return total;
}

int framedata::LabelRead(std::size_t length, const unsigned char* data) {
  // Null data adds nothing; trailing bytes short of a whole record are ignored.
  if (!data) return 1;
  for (std::size_t at = 0; at + kLabelBytes <= length; at += kLabelBytes) {
    labeldata record = loadLabel(data + at);
    LabelSet(&record);
  }
  return 1;
}

std::int64_t framedata::CopyFrame(CFile* file, int track, int from, int to) {
  if (track != 0) {
    // Refuses, writing nothing and returning 0, when the range starts inside a group animation
    // that began earlier or ends inside one that runs on.
    if (IsGroup(track, from) && GetBeginAnime(track, from) < from) return 0;
    if (IsGroup(track, to) && GetEndAnime(track, to) > to) return 0;
  }
  codec::writeI32(file, track);
  codec::LengthField length(file);
  const item& cells = track == 0 ? m_background : this->track(track);
  // CheckItem's result is matched against the running count of written cells; the cell whose
  // number equals it has its flags cleared. The background keeps its flags.
  const int last = track == 0 ? 0 : CheckItem(track, from, to);
  int written = 0;
  for (const itemdata* stored = cells.firstCell(); stored; stored = stored->next) {
    if (stored->frame < from || stored->frame > to) continue;
    if (track == 0 ? stored->member == 0 : !hasContent(*stored)) continue;
    itemdata cell = *stored;
    // Frames are stored relative to from: with from 10, a cell at frame 12 is written as 2, so a
    // paste can place it anywhere.
    cell.frame = stored->frame - from;
    // The copied range never links beyond its end.
    if (track != 0 && ++written == last) cell.flags = 0;
    writeCell(file, cell);
  }
  // 8 counts the i32 track and the 4-byte length field.
  return 8 + length.fill();
}

int framedata::PasteFrame(std::size_t length, const unsigned char* data, int track, int frame) {
  codec::ByteReader reader(data, length);
  std::int32_t source;
  std::uint32_t bytes;
  // A blob too short for its 8-byte header is refused with 0.
  if (!reader.i32(source) || !reader.u32(bytes)) return 0;
  // Only whole cells present are used, however large the stored count.
  const std::size_t count = std::min<std::size_t>(bytes, reader.remaining()) / kCellBytes;
  if (count == 0) return 1;

  std::vector<itemdata> cells;
  cells.reserve(count);
  const unsigned char* p = reader.here();
  for (std::size_t i = 0; i < count; ++i, p += kCellBytes) {
    itemdata cell = loadCell(p);
    // Added in 64 bits: pasting at 5 a cell stored as 2 gives 7, and any result below 0 or above
    // INT32_MAX refuses the paste before anything changes.
    const std::int64_t at = std::int64_t(cell.frame) + frame;
    if (at < 0 || at > std::numeric_limits<std::int32_t>::max()) return 0;
    cell.frame = static_cast<std::int32_t>(at);
    cells.push_back(cell);
  }
  const int last = cells.back().frame;

  // Only track to track or background to background; mixed pastes return 1 with nothing changed.
  const bool tracks = track >= 1 && source >= 1;
  const bool backgrounds = track == 0 && source == 0;
  if (!tracks && !backgrounds) return 1;
  // A CheckArea result of 1 or more refuses the paste before anything is erased.
  if (tracks && CheckArea(track, frame, last) >= 1) return 0;

  const item& target = tracks ? this->track(track) : m_background;
  // Frames are gathered first and erased afterwards, so the walk does not run over cells that
  // Erase or BGErase change.
  std::vector<int> erase;
  for (const itemdata* stored = target.firstCell(); stored; stored = stored->next) {
    if (stored->frame >= frame && stored->frame <= last) erase.push_back(stored->frame);
  }
  for (int at : erase) {
    if (tracks) {
      Erase(track, at);
    } else {
      BGErase(at);
    }
  }
  // Set and BGSet receive pointers to these local copies.
  for (itemdata& cell : cells) {
    if (tracks) {
      Set(track, &cell);
    } else {
      BGSet(&cell);
    }
  }
  return 1;
}
