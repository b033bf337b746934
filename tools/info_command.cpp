// tavrin-tool info FILE: what a project or screen saver holds, as JSON.

#include <ostream>

#include "engine/cast/memberdata.h"
#include "engine/codec/byte_io.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "platform/encoding.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/json_writer.h"
#include "tools/project_file.h"

namespace tool {

namespace {

// Shows a four-byte chunk tag as text, keeping printable ASCII bytes (0x20 to 0x7E) and putting
// '?' for any other, so the JSON string never holds control bytes; for example the bytes
// 'L','I','S',0x01 come out as "LIS?".
std::string tagText(const BYTE* tag) {
  std::string text;
  for (int i = 0; i < 4; ++i) text += (tag[i] >= 0x20 && tag[i] < 0x7F) ? char(tag[i]) : '?';
  return text;
}

// Lists chunk headers starting 12 bytes after file.blockOffset. Each header is a four-byte tag
// followed by a 32-bit length read with codec::loadU32, and the next header lies 8 + length bytes
// on, so a header at 12 with length 100 puts the next one at 120. The walk ends when fewer than 8
// bytes are left, which also ends it when a length points past the end; lengths are reported as
// stored.
void writeChunks(JsonWriter& json, const ContainerFile& file) {
  json.beginArray("chunks");
  const std::vector<BYTE>& bytes = file.bytes;
  for (std::size_t at = file.blockOffset + 12; at + 8 <= bytes.size();) {
    const std::uint32_t length = codec::loadU32(bytes.data() + at + 4);
    json.beginObject();
    json.string("tag", tagText(bytes.data() + at));
    json.number("length", length);
    json.endObject();
    at += 8 + std::size_t(length);
  }
  json.endArray();
}

// Whether the file was whole, and what a damaged one could not give.
void writeCompleteness(JsonWriter& json, const codec::ReadStatus& status) {
  json.boolean("complete", status.complete());
  // The "ends-early" problem, when present, comes first, then one entry per damaged chunk with its
  // tag and problem name.
  json.beginArray("problems");
  if (status.endsEarly) {
    json.beginObject();
    json.string("problem", "ends-early");
    json.endObject();
  }
  for (const codec::ChunkDamage& damage : status.damage) {
    json.beginObject();
    json.string("chunk", damage.tag);
    json.string("problem", problemName(damage.problem));
    json.endObject();
  }
  json.endArray();
}

void writeMembers(JsonWriter& json, const memberdata& cast) {
  json.beginArray("members");
  for (int slot = 0; slot < memberdata::kSlots; ++slot) {
    const memberdata::b_data2& record = cast.slotRecord(slot);
    // Slots whose record has no source, display or text are skipped; a member type of 1 is
    // reported as text and every other type as bitmap.
    if (!record.source && !record.display && !record.text) continue;
    const CSize size = cast.GetMemberSize(slot);
    json.beginObject();
    json.number("slot", slot);
    json.string("type", cast.GetMemberType(slot) == 1 ? "text" : "bitmap");
    json.number("width", size.cx);
    json.number("height", size.cy);
    json.number("bpp", cast.GetMemberBitsPixel(slot));
    json.number("rotation", record.rotation);
    json.number("transparent", std::int32_t(record.transparent));
    json.number("labelJump", record.labelJump);
    json.endObject();
  }
  json.endArray();
}

void writeSounds(JsonWriter& json, const memberdata& cast) {
  json.beginArray("sounds");
  for (int slot = 0; slot < memberdata::kSounds; ++slot) {
    const CWave& sound = cast.wave[slot];
    // Slots where Get() gives nothing are skipped; names are converted from CP932 to UTF-8, and a
    // null name is written as an empty string.
    if (!sound.Get()) continue;
    json.beginObject();
    json.number("slot", slot);
    json.string("name", platform::cp932ToUtf8(sound.GetWavName() ? sound.GetWavName() : ""));
    json.number("loop", sound.GetFlag());
    json.number("size", sound.Size());
    json.endObject();
  }
  json.endArray();
}

void writeLabels(JsonWriter& json, const framedata& score) {
  json.beginArray("labels");
  // Labels come in the order of their linked list, from firstLabel along next.
  for (const labeldata* record = score.labels().firstLabel(); record; record = record->next) {
    json.beginObject();
    json.number("frame", record->frame);
    json.string("name", platform::cp932ToUtf8(record->name));
    json.numbers("jump", {record->jump[0], record->jump[1], record->jump[2], record->jump[3],
                          record->jump[4]});
    json.number("sound", record->sound);
    json.endObject();
  }
  json.endArray();
}

void writeCells(JsonWriter& json, const framedata& score) {
  json.beginArray("cells");
  for (int track = 0; track < framedata::kTracks; ++track) {
    // Track 0 is read from the background and every other track from track(), and all cells go
    // into one flat array, each tagged with its track.
    const item& cells = track == 0 ? score.background() : score.track(track);
    for (const itemdata* cell = cells.firstCell(); cell; cell = cell->next) {
      json.beginObject();
      json.number("track", track);
      json.number("frame", cell->frame);
      json.number("member", cell->member);
      json.number("group", cell->group);
      json.number("x", cell->x);
      json.number("y", cell->y);
      json.number("width", cell->width);
      json.number("height", cell->height);
      json.number("flip", cell->flip);
      json.number("flags", cell->flags);
      json.endObject();
    }
  }
  json.endArray();
}

void writeGroups(JsonWriter& json, const framedata& score) {
  json.beginArray("groups");
  for (int slot = 0; slot < framedata::kGroups; ++slot) {
    const std::vector<GroupEntry>& entries = score.groupTable(slot);
    // Empty group tables are left out; each entry is written as an unnamed one-line array of
    // member, offset, width and height.
    if (entries.empty()) continue;
    json.beginObject();
    json.number("slot", slot);
    json.beginArray("entries");
    for (const GroupEntry& entry : entries) {
      json.numbers({}, {entry.member, entry.offset, entry.width, entry.height});
    }
    json.endArray();
    json.endObject();
  }
  json.endArray();
}

// Takes no options and exactly one FILE; a parse error prints the parser's message, and any other
// count of arguments prints "expected one FILE".
int runInfo(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words, {}, {}, error);
  if (!args || args->positional().size() != 1) {
    err << "tavrin-tool info: " << (args ? "expected one FILE" : error) << "\n";
    return kExitBadArguments;
  }
  const std::string& path = args->positional()[0];
  ContainerFile file;
  CTavEngine engine;
  codec::ReadStatus status;
  // status is passed to loadContainer and written as the first part of the output, before the
  // settings; an open or load failure gives kExitBadFile.
  if (!openContainerFile(path, file, error) || !loadContainer(file, engine, error, &status)) {
    err << "tavrin-tool info: " << path << ": " << error << "\n";
    return kExitBadFile;
  }
  const ProjectSettings& settings = *engine.settings;
  JsonWriter json(out);
  json.beginObject();
  writeCompleteness(json, status);
  json.beginObject("settings");
  json.number("width", settings.width);
  json.number("height", settings.height);
  json.number("backColor", settings.backColor);
  json.number("backMode", settings.backMode);
  json.number("speed", settings.speed);
  json.number("length", settings.length);
  json.endObject();
  // Top-level keys come in this order: complete, problems, settings, chunks, members, sounds,
  // labels, cells, groups.
  writeChunks(json, file);
  writeMembers(json, *engine.cast);
  writeSounds(json, *engine.cast);
  writeLabels(json, *engine.score);
  writeCells(json, *engine.score);
  writeGroups(json, *engine.score);
  json.endObject();
  // finish ends the output with a newline after the closing brace.
  json.finish();
  return kExitOk;
}

// Ties the name "info" and its usage text to runInfo for the command registry.
const CommandRegistration kInfo{{"info", "info FILE", runInfo}};

}  // namespace

}  // namespace tool
