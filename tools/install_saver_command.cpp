// tavrin-tool install-saver FILE.scr [--name NAME] [--idle FORM [--minutes N]]
// [--remove]: puts an exported screen saver into the user's programs folder
// and XScreenSaver's list of programs, or (with --idle) into what starts it
// when the session is idle, or takes it out again.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/file.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/idle_install.h"
#include "tools/project_file.h"
#include "tools/saver_programs_list.h"

namespace tool {

namespace {

namespace fs = std::filesystem;

// Every message this command writes to err begins with this prefix.
constexpr const char* kPrefix = "tavrin-tool install-saver: ";

// Reads the file's bytes unchanged; false when it cannot be opened or the stream ended up bad.
bool readWhole(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return !in.bad();
}

// Writes through SafeSaveFile (open, write, commit) and only then sets the mode with chmod, so a
// chmod failure leaves the new content in place with whatever mode it was created with. The save's
// own error message is used when it has one, otherwise a generic one.
bool writeSafely(const fs::path& path, const std::string& bytes, mode_t mode, std::string& error) {
  SafeSaveFile save(path.string());
  if (!save.open()) {
    error = save.error();
    return false;
  }
  if (!save.file().Write(bytes.data(), UINT(bytes.size())) || !save.commit()) {
    error = save.error().empty() ? "cannot write the file" : save.error();
    return false;
  }
  if (::chmod(path.c_str(), mode) != 0) {
    error = "cannot set its permissions";
    return false;
  }
  return true;
}

// The installed program's file name: the saver's own, without characters no
// list entry can hold.
std::string programFileName(const fs::path& saver) {
  // Control bytes, DEL, single and double quotes and backslashes each become '_'; spaces and other
  // bytes stay, so it's.scr becomes it_s.scr, while a name with spaces is left for shellWord or
  // plainPath to judge.
  std::string name = saver.filename().string();
  for (char& c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '\'' || c == '"' || c == '\\') c = '_';
  }
  return name;
}

struct Places {
  fs::path programs;  // ~/.local/bin
  fs::path settings;  // ~/.xscreensaver
  fs::path config;    // $XDG_CONFIG_HOME, ~/.config
};

// HOME must be set and non-empty. XDG_CONFIG_HOME is used only when it starts with '/', so an
// unset or relative value such as "cfg" falls back to HOME/.config.
bool findPlaces(Places& places, std::string& error) {
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    error = "HOME is not set";
    return false;
  }
  places.programs = fs::path(home) / ".local" / "bin";
  places.settings = fs::path(home) / ".xscreensaver";
  const char* config = std::getenv("XDG_CONFIG_HOME");
  places.config = config && *config == '/' ? fs::path(config) : fs::path(home) / ".config";
  return true;
}

// The settings text, or an empty one when there is no file yet.
bool readSettings(const fs::path& path, bool& exists, std::string& text, std::string& error) {
  std::error_code ec;
  // An error while checking counts as no file, giving exists false and empty text.
  exists = fs::exists(path, ec);
  text.clear();
  if (!exists) return true;
  if (!readWhole(path, text)) {
    error = path.string() + ": cannot read the file";
    return false;
  }
  // A NUL byte marks the file as not text, and it is refused rather than edited.
  if (text.find('\0') != std::string::npos) {
    error = path.string() + ": not a text file; left untouched";
    return false;
  }
  return true;
}

// Keeps the previous settings beside them, then writes the new ones.
bool replaceSettings(const fs::path& path, bool existed, const std::string& before,
                     const std::string& after, std::string& error) {
  // The old settings go to a .bak beside them first, replacing any earlier backup; if that write
  // fails, the settings file itself is not touched.
  if (existed) {
    const fs::path backup = path.string() + ".bak";
    if (!writeSafely(backup, before, 0600, error)) {
      error = backup.string() + ": " + error;
      return false;
    }
  }
  if (!writeSafely(path, after, 0600, error)) {
    error = path.string() + ": " + error;
    return false;
  }
  return true;
}

// Copies the screen saver into the programs folder; an exit code.
int writeProgram(const ContainerFile& container, const fs::path& target, std::ostream& err) {
  std::string error;
  std::error_code ec;
  // A failure to create the folder is not reported here; the write below then fails and reports
  // it.
  fs::create_directories(target.parent_path(), ec);
  const std::string bytes(container.bytes.begin(), container.bytes.end());
  // Mode 0755 makes the copy executable; the container's bytes are written unchanged.
  if (!writeSafely(target, bytes, 0755, error)) {
    err << kPrefix << target.string() << ": " << error << "\n";
    return kExitBadFile;
  }
  return kExitOk;
}

bool openSaver(const fs::path& saver, ContainerFile& container, std::ostream& err) {
  std::string error;
  // A file that opens but is not of kind ScreenSaver is refused with "not a screen saver".
  if (!openContainerFile(saver.string(), container, error) ||
      container.kind != codec::ContainerKind::ScreenSaver) {
    err << kPrefix << saver.string() << ": " << (error.empty() ? "not a screen saver" : error)
        << "\n";
    return false;
  }
  return true;
}

// The idle starters run the program through a shell or an entry's word
// splitting, so its path must need no quoting.
bool idlePathOk(const fs::path& target, std::ostream& err) {
  if (plainPath(target.string())) return true;
  err << kPrefix << target.string()
      << ": rename the screen saver to letters, digits, \".\", \"-\" or \"_\" for --idle\n";
  return false;
}

int installIdle(const fs::path& saver, IdleForm form, int minutes, const Places& places,
                std::ostream& out, std::ostream& err) {
  ContainerFile container;
  // Order: check the saver, check the target path, copy the program, then add the starter; if the
  // starter step fails, the copied program stays installed.
  if (!openSaver(saver, container, err)) return kExitBadFile;
  const fs::path target = places.programs / programFileName(saver);
  if (!idlePathOk(target, err)) return kExitBadArguments;
  if (const int code = writeProgram(container, target, err); code != kExitOk) return code;
  out << "installed " << target.string() << "\n";
  return installIdleStarter(form, target, minutes, places.config, out, err);
}

int removeIdle(const fs::path& saver, IdleForm form, const Places& places, std::ostream& out,
               std::ostream& err) {
  // The saver file is not opened here, so removal works from its name alone; the installed program
  // is deleted only after the starter was removed, and a failed delete is not reported.
  const fs::path target = places.programs / programFileName(saver);
  if (!idlePathOk(target, err)) return kExitBadArguments;
  const int code = removeIdleStarter(form, target, places.config, out, err);
  std::error_code ec;
  if (code == kExitOk && fs::remove(target, ec)) out << "removed " << target.string() << "\n";
  return code;
}

int install(const fs::path& saver, const std::string& name, const Places& places, std::ostream& out,
            std::ostream& err) {
  // Everything that can be refused (the saver, the command word, reading and editing the settings)
  // is checked before anything is written, so such a refusal leaves both the programs folder and
  // the settings unchanged.
  std::string error;
  ContainerFile container;
  if (!openSaver(saver, container, err)) return kExitBadFile;
  const fs::path target = places.programs / programFileName(saver);
  const auto command = shellWord(target.string());
  if (!command) {
    err << kPrefix << target.string() << ": a path XScreenSaver cannot run\n";
    return kExitBadArguments;
  }
  bool existed = false;
  std::string before;
  if (!readSettings(places.settings, existed, before, error)) {
    err << kPrefix << error << "\n";
    return kExitBadFile;
  }
  const auto after = addSaverProgram(before, {name, *command}, error);
  if (!after) {
    err << kPrefix << places.settings.string() << ": " << error << "; left untouched\n";
    return kExitBadFile;
  }
  // The program is copied before the settings are replaced; if replacing then fails, the copy
  // remains.
  if (const int code = writeProgram(container, target, err); code != kExitOk) return code;
  if (!replaceSettings(places.settings, existed, before, *after, error)) {
    err << kPrefix << error << "\n";
    return kExitBadFile;
  }
  out << "installed \"" << name << "\" as " << target.string() << " and added it to "
      << places.settings.string() << "\n";
  return kExitOk;
}

int remove(const fs::path& saver, const Places& places, std::ostream& out, std::ostream& err) {
  std::string error;
  const fs::path target = places.programs / programFileName(saver);
  const auto command = shellWord(target.string());
  bool existed = false;
  std::string before;
  // Either failure lands here: a path shellWord rejects, or settings that cannot be read.
  if (!command || !readSettings(places.settings, existed, before, error)) {
    err << kPrefix << (command ? error : target.string() + ": not a path this command installs")
        << "\n";
    return kExitBadFile;
  }
  int removed = 0;
  const auto after = removeSaverProgram(before, *command, removed, error);
  if (!after) {
    err << kPrefix << places.settings.string() << ": " << error << "; left untouched\n";
    return kExitBadFile;
  }
  // The settings are rewritten only when an entry matching the command was removed, so a run with
  // nothing to remove makes no backup.
  if (removed > 0 && !replaceSettings(places.settings, existed, before, *after, error)) {
    err << kPrefix << error << "\n";
    return kExitBadFile;
  }
  std::error_code ec;
  const bool deleted = fs::remove(target, ec);
  // The program file is deleted whether or not an entry was found; it is an error only when
  // neither existed.
  if (removed == 0 && !deleted) {
    err << kPrefix << target.string() << " is not installed\n";
    return kExitBadFile;
  }
  out << "removed " << target.string() << (removed > 0 ? " and its entry in " : "")
      << (removed > 0 ? places.settings.string() : std::string()) << "\n";
  return kExitOk;
}

int runInstallSaver(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  std::string error;
  // Value options are name, idle and minutes, and remove is a flag.
  const auto args = Arguments::parse(words, {"name", "idle", "minutes"}, {"remove"}, error);
  if (!args || args->positional().size() != 1) {
    err << kPrefix << (args ? "expected one FILE.scr" : error) << "\n";
    return kExitBadArguments;
  }
  const fs::path saver = args->positional()[0];
  // The name defaults to the file's stem, so Stars.scr gives Stars; it is checked even with --idle
  // or --remove, where it is not used.
  const std::string name = args->value("name").value_or(saver.stem().string());
  if (!validSaverName(name)) {
    err << kPrefix
        << "the name must not be empty or hold quotes, backslashes or control characters\n";
    return kExitBadArguments;
  }
  Places places;
  if (!findPlaces(places, error)) {
    err << kPrefix << error << "\n";
    return kExitBadArguments;
  }
  if (args->has("idle")) {
    const auto form = idleFormNamed(*args->value("idle"));
    if (!form) {
      err << kPrefix << "--idle takes desktop, swayidle or xss-lock\n";
      return kExitBadArguments;
    }
    // Ten minutes unless --minutes gives a whole number from 1 to 1440; --minutes without --idle
    // is accepted and ignored.
    int minutes = 10;
    if (args->has("minutes")) {
      const auto value = args->integer("minutes", 1, 1440, error);
      if (!value) {
        err << kPrefix << error << "\n";
        return kExitBadArguments;
      }
      minutes = int(*value);
    }
    return args->has("remove") ? removeIdle(saver, *form, places, out, err)
                               : installIdle(saver, *form, minutes, places, out, err);
  }
  return args->has("remove") ? remove(saver, places, out, err)
                             : install(saver, name, places, out, err);
}

// Ties "install-saver" and its usage text to runInstallSaver for the command registry.
const CommandRegistration kInstallSaver{
    {"install-saver",
     "install-saver FILE.scr [--name NAME] [--idle desktop|swayidle|xss-lock [--minutes N]] [--remove]",
     runInstallSaver}};

}  // namespace

}  // namespace tool
