// tavrin-tool import PROJECT.nap PICTURE... [--slot N]
// Imports pictures into the empty cast slots from N on and saves the project
// in place; a picture that cannot be read is named and skipped.

#include <ostream>

#include "engine/cast/memberdata.h"
#include "engine/codec/member_image_file.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/tool_document.h"

namespace tool {

namespace {

bool isEmptySlot(const memberdata& cast, int slot) {
  return cast.GetMember(slot) == nullptr && cast.GetMemberType(slot) == 0;
}

int firstEmptySlot(const memberdata& cast, int from) {
  for (int slot = from; slot < memberdata::kSlots; ++slot) {
    if (isEmptySlot(cast, slot)) return slot;
  }
  return memberdata::kSlots;
}

int runImport(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words, {"slot"}, {}, error);
  auto fail = [&](const std::string& message, int code) {
    err << "tavrin-tool import: " << message << "\n";
    return code;
  };
  if (!args) return fail(error, kExitBadArguments);
  if (args->positional().size() < 2) {
    return fail("expected PROJECT.nap and at least one PICTURE", kExitBadArguments);
  }
  int slot = 0;
  if (args->has("slot")) {
    const auto given = args->integer("slot", 0, memberdata::kSlots - 1, error);
    if (!given) return fail(error, kExitBadArguments);
    slot = int(*given);
  }
  const std::string& project = args->positional()[0];
  ToolDocument document(err);
  if (!document.load(project, error)) return fail(project + ": " + error, kExitBadFile);
  memberdata& cast = *document.doc.engine()->cast;

  int imported = 0;
  bool allImported = true;
  for (std::size_t i = 1; i < args->positional().size(); ++i) {
    const std::string& picture = args->positional()[i];
    slot = firstEmptySlot(cast, slot);
    if (slot == memberdata::kSlots) {
      err << "tavrin-tool import: " << picture << ": no empty cast slot is left\n";
      allImported = false;
      continue;
    }
    const auto image = codec::readMemberImageFile(picture);
    if (!image || !codec::putMemberImage(cast, slot, image->bytes.data(), image->bytes.size(),
                                         image->packed)) {
      err << "tavrin-tool import: " << picture
          << ": cannot be read as a BMP, JPEG or PNG picture (.bmp, .jpg, .png)\n";
      allImported = false;
      continue;
    }
    out << picture << ": member " << slot + 1 << " (slot " << slot << ")\n";
    ++imported;
  }
  if (imported > 0 && !document.save(project, error)) {
    return fail(project + ": " + error, kExitBadFile);
  }
  return allImported ? kExitOk : kExitBadFile;
}

const CommandRegistration kImport{
    {"import", "import PROJECT.nap PICTURE... [--slot N]   (N: first cast slot, 0-99)", runImport}};

}  // namespace

}  // namespace tool
