/*
 * Splits a subcommand's words into positional words, option values and flags in one pass, then
 * answers lookups from what it stored. parse decides for each word whether it is positional or an
 * option, and whether the option takes a value, either after '=' or as the next word; any option
 * not listed is an error. value and integer read the last value given for an option, and values
 * returns every value in order. parseWholeNumber is the number check behind both integer and
 * parseFrameRange.
 */
#include "tools/arguments.h"

#include <charconv>

namespace tool {

std::optional<long long> parseWholeNumber(const std::string& text, long long min, long long max) {
  long long number = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a leading '-' but no '+', spaces or base prefix, and empty text fails; end !=
  // last rejects trailing text, so "12x" gives nullopt, and so does a number too large for long
  // long.
  auto [end, status] = std::from_chars(first, last, number);
  if (status != std::errc() || end != last || number < min || number > max) return std::nullopt;
  return number;
}

bool parseFrameRange(const std::string& text, long long max, long long& first, long long& last) {
  // Only the first colon splits, so "1:2:3" leaves "2:3" as the second half, which the number
  // check then rejects.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  const auto a = parseWholeNumber(text.substr(0, colon), 0, max);
  const auto b = parseWholeNumber(text.substr(colon + 1), 0, max);
  // Equal ends pass ("5:5" gives first = last = 5); on false, first and last are left unchanged.
  if (!a || !b || *b < *a) return false;
  first = *a;
  last = *b;
  return true;
}

std::optional<Arguments> Arguments::parse(const std::vector<std::string>& words,
                                          const std::set<std::string>& valueOptions,
                                          const std::set<std::string>& flagOptions,
                                          std::string& error) {
  Arguments args;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Words shorter than three characters, such as "-", "--" or "-x", count as positional, so an
    // option needs at least one character after "--".
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
      args.m_positional.push_back(word);
      continue;
    }
    std::string name = word.substr(2);
    std::optional<std::string> inlineValue;
    // The split is at the first '=': "--out=a=b" stores "a=b", and "--out=" stores an empty value
    // that still counts as given.
    if (auto eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name.resize(eq);
    }
    if (valueOptions.count(name)) {
      // The next word is taken even when it starts with "--", so "--out --keep" stores "--keep" as
      // the value of out.
      if (!inlineValue && i + 1 < words.size()) inlineValue = words[++i];
      if (!inlineValue) {
        error = "--" + name + " needs a value";
        return std::nullopt;
      }
      // The map keeps only the last value for each name, while the list keeps every one in order
      // for values().
      args.m_values[name] = *inlineValue;
      args.m_allValues.emplace_back(name, *inlineValue);
    } else if (flagOptions.count(name) && !inlineValue) {
      args.m_flags.insert(name);
    } else {
      error = "unknown option --" + name;
      return std::nullopt;
    }
  }
  return args;
}

bool Arguments::has(const std::string& option) const {
  return m_flags.count(option) || m_values.count(option);
}

std::optional<std::string> Arguments::value(const std::string& option) const {
  auto it = m_values.find(option);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Arguments::values(const std::string& option) const {
  std::vector<std::string> found;
  for (const auto& [name, value] : m_allValues) {
    if (name == option) found.push_back(value);
  }
  return found;
}

std::optional<long long> Arguments::integer(const std::string& option, long long min, long long max,
                                            std::string& error) const {
  auto text = value(option);
  if (!text) {
    error = "--" + option + " is missing";
    return std::nullopt;
  }
  const auto number = parseWholeNumber(*text, min, max);
  if (!number) {
    error = "--" + option + " must be a whole number from " + std::to_string(min) + " to " +
            std::to_string(max) + ", not \"" + *text + "\"";
    return std::nullopt;
  }
  return number;
}

}  // namespace tool
