#pragma once
// Keeps this run's recovery copy in step with the document: at every interval
// a project with unsaved changes made since the last copy is copied (the
// project is put together in memory, where unchanged members cost nothing,
// and the writer's thread takes it to the disk); a project without unsaved
// changes has no copy.

#include <cstdint>
#include <optional>

class CTavrinexDoc;

namespace studio {

class Profile;
class RecoveryWriter;

// "[AutoSave] Seconds" of the settings file: the interval between copies, 0
// when recovery copies are turned off.
int recoveryIntervalSeconds(const Profile& profile);

class RecoveryKeeper {
public:
  RecoveryKeeper(CTavrinexDoc& doc, RecoveryWriter& writer) : m_doc(doc), m_writer(writer) {}

  // Called at every interval; now is the time the copy names.
  void keep(std::int64_t now);
  // As keep, and waits until the copy is on the disk; false when it could
  // not be written.
  bool keepNow(std::int64_t now);
  // The unsaved changes need no keeping any more (saved, or thrown away).
  void settle();

private:
  CTavrinexDoc& m_doc;
  RecoveryWriter& m_writer;
  // The document's change count the copy on the disk holds; none without a copy.
  std::optional<std::uint64_t> m_copied;
};

}  // namespace studio
