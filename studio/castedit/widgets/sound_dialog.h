#pragma once
// "音声データの登録": the project's sounds, added from WAVE files, removed,
// played and stopped.

#include <QDialog>
#include <memory>

#include "studio/castedit/sound_registration.h"

class CTavrinexDoc;
class ReportList;

class SoundDialog : public QDialog {
  Q_OBJECT
public:
  SoundDialog(CTavrinexDoc& doc, studio::UserPrompts& prompts, QWidget* parent = nullptr);
  ~SoundDialog() override;

  ReportList* list() const { return m_list; }
  studio::SoundRegistration& registration() { return *m_registration; }

  void OnAdd();
  void OnDelete();
  void OnPlay();
  void OnStop();

protected:
  void done(int result) override;

private:
  void fillRows();
  int selectedRow() const;

  std::unique_ptr<studio::SoundRegistration> m_registration;
  ReportList* m_list = nullptr;
};

// Runs the dialog; OK puts its changes into the project as one undo step and
// updates every view. True for OK.
bool runSoundRegistrationDialog(QWidget* parent, CTavrinexDoc& doc, studio::UserPrompts& prompts);
