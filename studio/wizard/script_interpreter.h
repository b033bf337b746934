#pragma once
// Runs one wizard script over the document: a flat list of integer
// variables, one loop, input steps through a prompt, and statements that
// place, resize, link and decorate cells.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "studio/wizard/script_statement.h"
#include "studio/wizard/step_model.h"

class CTavrinexDoc;

namespace wizard {

// Asks the user for the value of one input step.
class StepPrompt {
public:
  virtual ~StepPrompt() = default;
  // Shows the step modally; the value the step holds afterwards is used.
  // False when the user cancelled the run ("ｷｬﾝｾﾙ" or Escape).
  virtual bool ask(StepModel& step) = 0;
};

enum class RunEnd { Finished, OutOfBudget, Cancelled };

struct RunReport {
  RunEnd end = RunEnd::Finished;
  bool changedScore = false;
};

class ScriptInterpreter {
public:
  // Enough for any real script; a runaway loop stops here instead of hanging.
  static constexpr std::int64_t kStatementBudget = 10'000'000;

  // text: the script's CP932 bytes.
  ScriptInterpreter(CTavrinexDoc& doc, std::string text, StepPrompt& prompt);

  RunReport run(std::int64_t budget = kStatementBudget);

  // A variable's value, or nullopt when it was never set.
  std::optional<int> variable(const std::string& name) const;
  // An item's value: the variable of that exact name, else the number it reads as.
  int evaluate(const std::string& item) const;

private:
  void execute(const Statement& statement);
  void assign(const Statement& statement, int value);
  int item(const Statement& statement, std::size_t index) const;
  int getSource(const Statement& statement) const;
  int calculate(const Statement& statement) const;
  void ask(const Statement& statement, StepKind kind);
  // The score track a statement's first item names, or 0 when it names none.
  int timelineTrack(const Statement& statement) const;
  void zoom(const Statement& statement);
  // FIT: says how many of the members fit and offers a later last frame.
  int fit(const Statement& statement);
  // Rewrites the flags of every stored cell of a track in [from, to).
  template <class Rewrite>
  void rewriteFlags(const Statement& statement, Rewrite rewrite);

  CTavrinexDoc& m_doc;
  std::string m_text;
  StepPrompt& m_prompt;
  std::size_t m_cursor = 0;
  std::vector<std::pair<std::string, std::int32_t>> m_variables;
  std::size_t m_loopStart = 0;
  std::optional<std::string> m_loopVariable;  // none before the first LOOP with an output
  bool m_changed = false;
  bool m_cancelled = false;
};

}  // namespace wizard
