/*
 * Builds what the start-up recovery dialog shows for each left copy, and carries out a restore.
 * restore reads the copy and has DocumentFiles open it under the copy's project path. It then
 * writes this run's own copy at once through RecoveryKeeper::keepNow, before the old copy is
 * removed. Damaged copies, and copies read only in part, are moved aside and reported through
 * UserPrompts.
 */
#include "studio/recovery/recovery_offer.h"

#include <ctime>
#include <filesystem>

#include "platform/file.h"
#include "studio/recovery/recovery_keeper.h"
#include "studio/shell/damage_texts.h"
#include "studio/shell/document_files.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/user_prompts.h"

namespace studio {
namespace {

std::string localTime(std::int64_t seconds) {
  const std::time_t time = std::time_t(seconds);
  std::tm parts{};
  // The time text is empty when the seconds cannot be converted.
  if (!::localtime_r(&time, &parts)) return {};
  char text[32];
  // This format gives 19 characters, well within the 32-byte buffer.
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
  return text;
}

}  // namespace

std::string recoveryOfferText() {
  return "前回、タヴリンが正しく終了しなかったため、保存されていない変更が残っています。\n"
         "復元するプロジェクトを選んでください。";
}

RecoveryRow recoveryRow(const LeftCopy& copy) {
  RecoveryRow row;
  const std::filesystem::path project(copy.readable ? copy.header.projectPath : std::string());
  // An unreadable copy has no path to show, so its folder stays empty too.
  row.project = !copy.readable    ? "(壊れたコピー)"
                : project.empty() ? "無題"
                                  : project.filename().string();
  row.folder = project.empty() ? std::string() : project.parent_path().string();
  row.time = localTime(copy.readable ? copy.header.madeAt : copy.modifiedAt);
  return row;
}

void RecoveryOffer::reportDamaged(const LeftCopy& copy) {
  const std::string aside = m_folder.keepAside(copy.file);
  std::string text =
      "復元用のコピー (" + recoveryRow(copy).time + ") は壊れているため、復元できません。";
  if (!aside.empty()) text += "\nコピーは次の場所に残してあります。\n" + aside;
  m_prompts.message(text, MessageIcon::Stop);
}

RestoreResult RecoveryOffer::restore(const LeftCopy& copy, std::int64_t now) {
  RecoveryCopyHeader header;
  std::vector<BYTE> project;
  std::string why;
  if (!RecoveryFolder::readCopy(copy.file, &header, &project, &why)) {
    reportDamaged(copy);
    return RestoreResult::Damaged;
  }
  CMemFile file(std::move(project));
  switch (m_files.restoreDocument(file, header.projectPath)) {
    case DocumentFiles::Restore::Cancelled:
      return RestoreResult::Cancelled;
    case DocumentFiles::Restore::NotAProject:
      reportDamaged(copy);
      return RestoreResult::Damaged;
    case DocumentFiles::Restore::Restored:
      break;
  }
  // This run's own copy is written before the old copy is touched, so the changes are on the disk
  // in one copy or the other.
  const bool written = m_keeper.keepNow(now);
  if (!m_doc.loadStatus().complete()) {
    // What could not be read may still be found in the copy by hand.
    m_folder.keepAside(copy.file);
    m_prompts.message(damagedFileWarning(recoveryRow(copy).project, m_doc.loadStatus()),
                      MessageIcon::Warning);
    return RestoreResult::RestoredInPart;
  }
  // If the own copy could not be written, the old copy stays in the folder.
  if (written) RecoveryFolder::remove(copy.file);
  return RestoreResult::Restored;
}

}  // namespace studio
