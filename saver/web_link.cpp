/*
 * Accepts a link only when it has an http, https or mailto prefix and no control characters.
 */
#include <algorithm>
#include <cctype>

#include "saver/link_opener.h"

// Which links a label may open, the same on every platform.
namespace saver {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() > prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool isWebLink(const std::string& link) {
  const bool web = startsWithNoCase(link, "http://") || startsWithNoCase(link, "https://") ||
                   startsWithNoCase(link, "mailto:");
  return web && std::none_of(link.begin(), link.end(),
                             [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); });
}

}  // namespace saver
