#pragma once
// Prompts for a document with nobody to ask: messages go to a stream (or
// nowhere), nothing is ever chosen, and nothing is saved by asking.

#include <ostream>
#include <string>

#include "studio/shell/user_prompts.h"

namespace studio {

class StreamPrompts : public UserPrompts {
public:
  // Without a stream the messages are dropped.
  explicit StreamPrompts(std::ostream* messages = nullptr) : m_messages(messages) {}
  void message(const std::string& text, MessageIcon) override {
    if (m_messages) *m_messages << text << "\n";
  }
  std::string chooseFileToOpen(const std::string&) override { return {}; }
  std::string chooseFileToSave(const std::string&, const std::string&,
                               const std::string&) override {
    return {};
  }
  SaveAnswer askToSave(const std::string&) override { return SaveAnswer::Discard; }

private:
  std::ostream* m_messages;
};

}  // namespace studio
