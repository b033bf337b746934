// The text member dialog's preview while typing: a 96-point, ten-line text
// with gradient, shadow and outline, rendered by the engine as the member.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/font_face.h"
#include "studio/castedit/text_member_model.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"

namespace {

class NoPrompts : public studio::UserPrompts {
public:
  void message(const std::string&, studio::MessageIcon) override {}
  std::string chooseFileToOpen(const std::string&) override { return {}; }
  std::string chooseFileToSave(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  studio::SaveAnswer askToSave(const std::string&) override { return studio::SaveAnswer::Discard; }
};

void BM_TextPreview96Points(benchmark::State& state) {
  studio::MemoryClipboard clipboard;
  NoPrompts prompts;
  CTavrinexDoc doc(clipboard, prompts);
  studio::TextMemberModel model(doc, 0, installedFontFamilies(), {"IPAGothic", 9});
  model.text = "スクリーンセーバー\nタヴリン 1\nタヴリン 2\nタヴリン 3\nタヴリン 4\n"
               "タヴリン 5\nタヴリン 6\nタヴリン 7\nタヴリン 8\nおわり";
  model.face = "IPAGothic";
  model.points = 96;
  model.gradient = true;
  model.shadowOn = true;
  model.shadow = 5;
  model.outlineOn = true;
  model.outline = 5;
  model.colors = {0x0000FFFF, 0x00FF0000, 0x00404040, 0x00FFFFFF};
  const bool warm = model.renderPreview();  // glyphs are cached after the first render
  if (!warm) state.SkipWithError("nothing rendered");
  for (auto _ : state) {
    // Typing changes the text each time.
    model.text.back() = char('a' + state.iterations() % 26);
    benchmark::DoNotOptimize(model.renderPreview());
    benchmark::DoNotOptimize(model.previewOn(0));
  }
  const CSize size = model.previewSize();
  state.counters["width"] = double(size.cx);
  state.counters["height"] = double(size.cy);
}
BENCHMARK(BM_TextPreview96Points)->Unit(benchmark::kMillisecond);

}  // namespace
