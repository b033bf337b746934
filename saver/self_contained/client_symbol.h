#pragma once
// One function that the static libraries take from a client library loaded
// at run time; the table is generated at build time by generate-stubs.

#include <cstddef>
#include <iterator>

namespace saver {

struct ClientSymbol {
  std::size_t library;  // index into kClientLibraries
  const char* name;
  void** slot;  // where its stub jumps through
};

extern const char* const kClientLibraries[];
extern const ClientSymbol kClientSymbols[];
extern const std::size_t kClientLibraryCount;
extern const std::size_t kClientSymbolCount;

}  // namespace saver
