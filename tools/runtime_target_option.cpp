/*
 * Turns the --for option into a runtime target, Linux when absent.
 */
#include "tools/runtime_target_option.h"

namespace tool {

std::optional<RuntimeTarget> runtimeTargetOption(const Arguments& args, std::string& error) {
  const auto name = args.value("for");
  if (!name) return RuntimeTarget::Linux;
  const auto target = runtimeTargetNamed(*name);
  // An unknown name leaves target empty with error set.
  if (!target) error = "--for must be windows or linux, not " + *name;
  return target;
}

}  // namespace tool
