/*
 * Builds the messages about a damaged project. Each damaged chunk's tag is mapped to a content
 * name, each name is listed once and joined with "、", and the list line is added to the warning
 * only when it is non-empty. The overwrite question only inserts the file name.
 */
#include "studio/shell/damage_texts.h"

#include <vector>

namespace studio {

namespace {

// Configuration pictures and other chunks have no plain name and return null, so the list skips
// them.
const char* lostWhat(codec::ChunkContent content) {
  switch (content) {
    case codec::ChunkContent::Settings: return "ステージの設定";
    case codec::ChunkContent::Score: return "スコア";
    case codec::ChunkContent::Members: return "キャストメンバー";
    case codec::ChunkContent::Sounds: return "サウンド";
    case codec::ChunkContent::Labels: return "ラベル";
    case codec::ChunkContent::ConfigPicture:
    case codec::ChunkContent::Other: break;
  }
  return nullptr;
}

// Each kind of content once, in the order the file holds it.
std::string lostList(const codec::ReadStatus& status) {
  std::vector<std::string> names;
  for (const codec::ChunkDamage& damage : status.damage) {
    const char* name = lostWhat(codec::chunkContent(damage.tag));
    if (!name) continue;
    bool listed = false;
    // A linear check keeps the first-seen order; damage in Score, Members, Score gives
    // "スコア、キャストメンバー".
    for (const std::string& each : names) listed = listed || each == name;
    if (!listed) names.emplace_back(name);
  }
  std::string text;
  // The separator goes only between names.
  for (const std::string& name : names) text += (text.empty() ? "" : "、") + name;
  return text;
}

}  // namespace

std::string damagedFileWarning(const std::string& fileName, const codec::ReadStatus& status) {
  std::string text = fileName + " は壊れています。読み取れた部分だけを開きました。\n";
  const std::string lost = lostList(status);
  // When no named content was damaged, the "what was lost" line is left out.
  if (!lost.empty()) text += "失われた可能性があるもの: " + lost + "\n";
  text += "\n元のファイルを残すには、「名前を付けて保存」で別の名前を付けて保存してください。";
  return text;
}

std::string damagedOverwriteQuestion(const std::string& fileName) {
  return fileName +
         " は壊れたファイルから読み取れた部分だけです。上書きすると、読み取れなかった部分は"
         "元に戻せなくなります。\n\n上書き保存しますか?\n"
         "(元のファイルを残すには「名前を付けて保存」を使ってください。)";
}

}  // namespace studio
