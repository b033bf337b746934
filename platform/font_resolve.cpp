// Face names to font files. No Debian package aliases the desktop's Japanese
// face names, so fontconfig alone would hand them a Latin font; our table
// sends them to the IPA fonts.

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "platform/encoding.h"
#include "platform/font_face.h"

namespace {

struct Substitute {
  const char* key;  // normalised face name
  const char* family;
};

// Keys are written as normaliseFaceName leaves them: full-width ASCII folded,
// spaces dropped, Latin letters in lower case.
const Substitute kSubstitutes[] = {
    {"msゴシック", "IPAGothic"}, {"msgothic", "IPAGothic"},    {"mspゴシック", "IPAPGothic"},
    {"mspgothic", "IPAPGothic"}, {"msuigothic", "IPAPGothic"}, {"ms明朝", "IPAMincho"},
    {"msmincho", "IPAMincho"},   {"msp明朝", "IPAPMincho"},    {"mspmincho", "IPAPMincho"},
};

// Japanese sans faces to fall back on, best first.
const char* const kJapaneseSans[] = {"IPAGothic", "IPAPGothic"};

std::mutex& fontconfigMutex() {
  static std::mutex mutex;
  return mutex;
}

// Folds full-width ASCII to ASCII, drops spaces and lowers Latin letters.
std::string normaliseFaceName(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    // U+FF01..U+FF5E are EF BC 81..EF BD 9E; U+3000 is E3 80 80.
    if (byte == 0xEF && i + 2 < utf8.size()) {
      const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
      const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
      const unsigned code = ((b1 & 0x3F) << 6) | (b2 & 0x3F);  // low 12 bits of U+Fxxx
      if ((b1 == 0xBC || b1 == 0xBD) && code >= 0xF01 && code <= 0xF5E) {
        out += char(std::tolower(int(code - 0xF01 + 0x21)));
        i += 3;
        continue;
      }
    }
    if (byte == 0xE3 && utf8.compare(i, 3, "\xE3\x80\x80") == 0) {
      i += 3;
      continue;
    }
    i += 1;
    if (byte == ' ') continue;
    out += char(byte < 0x80 ? std::tolower(byte) : byte);
  }
  return out;
}

bool sameName(const char* a, const std::string& b) {
  return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a),
                            reinterpret_cast<const FcChar8*>(b.c_str())) == 0;
}

bool hasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (sameName(reinterpret_cast<const char*>(name), family)) return true;
  }
  return false;
}

bool coversJapanese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  // あ, ア and 日 stand for kana and kanji.
  return FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x30A2) &&
         FcCharSetHasChar(chars, 0x65E5);
}

bool isOutline(FcPattern* font) {
  FcBool outline = FcFalse;
  return FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && outline;
}

// The best match of fontconfig for the pattern, accepted by the filter.
template <class Accept>
bool matchFont(const std::string& family, const char* lang, bool bold, bool italic, Accept accept,
               FaceFile* out) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return false;
  if (!family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return false;
  bool found = false;
  FcChar8* file = nullptr;
  FcChar8* name = nullptr;
  if (isOutline(font) && accept(font) &&
      FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch) {
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    out->path = reinterpret_cast<const char*>(file);
    out->index = index;
    out->family = reinterpret_cast<const char*>(name);
    found = true;
  }
  FcPatternDestroy(font);
  return found;
}

bool matchFamily(const std::string& family, bool bold, bool italic, FaceFile* out) {
  return matchFont(
      family, nullptr, bold, italic, [&](FcPattern* font) { return hasFamily(font, family); }, out);
}

bool matchJapaneseSans(bool bold, bool italic, FaceFile* out) {
  for (const char* family : kJapaneseSans) {
    if (matchFamily(family, bold, italic, out)) return true;
  }
  if (matchFont("sans-serif", "ja", bold, italic, coversJapanese, out)) return true;
  // Any outline font at all rather than none.
  return matchFont(
      "sans-serif", nullptr, bold, italic, [](FcPattern*) { return true; }, out);
}

bool resolveUncached(const std::string& name, bool bold, bool italic, FaceFile* out) {
  const std::string key = normaliseFaceName(name);
  for (const Substitute& substitute : kSubstitutes) {
    if (key == substitute.key) {
      if (matchFamily(substitute.family, bold, italic, out)) return true;
      return matchJapaneseSans(bold, italic, out);
    }
  }
  if (!name.empty() && matchFamily(name, bold, italic, out)) return true;
  return matchJapaneseSans(bold, italic, out);
}

}  // namespace

bool resolveFaceFile(std::string_view cp932FaceName, bool bold, bool italic, FaceFile* out) {
  const std::size_t length = cp932FaceName.find('\0');
  const std::string name = platform::cp932ToUtf8(cp932FaceName.substr(0, length));
  std::lock_guard lock(fontconfigMutex());
  // Matching takes milliseconds and the installed fonts do not change while
  // we run, so each request is answered once.
  static std::map<std::tuple<std::string, bool, bool>, FaceFile> answers;
  const auto key = std::make_tuple(name, bold, italic);
  if (auto found = answers.find(key); found != answers.end()) {
    *out = found->second;
    return true;
  }
  if (!FcInit()) return false;
  FaceFile file;
  if (!resolveUncached(name, bold, italic, &file)) return false;
  *out = answers.emplace(key, file).first->second;
  return true;
}

std::vector<std::string> installedFontFamilies() {
  std::lock_guard lock(fontconfigMutex());
  static std::vector<std::string> families;  // the installed fonts do not change while we run
  static bool listed = false;
  if (listed) return families;
  if (!FcInit()) return {};
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, FC_CHARSET, nullptr);
  FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
  std::set<std::string> japanese;
  std::set<std::string> others;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* name = nullptr;
    if (!isOutline(font) || FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) {
      continue;
    }
    const std::string family = reinterpret_cast<const char*>(name);
    // A face name is stored in 32 CP932 bytes with its terminator.
    if (family.empty() || !platform::isCp932Encodable(family) ||
        platform::utf8ToCp932(family).size() >= 32) {
      continue;
    }
    (coversJapanese(font) ? japanese : others).insert(family);
  }
  if (fonts) FcFontSetDestroy(fonts);
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  families.assign(japanese.begin(), japanese.end());
  for (const std::string& family : others) {
    if (!japanese.count(family)) families.push_back(family);
  }
  listed = true;
  return families;
}
