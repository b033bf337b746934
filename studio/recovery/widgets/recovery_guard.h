#pragma once
// Recovery copies in the running program: this run's copy kept at the
// interval of the settings, and the copies of earlier runs offered at start.
// Without a usable state folder the program runs without copies.

#include <QObject>
#include <QTimer>
#include <memory>

class CTavrinexDoc;
class QWidget;

namespace studio {
class DocumentFiles;
class Profile;
class RecoveryFolder;
class RecoveryKeeper;
class RecoveryOffer;
class RecoveryWriter;
class UserPrompts;
}  // namespace studio

class RecoveryGuard : public QObject {
  Q_OBJECT
public:
  // The folder is $XDG_STATE_HOME/tavrin/recovery (or ~/.local/state/...).
  RecoveryGuard(CTavrinexDoc& doc, studio::DocumentFiles& files, studio::Profile& profile,
                studio::UserPrompts& prompts);
  ~RecoveryGuard() override;

  // Shows the recovery dialog when earlier runs left copies.
  void offerLeftCopies(QWidget* parent);
  // Writes the copy of unsaved changes now and waits until it is on the disk.
  void keepNow();
  // The unsaved changes were saved or thrown away.
  void settle();

private:
  std::unique_ptr<studio::RecoveryFolder> m_folder;
  std::unique_ptr<studio::RecoveryWriter> m_writer;
  std::unique_ptr<studio::RecoveryKeeper> m_keeper;
  std::unique_ptr<studio::RecoveryOffer> m_offer;
  QTimer m_timer;
};
