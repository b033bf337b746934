#pragma once
// Command-line arguments of one subcommand: positional words and --options.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tool {

// A whole decimal number in [min, max], or nullopt.
std::optional<long long> parseWholeNumber(const std::string& text, long long min, long long max);

// "A:B" with 0 <= A <= B <= max.
bool parseFrameRange(const std::string& text, long long max, long long& first, long long& last);

class Arguments {
public:
  // valueOptions: options followed by a value ("--out FILE" or "--out=FILE");
  // flagOptions: options that stand alone. Anything else starting with "--"
  // is an error.
  static std::optional<Arguments> parse(const std::vector<std::string>& words,
                                        const std::set<std::string>& valueOptions,
                                        const std::set<std::string>& flagOptions,
                                        std::string& error);

  const std::vector<std::string>& positional() const { return m_positional; }
  bool has(const std::string& option) const;
  std::optional<std::string> value(const std::string& option) const;  // the last one given
  // Every value of an option given more than once, in order.
  std::vector<std::string> values(const std::string& option) const;
  // The option's value as an integer; nullopt and an error text when it is
  // missing or not a whole number in [min, max].
  std::optional<long long> integer(const std::string& option, long long min, long long max,
                                   std::string& error) const;

private:
  std::vector<std::string> m_positional;
  std::map<std::string, std::string> m_values;
  std::vector<std::pair<std::string, std::string>> m_allValues;
  std::set<std::string> m_flags;
};

}  // namespace tool
