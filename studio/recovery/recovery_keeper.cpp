/*
 * Decides when this run's recovery copy is rewritten or removed. keep writes the project only
 * while the document is modified and either its change count differs from the copy's or the last
 * write failed. Once nothing is unsaved, the copy is removed. The writer does the disk work, and
 * m_copied records which change count was handed over.
 */
#include "studio/recovery/recovery_keeper.h"

#include <algorithm>

#include "engine/codec/container.h"
#include "platform/file.h"
#include "studio/recovery/recovery_copy.h"
#include "studio/recovery/recovery_writer.h"
#include "studio/shell/profile.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {

int recoveryIntervalSeconds(const Profile& profile) {
  // A negative setting is read as 0, which turns copies off; an unset one gives 120.
  return std::max(0, profile.getInt("AutoSave", "Seconds", 120));
}

void RecoveryKeeper::keep(std::int64_t now) {
  if (!m_doc.IsModified()) {
    if (m_copied) settle();
    return;
  }
  // A copy that could not be written is tried again.
  if (m_copied && *m_copied == m_doc.changeCount() && !m_writer.failed()) return;
  CMemFile project;
  // If the project cannot be put together, m_copied keeps its value and the next call tries again.
  if (!codec::writeProject(*m_doc.engine(), *m_doc.settings(), project)) return;
  m_writer.write(recoveryCopyBytes({m_doc.pathName(), now}, project.bytes()));
  // The count is recorded when the bytes are handed to the writer, not when they are written;
  // failed() covers a write that fails afterwards.
  m_copied = m_doc.changeCount();
}

bool RecoveryKeeper::keepNow(std::int64_t now) {
  keep(now);
  return m_writer.finish();
}

void RecoveryKeeper::settle() {
  m_writer.remove();
  m_copied.reset();
}

}  // namespace studio
