#pragma once
// The export command's dialogs on screen: the config-picture dialog and the
// progress window that writes the screen saver.

#include <QPointer>
#include <QWidget>

#include "studio/shell/export_command.h"

class CTavrinexDoc;

class QtExportSteps : public studio::ExportSteps {
public:
  QtExportSteps(CTavrinexDoc& doc, studio::UserPrompts& prompts, QWidget* parent)
      : m_doc(doc), m_prompts(prompts), m_parent(parent) {}

  bool runConfigPictureDialog(CTavEngine& configEngine) override;
  bool runExportProgress(const std::string& path, CTavEngine& configEngine, RuntimeTarget target,
                         std::string& error) override;

private:
  CTavrinexDoc& m_doc;
  studio::UserPrompts& m_prompts;
  QPointer<QWidget> m_parent;
};
