#pragma once
// One symbol that the static libraries take from a client library loaded at
// run time; the table is generated at build time by generate-stubs.

#include <cstddef>
#include <iterator>

namespace saver {

struct ClientSymbol {
  std::size_t library;  // index into kClientLibraries
  const char* name;
  void* target;      // a function's jump slot, or an object's copy
  std::size_t size;  // 0 for a function, else the object's size
};

extern const char* const kClientLibraries[];
extern const ClientSymbol kClientSymbols[];
extern const std::size_t kClientLibraryCount;
extern const std::size_t kClientSymbolCount;

}  // namespace saver
