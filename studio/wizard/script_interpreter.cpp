/*
 * Executes a wizard script statement by statement against the document. run pulls each statement
 * from m_cursor through parseStatement, and execute dispatches on its keyword: input keywords ask
 * through the StepPrompt, GET and CALC compute values, and TIMELINE, FIT, ZOOM, HOKAN and EFFECT
 * change the score or the project length. Results go into m_variables through assign and come back
 * through evaluate, and LOOP and _LOOP move m_cursor back to repeat statements.
 */
#include "studio/wizard/script_interpreter.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/shell/edit.h"
#include "studio/shell/project_settings_model.h"
#include "studio/shell/settings_step.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/wizard/fit_messages.h"

namespace wizard {

namespace {

// 32-bit results wrap instead of overflowing.
std::int32_t wrap(std::int64_t value) { return std::int32_t(std::uint32_t(value)); }

// Only cells that name a member or group and are not interpolated count; ZOOM, HOKAN and EFFECT
// skip all other cells.
bool isStored(const itemdata& cell) {
  return (cell.member != 0 || cell.group != 0) && cell.interpolated == 0;
}

}  // namespace

// Reseeds the C library's shared generator for RAND each time an interpreter is built.
ScriptInterpreter::ScriptInterpreter(CTavrinexDoc& doc, std::string text, StepPrompt& prompt)
    : m_doc(doc), m_text(std::move(text)), m_prompt(prompt) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::srand(unsigned(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

// done is checked before each statement runs, so at most budget statements execute, and END stops
// without using any budget. changedScore is reported however the run ends, since edits made
// earlier stay made.
RunReport ScriptInterpreter::run(std::int64_t budget) {
  RunReport report;
  Statement statement;
  for (std::int64_t done = 0; parseStatement(m_text, m_cursor, statement); ++done) {
    if (statement.keyword == "END") break;
    if (done == budget) {
      report.end = RunEnd::OutOfBudget;
      break;
    }
    execute(statement);
    if (m_cancelled) {
      report.end = RunEnd::Cancelled;
      break;
    }
  }
  report.changedScore = m_changed;
  return report;
}

std::optional<int> ScriptInterpreter::variable(const std::string& name) const {
  for (const auto& [key, value] : m_variables) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// A variable shadows the number its name reads as: once a variable named 5 is set, [5] yields its
// value. An unknown word reads as 0.
int ScriptInterpreter::evaluate(const std::string& text) const {
  if (auto value = variable(text)) return *value;
  return textToInt(text);
}

int ScriptInterpreter::item(const Statement& statement, std::size_t index) const {
  return index < statement.items.size() ? evaluate(statement.items[index]) : 0;
}

// Only the first output is written, updated in place when it already exists, which keeps names
// unique; a statement with no outputs discards the value.
void ScriptInterpreter::assign(const Statement& statement, int value) {
  if (statement.outputs.empty()) return;
  const std::string& name = statement.outputs.front();
  for (auto& [key, stored] : m_variables) {
    if (key == name) {
      stored = value;
      return;
    }
  }
  m_variables.emplace_back(name, value);
}

// A keyword matching no branch does nothing.
void ScriptInterpreter::execute(const Statement& statement) {
  const std::string& keyword = statement.keyword;
  if (auto kind = stepKindOf(keyword)) {
    ask(statement, *kind);
  } else if (keyword == "GET") {
    assign(statement, getSource(statement));
  } else if (keyword == "CALC") {
    assign(statement, calculate(statement));
  } else if (keyword == "LOOP") {
    // m_cursor already points past this LOOP, so each jump back resumes at the statement after it
    // and does not reset the count.
    m_loopStart = m_cursor;
    m_loopVariable.reset();
    if (!statement.outputs.empty()) m_loopVariable = statement.outputs.front();
    assign(statement, item(statement, 0));
  } else if (keyword == "_LOOP") {
    if (!m_loopVariable) return;
    for (auto& [key, value] : m_variables) {
      // The variable is decremented and the jump taken only while it is 2 or more, so a count of 3
      // runs the body with 3, 2 and 1, and a count of 1 or less runs it once.
      if (key != *m_loopVariable || value < 2) continue;
      --value;
      m_cursor = m_loopStart;
      return;
    }
  } else if (keyword == "TIMELINE") {
    if (m_doc.PlaceMember(item(statement, 0), item(statement, 1), item(statement, 2),
                          item(statement, 3), item(statement, 4))) {
      m_changed = true;
    }
  } else if (keyword == "FIT") {
    assign(statement, fit(statement));
  } else if (keyword == "ZOOM") {
    zoom(statement);
  } else if (keyword == "HOKAN") {
    const int kind = item(statement, 3);
    rewriteFlags(statement, [kind](std::int32_t) { return kind; });
  } else if (keyword == "EFFECT") {
    const std::int32_t bits = effectBits(item(statement, 3));
    // Every bit outside kLinkMask is cleared before the effect's bits are added, so only the link
    // bits survive.
    rewriteFlags(statement, [bits](std::int32_t flags) { return (flags & kLinkMask) | bits; });
  }
}

int ScriptInterpreter::getSource(const Statement& statement) const {
  const std::string source = statement.items.empty() ? std::string() : statement.items.front();
  const ProjectSettings& settings = *m_doc.settings();
  if (source == "WIDTH") return settings.width;
  if (source == "HEIGHT") return settings.height;
  if (source == "MEMBERWIDTH") return m_doc.engine()->cast->GetMemberSize(item(statement, 1)).cx;
  if (source == "MEMBERHEIGHT") return m_doc.engine()->cast->GetMemberSize(item(statement, 1)).cy;
  if (source == "RAND") {
    // Widened so that hi - lo cannot overflow; [RAND][1][7] gives span 6 and a result from 1 to 6.
    const std::int64_t lo = item(statement, 1);
    const std::int64_t span = std::int64_t(item(statement, 2)) - lo;
    // An empty range gives its lower end.
    if (span == 0) return int(lo);
    return wrap(lo + std::rand() % span);
  }
  return item(statement, 0);
}

int ScriptInterpreter::calculate(const Statement& statement) const {
  // Items apply strictly left to right with no precedence, each step wrapped to 32 bits:
  // [2][+][3][*][4] gives 20. An operand with no pending operator replaces the total, so [2][3]
  // gives 3, and a trailing operator is ignored.
  std::int64_t accumulator = 0;
  char pending = 0;
  for (const std::string& text : statement.items) {
    if (text == "+" || text == "-" || text == "*" || text == "/") {
      pending = text[0];
      continue;
    }
    const std::int64_t v = evaluate(text);
    switch (pending) {
      case '+':
        accumulator += v;
        break;
      case '-':
        accumulator -= v;
        break;
      case '*':
        accumulator *= v;
        break;
      // Division by zero gives 0.
      case '/':
        accumulator = v == 0 ? 0 : accumulator / v;
        break;
      default:
        accumulator = v;
        break;
    }
    accumulator = wrap(accumulator);
    pending = 0;
  }
  return int(accumulator);
}

void ScriptInterpreter::ask(const Statement& statement, StepKind kind) {
  StepModel step(m_doc, kind, statement);
  if (!m_prompt.ask(step)) {
    m_cancelled = true;
    return;
  }
  assign(statement, step.value());
  // Further outputs receive -1.
  for (std::size_t i = 1; i < statement.outputs.size(); ++i) {
    // assign writes only a statement's first output, hence one statement per extra name.
    Statement single;
    single.outputs.push_back(statement.outputs[i]);
    assign(single, -1);
  }
}

int ScriptInterpreter::fit(const Statement& statement) {
  // Items 0 to 3 are read as count, fits, neededLast and last; when fits reaches count, nothing is
  // asked and last comes back.
  const int count = item(statement, 0);
  const int fits = item(statement, 1);
  const int neededLast = item(statement, 2);
  const int last = item(statement, 3);
  if (fits >= count) return last;
  ProjectSettings& settings = *m_doc.settings();
  studio::UserPrompts& prompts = m_doc.prompts();
  const FitShortfall shortfall{count, fits, neededLast, settings.length};
  if (neededLast < settings.length) {
    return prompts.confirm(moveLastFrameQuestion(shortfall)) ? neededLast : last;
  }
  // The length must reach neededLast + 1 for neededLast to be a frame; widening keeps INT32_MAX
  // from overflowing.
  if (std::int64_t(neededLast) + 1 > studio::kLengthRange.high) {
    prompts.message(tooLongMessage(shortfall, studio::kLengthRange.high),
                    studio::MessageIcon::Warning);
    return last;
  }
  if (!prompts.confirm(lengthenQuestion(shortfall))) return last;
  {
    // Part of the run's step: undo and a cancelled run take it back too.
    studio::Edit edit(m_doc, "プロジェクト設定", studio::UpdateAll);
    studio::keepSettings(edit);
    settings.length = neededLast + 1;
  }
  m_doc.UpdateAllViews(studio::UpdateAll);
  m_changed = true;
  return neededLast;
}

int ScriptInterpreter::timelineTrack(const Statement& statement) const {
  // Scripts count tracks from 0; slot 0 of the score is no track of its own.
  // Widened so that the largest number does not overflow on the way.
  const std::int64_t track = std::int64_t(item(statement, 0)) + 1;
  return track >= 1 && track < framedata::kTracks ? int(track) : 0;
}

void ScriptInterpreter::zoom(const Statement& statement) {
  const int track = timelineTrack(statement);
  if (track == 0) return;
  framedata& score = *m_doc.engine()->score;
  // cell is a local copy, so the new size takes effect only through Set.
  itemdata cell = score.Get(track, item(statement, 1));
  if (!isStored(cell)) return;
  cell.width = item(statement, 2);
  cell.height = item(statement, 3);
  if (score.Set(track, &cell)) m_changed = true;
}

template <class Rewrite>
void ScriptInterpreter::rewriteFlags(const Statement& statement, Rewrite rewrite) {
  const int track = timelineTrack(statement);
  if (track == 0) return;
  framedata& score = *m_doc.engine()->score;
  // No stored cell lies past the last used frame, so huge ranges end there.
  const std::int64_t from = std::max(item(statement, 1), 0);
  const std::int64_t to =
      std::min<std::int64_t>(item(statement, 2), std::int64_t(score.GetUsedFrame(track)) + 1);
  // A negative start is raised to 0; an end at or before the start touches nothing.
  for (std::int64_t frame = from; frame < to; ++frame) {
    itemdata cell = score.Get(track, int(frame));
    if (!isStored(cell)) continue;
    cell.flags = rewrite(cell.flags);
    if (score.Set(track, &cell)) m_changed = true;
  }
}

}  // namespace wizard
