#pragma once
// A document, a prompt that answers steps from a list, and a way to run a
// script text on them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cast/memberdata.h"
#include "engine/codec/container.h"
#include "engine/score/framedata.h"
#include "platform/file.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"
#include "studio/wizard/script_interpreter.h"

namespace wizard_test {

// Records each step it is shown and types the next answer, if any; the
// step numbered cancelAt (counting from 0) is cancelled.
class ListPrompt : public wizard::StepPrompt {
public:
  bool ask(wizard::StepModel& step) override {
    shown.push_back({step.kind(), step.value(), step.caption(), step.description()});
    if (int(shown.size()) - 1 == cancelAt) return false;
    if (next < answers.size()) step.setTyped(answers[next++]);
    return true;
  }
  struct Shown {
    wizard::StepKind kind;
    int start;
    std::string caption;
    std::string description;
  };
  std::vector<int> answers;
  std::size_t next = 0;
  int cancelAt = -1;
  std::vector<Shown> shown;
};

class WizardTest : public ::testing::Test {
protected:
  framedata& score() { return *doc.engine()->score; }
  memberdata& cast() { return *doc.engine()->cast; }
  void addMember(int slot, int width, int height) {
    auto bmp = studio_test::solidBmp(width, height, 0x3366CC);
    ASSERT_EQ(cast().SetMember(slot, bmp.data(), bmp.size(), 0), 1);
  }
  // Runs the script text and keeps the interpreter for its variables.
  wizard::RunReport run(const std::string& text,
                        std::int64_t budget = wizard::ScriptInterpreter::kStatementBudget) {
    interpreter = std::make_unique<wizard::ScriptInterpreter>(doc, text, prompt);
    return interpreter->run(budget);
  }
  // What a save writes: score, groups, labels, cast, sounds and settings.
  std::vector<BYTE> saved() {
    CMemFile file;
    EXPECT_TRUE(codec::writeProject(*doc.engine(), *doc.settings(), file, {}));
    return file.Detach();
  }
  int var(const std::string& name) {
    auto value = interpreter->variable(name);
    EXPECT_TRUE(value.has_value()) << name;
    return value.value_or(0);
  }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  ListPrompt prompt;
  std::unique_ptr<wizard::ScriptInterpreter> interpreter;
};

}  // namespace wizard_test
