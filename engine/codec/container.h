#pragma once
// The project file ("VODA_P20") and the screen-saver data block ("VODA_S21"):
// a short header and tagged chunks. One reader and one writer serve the
// authoring program, the runtime and the command-line tool.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/codec/project_settings.h"
#include "platform/file.h"

class CTavEngine;
class memberdata;

namespace codec {

// What a reader or writer is doing; the authoring program shows a text for
// each number.
enum ContainerStatus : int {
  kReadSettings = 0,
  kReadBitmaps = 1,
  kReadScore = 2,
  kReadGroups = 3,
  kReadMemberStatus = 4,
  kReadTexts = 5,
  kReadTextStatus = 6,
  kReadSounds = 7,
  kReadLabels = 8,
  kReadCompressedBitmaps = 9,
  kWriteSettings = 10,
  kWriteScore = 11,
  kWriteGroups = 12,
  kWriteCompressedBitmaps = 13,
  kWriteSounds = 14,
  kWriteTexts = 15,
  kWriteMemberStatus = 16,
  kWriteTextStatus = 17,
  kWriteLabels = 18,
  kBuildMembers = 19,
  kWriteConfigPicture = 20,
};

struct ContainerHooks {
  // A status was selected.
  std::function<void(int status)> status;
  // A member number is appended to the status shown.
  std::function<void(int member)> member;
  // While "BMPZ" is written: the member number of the record written last.
  std::atomic<int>* progress = nullptr;
};

enum class ContainerKind { Project, ScreenSaver };

enum class ReadOutcome {
  Loaded,
  WrongMagic,  // not a project (or not a screen-saver block)
};

// What a damaged file could not give. The rest of it is loaded as usual.
enum class ChunkProblem {
  Cut,      // the payload is shorter than its length says
  Refused,  // some of its records could not be taken
  Missing,  // never reached: the file ends before it
};

struct ChunkDamage {
  std::string tag;
  ChunkProblem problem;
};

struct ReadStatus {
  bool endsEarly = false;  // the file is shorter than the total in its header
  std::vector<ChunkDamage> damage;

  bool complete() const { return !endsEarly && damage.empty(); }
};

// What a chunk carries, for telling a user what was lost.
enum class ChunkContent { Settings, Score, Members, Sounds, Labels, ConfigPicture, Other };
ChunkContent chunkContent(const std::string& tag);

struct ReadOptions {
  ContainerKind kind = ContainerKind::Project;
  // Where "P_DT" goes; the engine's own settings when null.
  ProjectSettings* settings = nullptr;
  // The runtime's link strings ("LURL", CP932); "LURL" is skipped when null.
  std::vector<std::string>* links = nullptr;
  ContainerHooks hooks;
  // Filled with what was cut, refused or missing when not null.
  ReadStatus* status = nullptr;
  // Keeps each bitmap member's stream with the member, so saving it again
  // unchanged needs no compression (for a program that saves what it loads).
  bool keepMemberStreams = false;
  // When set, "BMPZ" records are not inflated: each one's member number and
  // where its zlib stream lies in the file are handed over instead, and its
  // slot stays empty. False refuses the record.
  std::function<bool(int number, std::int64_t at, std::uint32_t size)> deferMember;
};

// Reads from the file's current position into the engine, which is emptied
// first. Lengths, counts and slots are checked against the bytes present: a
// damaged file loads what it holds intact and never more.
ReadOutcome readContainer(CTavEngine& engine, CFile& file, const ReadOptions& options);

// Reads only the "CONG" records of a screen-saver block into slot 0 of cast.
bool readConfigPicture(memberdata& cast, CFile& file);

// Writers leave the file at the end of what they wrote; false when a write
// failed.
bool writeProject(CTavEngine& engine, const ProjectSettings& settings, CFile& file,
                  const ContainerHooks& hooks = {});
bool writeScreenSaver(CTavEngine& engine, const ProjectSettings& settings, memberdata& configCast,
                      const std::vector<BYTE>& runtimeImage, CFile& file,
                      const ContainerHooks& hooks = {});

// Writes one chunk (tag, length, payload from the producer) and returns the
// payload length.
std::int64_t writeChunk(CFile& file, const char tag[4], const std::function<void()>& producer);

}  // namespace codec
