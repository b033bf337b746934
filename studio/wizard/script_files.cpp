/*
 * Lists the wizard's .pst scripts across an ordered set of folders, reads one into its text and
 * runs it through ScriptInterpreter inside a single studio::Edit. findScripts sorts each folder on
 * its own and keeps only the first entry for each title. readScript checks that the file can be
 * read, is not too large and yields a statement. runScript then either keeps the run's changes as
 * one undo step or cancels the edit when the user cancelled a step.
 */
#include "studio/wizard/script_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/wizard/script_statement.h"

namespace wizard {

namespace fs = std::filesystem;

namespace {

// Far beyond any hand-written script; a larger file is not one.
constexpr std::uintmax_t kMaxScriptBytes = 4u << 20;

// Only regular files whose extension is .pst, in any letter case, count. An entry whose type
// cannot be read counts as not a script.
bool isScriptFile(const fs::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error)) return false;
  std::string ext = entry.path().extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".pst";
}

}  // namespace

std::string_view scriptText(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

std::vector<std::string> scriptFolders(const std::string& programDir, const std::string& dataHome,
                                       const std::string& home) {
  const fs::path program(programDir);
  // The installed folder is found relative to the program: one level up, then
  // share/tavrin/scripts.
  std::vector<std::string> folders{(program / "scripts").string(),
                                   (program / ".." / "share" / "tavrin" / "scripts").string()};
  // An empty data home falls back to the home folder. With neither, only the two program folders
  // are searched.
  if (!dataHome.empty()) {
    folders.push_back((fs::path(dataHome) / "tavrin" / "scripts").string());
  } else if (!home.empty()) {
    folders.push_back((fs::path(home) / ".local" / "share" / "tavrin" / "scripts").string());
  }
  return folders;
}

std::vector<ScriptEntry> findScripts(const std::vector<std::string>& folders) {
  std::vector<ScriptEntry> found;
  for (const std::string& folder : folders) {
    std::vector<ScriptEntry> here;
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder yields no entries instead of
    // throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
      if (isScriptFile(entry)) {
        here.push_back({entry.path().stem().string(), entry.path().string()});
      }
    }
    std::sort(here.begin(), here.end(),
              [](const ScriptEntry& a, const ScriptEntry& b) { return a.title < b.title; });
    for (ScriptEntry& entry : here) {
      // A title already taken by an earlier folder is skipped, so the earliest folder wins.
      const bool known = std::any_of(found.begin(), found.end(),
                                     [&](const ScriptEntry& e) { return e.title == entry.title; });
      if (!known) found.push_back(std::move(entry));
    }
  }
  return found;
}

bool readScript(const ScriptEntry& script, std::string& text, std::string& message) {
  const std::string named = "スクリプト「" + script.title + "」";
  std::error_code error;
  const std::uintmax_t size = fs::file_size(script.path, error);
  std::ifstream in(script.path, std::ios::binary);
  // A failure to get the size and a failure to open give the same message.
  if (error || !in) {
    message = named + "を読み込めません。";
    return false;
  }
  if (size > kMaxScriptBytes) {
    message = named + "は大きすぎるため読み込めません。";
    return false;
  }
  // The buffer holds exactly the reported size; a short read fails below.
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), std::streamsize(bytes.size()))) {
    message = named + "を読み込めません。";
    return false;
  }
  text = std::string(scriptText(bytes));
  // A text without a single statement would do nothing; say why instead.
  std::size_t cursor = 0;
  Statement first;
  // An empty file skips this check and returns true with empty text, which runScript treats as
  // nothing to run. A file that starts with a NUL byte has bytes but empty text, so it reaches
  // parseStatement with nothing to parse.
  if (!bytes.empty() && !parseStatement(text, cursor, first)) {
    message = named + "には命令がありません。テキストファイルではないかもしれません。";
    return false;
  }
  return true;
}

WizardOutcome runScript(CTavrinexDoc& doc, const ScriptEntry& script, StepPrompt& prompt,
                        std::int64_t budget) {
  WizardOutcome outcome;
  std::string text;
  if (!readScript(script, text, outcome.message)) return outcome;
  // An empty script returns with ran false and no message.
  if (text.empty()) return outcome;
  // The whole run undoes as one step.
  studio::Edit edit(doc, "自動作成", studio::UpdateAll);
  // The text is moved into the interpreter and is not used again here.
  ScriptInterpreter interpreter(doc, std::move(text), prompt);
  const RunReport report = interpreter.run(budget);
  outcome.ran = true;
  outcome.changedScore = report.changedScore;
  if (report.end == RunEnd::Cancelled) {
    // Everything the run changed goes at once, and leaves no step behind.
    edit.cancel();
    outcome.cancelled = true;
    return outcome;
  }
  // Running out of budget does not cancel the edit, so the cells placed so far stay in the
  // document, and the message says so.
  if (report.end == RunEnd::OutOfBudget) {
    outcome.message =
        "スクリプト「" + script.title +
        "」は長く続きすぎるため途中で止めました。それまでに置いたセルは残っています。";
  }
  return outcome;
}

}  // namespace wizard
