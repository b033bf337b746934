/*
 * Gives the embedded runtime images as byte vectors and writes an exported screen saver from them.
 * runtimeTargetNamed turns a word into a target, and runtimeImage builds each image's vector once,
 * on its first call, from the bounds of its linker symbols. exportScreenSaverFile writes the
 * chosen image followed by the project's data block into a save file, makes that file executable
 * and commits it over path. The steps are chained with &&, so the first failure skips the rest.
 */
#include "saver/embed/runtime_image.h"

#include <sys/stat.h>

#include "engine/render/tavengine.h"
#include "platform/file.h"

// The patched runtimes, placed by the build's assembler stub.
extern "C" const unsigned char tavrin_runtime_image_begin[];
extern "C" const unsigned char tavrin_runtime_image_end[];
extern "C" const unsigned char tavrin_windows_runtime_image_begin[];
extern "C" const unsigned char tavrin_windows_runtime_image_end[];

std::optional<RuntimeTarget> runtimeTargetNamed(const std::string& name) {
  if (name == "linux") return RuntimeTarget::Linux;
  if (name == "windows") return RuntimeTarget::Windows;
  return std::nullopt;
}

const std::vector<unsigned char>& runtimeImage(RuntimeTarget target) {
  static const std::vector<unsigned char> linuxImage(tavrin_runtime_image_begin,
                                                     tavrin_runtime_image_end);
  static const std::vector<unsigned char> windowsImage(tavrin_windows_runtime_image_begin,
                                                       tavrin_windows_runtime_image_end);
  // Any target other than Windows gets the Linux image.
  return target == RuntimeTarget::Windows ? windowsImage : linuxImage;
}

bool exportScreenSaverFile(const std::string& path, CTavEngine& engine,
                           const ProjectSettings& settings, memberdata& configCast,
                           const codec::ContainerHooks& hooks, std::string* error,
                           RuntimeTarget target) {
  const std::vector<unsigned char>& runtime = runtimeImage(target);
  // A vector is empty when the begin and end symbols of an image coincide, so nothing is opened or
  // written for such a target.
  if (runtime.empty()) {
    if (error) *error = "this build carries no Windows runtime";
    return false;
  }
  SafeSaveFile save(path);
  // chmod runs on the save file's own path before commit, so the file is already executable when
  // it appears at path.
  bool written =
      save.open() &&
      codec::writeScreenSaver(engine, settings, configCast, runtime, save.file(), hooks) &&
      ::chmod(save.file().path().c_str(), 0755) == 0 && save.commit();
  // The save object's message is used when it has one; otherwise a generic message naming path is
  // used, for example when the codec step failed.
  if (!written && error) *error = save.error().empty() ? "cannot write " + path : save.error();
  return written;
}
