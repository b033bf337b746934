#pragma once
// Message boxes and file choosers for the document logic.

#include <QPointer>
#include <QWidget>

#include "studio/shell/user_prompts.h"

class QtPrompts : public studio::UserPrompts {
public:
  void setParentWindow(QWidget* parent) { m_parent = parent; }

  void message(const std::string& text, studio::MessageIcon icon) override;
  std::string chooseFileToOpen(const std::string& filter) override;
  std::vector<std::string> chooseFilesToOpen(const std::string& filter) override;
  std::string chooseFileToSave(const std::string& filter, const std::string& extension,
                               const std::string& suggested) override;
  studio::SaveAnswer askToSave(const std::string& title) override;
  bool confirm(const std::string& text) override;

private:
  QPointer<QWidget> m_parent;
};

// "name|patterns|name|patterns||" as a Qt filter list. Patterns also match
// upper-case names, since extensions are compared without regard to case.
QString qtFileFilter(const std::string& filter);
