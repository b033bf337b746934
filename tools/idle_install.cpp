/*
 * Writes or removes, under the user's config folder, the files that start the saver when the
 * session is idle, in one of three forms. The swayidle form edits a shared settings file in place:
 * it reads the whole text, rewrites only this program's timeout lines through the idle_starters
 * text functions, and saves it through SafeSaveFile. The other two forms own whole autostart files
 * that are written or deleted outright. Both functions return the shared exit codes: 1 when a file
 * cannot be read or written, 0 otherwise.
 */
#include "tools/idle_install.h"

#include <fstream>
#include <sstream>

#include "platform/file.h"
#include "tools/commands.h"

namespace tool {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "tavrin-tool install-saver: ";

fs::path swayidleSettings(const fs::path& config) { return config / "swayidle" / "config"; }
fs::path xssLockFile(const fs::path& config) {
  return config / "autostart" / "tavrin-saver-xss-lock.desktop";
}
fs::path idleTimeFile(const fs::path& config) {
  return config / "autostart" / "tavrin-saver-idle-time.desktop";
}
fs::path idleWatchFile(const fs::path& config) {
  return config / "autostart" / "tavrin-saver-idle-watch.desktop";
}

// The file's text; empty when there is none. False for a file that cannot be
// read or is not text, which is then left alone.
bool readText(const fs::path& path, std::string& text, std::ostream& err) {
  text.clear();
  std::error_code ec;
  // A file that does not exist is treated as empty text, and an exists() error counts as not
  // existing.
  if (!fs::exists(path, ec)) return true;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  // A NUL byte is taken to mean the file is not text; returning false stops the caller before any
  // write, so such a file is never overwritten.
  if (!in || text.find('\0') != std::string::npos) {
    err << kPrefix << path.string() << ": cannot read it as text; left untouched\n";
    return false;
  }
  return true;
}

bool writeText(const fs::path& path, const std::string& text, std::ostream& err) {
  std::error_code ec;
  // A failure here is ignored because the save below then fails and reports it.
  fs::create_directories(path.parent_path(), ec);
  SafeSaveFile save(path.string());
  // A file counts as written only when open, write and commit all succeed; save's own error text
  // is shown when it has one.
  if (!save.open() || !save.file().Write(text.data(), UINT(text.size())) || !save.commit()) {
    err << kPrefix << path.string() << ": "
        << (save.error().empty() ? "cannot write the file" : save.error()) << "\n";
    return false;
  }
  return true;
}

}  // namespace

int installIdleStarter(IdleForm form, const fs::path& program, int minutes,
                       const fs::path& configFolder, std::ostream& out, std::ostream& err) {
  if (form == IdleForm::Swayidle) {
    const fs::path settings = swayidleSettings(configFolder);
    std::string text;
    // A file that cannot be read stops the install before anything is written.
    if (!readText(settings, text, err)) return kExitBadFile;
    if (!writeText(settings, addSwayidleTimeout(text, program.string(), minutes), err))
      return kExitBadFile;
    out << "swayidle starts it after " << minutes << " minutes: " << settings.string()
        << " (swayidle reads it when started without arguments, e.g. \"exec swayidle -w\" in "
           "sway's config)\n";
    return kExitOk;
  }
  if (form == IdleForm::Desktop) {
    const fs::path entry = idleWatchFile(configFolder);
    if (!writeText(entry, idleWatchEntry(program.string(), minutes), err)) return kExitBadFile;
    out << "GNOME or KDE starts it after " << minutes
        << " minutes from the next login: " << entry.string()
        << " (or start the watcher now: " << program.string() << " --idle-watch " << minutes
        << " &)\n";
    return kExitOk;
  }
  // The xss-lock form writes two entries; if the second write fails, the first one stays in place.
  if (!writeText(xssLockFile(configFolder), xssLockEntry(program.string()), err) ||
      !writeText(idleTimeFile(configFolder), idleTimeEntry(minutes), err))
    return kExitBadFile;
  out << "xss-lock starts it after " << minutes
      << " minutes from the next login: " << xssLockFile(configFolder).string() << " and "
      << idleTimeFile(configFolder).string() << "\n";
  return kExitOk;
}

// program is used only by the swayidle form, where it selects the lines to remove.
int removeIdleStarter(IdleForm form, const fs::path& program, const fs::path& configFolder,
                      std::ostream& out, std::ostream& err) {
  if (form == IdleForm::Swayidle) {
    const fs::path settings = swayidleSettings(configFolder);
    std::string text;
    if (!readText(settings, text, err)) return kExitBadFile;
    int removed = 0;
    const std::string after = removeSwayidleTimeout(text, program.string(), removed);
    // The file is rewritten only when lines were removed, so a settings file without our lines, or
    // a missing one, is neither touched nor created.
    if (removed > 0 && !writeText(settings, after, err)) return kExitBadFile;
    out << "removed " << removed << " line(s) from " << settings.string() << "\n";
    return kExitOk;
  }
  std::error_code ec;
  if (form == IdleForm::Desktop) {
    // remove() with an error_code returns false both when there is no file and when removal fails,
    // and both are reported as "there was no".
    const bool removed = fs::remove(idleWatchFile(configFolder), ec);
    out << (removed ? "removed " : "there was no ") << idleWatchFile(configFolder).string() << "\n";
    return kExitOk;
  }
  const bool removed = fs::remove(xssLockFile(configFolder), ec);
  // The idle-time entry is removed silently; only the xss-lock entry's result is reported.
  fs::remove(idleTimeFile(configFolder), ec);
  out << (removed ? "removed " : "there was no ") << xssLockFile(configFolder).string() << "\n";
  return kExitOk;
}

}  // namespace tool
