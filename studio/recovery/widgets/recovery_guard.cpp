/*
 * Builds the recovery chain only when a state folder path resolves and opens: folder, then a
 * writer for this run's copy, then a keeper bound to the document and writer, then an offer for
 * earlier runs' copies. If any step fails, m_folder and m_keeper stay null, and each public method
 * does nothing. A timer set from the profile's interval calls keep with the current time in
 * seconds.
 */
#include "studio/recovery/widgets/recovery_guard.h"

#include <QDateTime>
#include <QtGlobal>

#include "studio/recovery/recovery_folder.h"
#include "studio/recovery/recovery_keeper.h"
#include "studio/recovery/recovery_offer.h"
#include "studio/recovery/recovery_writer.h"
#include "studio/recovery/state_folder.h"
#include "studio/recovery/widgets/recovery_dialog.h"

RecoveryGuard::RecoveryGuard(CTavrinexDoc& doc, studio::DocumentFiles& files,
                             studio::Profile& profile, studio::UserPrompts& prompts) {
  const std::string path =
      studio::recoveryFolderPath(qEnvironmentVariable("XDG_STATE_HOME").toStdString(),
                                 qEnvironmentVariable("HOME").toStdString());
  // No folder path means the program runs without recovery copies, with no warning.
  if (path.empty()) return;
  auto folder = std::make_unique<studio::RecoveryFolder>(path);
  std::string error;
  if (!folder->open(&error)) {
    qWarning("recovery copies are off: %s", error.c_str());
    return;
  }
  // m_folder is set only after open succeeds, so a non-null folder is a usable one.
  m_folder = std::move(folder);
  m_writer = std::make_unique<studio::RecoveryWriter>(m_folder->ownCopyPath());
  m_keeper = std::make_unique<studio::RecoveryKeeper>(doc, *m_writer);
  m_offer = std::make_unique<studio::RecoveryOffer>(*m_folder, files, doc, prompts, *m_keeper);
  // A value of zero or less turns periodic copies off, and keepNow then does nothing too; for
  // example, 60 starts a 60000 ms timer.
  const int seconds = studio::recoveryIntervalSeconds(profile);
  if (seconds > 0) {
    connect(&m_timer, &QTimer::timeout, this,
            [this] { m_keeper->keep(QDateTime::currentSecsSinceEpoch()); });
    m_timer.start(seconds * 1000);
  }
}

RecoveryGuard::~RecoveryGuard() = default;

void RecoveryGuard::offerLeftCopies(QWidget* parent) {
  if (!m_folder) return;
  std::vector<studio::LeftCopy> copies = m_folder->leftCopies();
  if (copies.empty()) return;
  RecoveryDialog dialog(std::move(copies), *m_offer, parent);
  // exec blocks until the dialog closes, while the dialog uses the offer on this object.
  dialog.exec();
}

void RecoveryGuard::keepNow() {
  // Requires an active timer, so with copies turned off in the settings nothing is written.
  if (m_keeper && m_timer.isActive()) m_keeper->keepNow(QDateTime::currentSecsSinceEpoch());
}

void RecoveryGuard::settle() {
  if (m_keeper) m_keeper->settle();
}
