// tavrin-tool wizard SCRIPT.pst --project IN.nap --out OUT.nap [--answer V]... [--yes]
// Runs a wizard script on a project as the program's wizard does; each step
// takes the next answer as if typed into its dialog, and its questions are
// answered no (yes with --yes).

#include <climits>
#include <filesystem>
#include <ostream>

#include "platform/encoding.h"
#include "studio/wizard/script_files.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/tool_document.h"

namespace tool {

namespace {

class AnswerPrompt : public wizard::StepPrompt {
public:
  AnswerPrompt(std::vector<int> answers, std::ostream& out)
      : m_answers(std::move(answers)), m_out(out) {}
  bool ask(wizard::StepModel& step) override {
    // No answer left: the dialog's start value, as when OK is pressed at once.
    if (m_next < m_answers.size()) step.setTyped(m_answers[m_next++]);
    m_out << "step " << ++m_steps << ": " << platform::cp932ToUtf8(step.caption());
    if (!step.description().empty()) m_out << " / " << platform::cp932ToUtf8(step.description());
    m_out << " -> " << step.value() << "\n";
    return true;  // a batch run has nobody to cancel it
  }
  std::size_t unused() const { return m_answers.size() - m_next; }

private:
  std::vector<int> m_answers;
  std::size_t m_next = 0;
  int m_steps = 0;
  std::ostream& m_out;
};

int runWizard(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words, {"project", "out", "answer"}, {"yes"}, error);
  auto fail = [&](const std::string& message, int code) {
    err << "tavrin-tool wizard: " << message << "\n";
    return code;
  };
  if (!args) return fail(error, kExitBadArguments);
  if (args->positional().size() != 1) return fail("expected one SCRIPT.pst", kExitBadArguments);
  const auto project = args->value("project");
  const auto target = args->value("out");
  if (!project) return fail("--project is missing", kExitBadArguments);
  if (!target) return fail("--out is missing", kExitBadArguments);
  std::vector<int> answers;
  for (const std::string& text : args->values("answer")) {
    const auto answer = parseWholeNumber(text, INT_MIN, INT_MAX);
    if (!answer)
      return fail("--answer must be a whole number, not \"" + text + "\"", kExitBadArguments);
    answers.push_back(int(*answer));
  }

  ToolDocument document(err, args->has("yes"));
  if (!document.load(*project, error)) return fail(*project + ": " + error, kExitBadFile);
  const std::filesystem::path script(args->positional()[0]);
  AnswerPrompt prompt(std::move(answers), out);
  const wizard::WizardOutcome outcome =
      wizard::runScript(document.doc, {script.stem().string(), script.string()}, prompt);
  if (!outcome.message.empty()) err << "tavrin-tool wizard: " << outcome.message << "\n";
  if (!outcome.ran && !outcome.message.empty()) return kExitBadFile;
  if (prompt.unused() > 0) {
    err << "tavrin-tool wizard: " << prompt.unused() << " answer(s) left over\n";
  }
  if (!document.save(*target, error)) return fail(*target + ": " + error, kExitBadFile);
  return kExitOk;
}

const CommandRegistration kWizard{
    {"wizard", "wizard SCRIPT.pst --project IN.nap --out OUT.nap [--answer V]... [--yes]",
     runWizard}};

}  // namespace

}  // namespace tool
