#pragma once
// Prompts for a document with nobody to ask: messages go to a stream (or
// nowhere), nothing is ever chosen, and nothing is saved by asking.

#include <ostream>
#include <string>

#include "studio/shell/user_prompts.h"

namespace studio {

class StreamPrompts : public UserPrompts {
public:
  // Without a stream the messages are dropped. Questions are answered no,
  // or yes when the user agreed beforehand.
  explicit StreamPrompts(std::ostream* messages = nullptr, bool agree = false)
      : m_messages(messages), m_agree(agree) {}
  void message(const std::string& text, MessageIcon) override {
    if (m_messages) *m_messages << text << "\n";
  }
  std::string chooseFileToOpen(const std::string&) override { return {}; }
  std::string chooseFileToSave(const std::string&, const std::string&,
                               const std::string&) override {
    return {};
  }
  SaveAnswer askToSave(const std::string&) override { return SaveAnswer::Discard; }
  bool confirm(const std::string& text) override {
    if (m_messages) *m_messages << text << (m_agree ? " -> はい" : " -> いいえ") << "\n";
    return m_agree;
  }

private:
  std::ostream* m_messages;
  bool m_agree;
};

}  // namespace studio
