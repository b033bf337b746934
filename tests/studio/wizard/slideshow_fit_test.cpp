// The slideshow script with more members than fit before its last frame:
// the user is told how many fit and what it takes, and may agree.

#include <filesystem>
#include <fstream>
#include <iterator>

#include "studio/wizard/wizard_fixture.h"

namespace {

namespace fs = std::filesystem;

class SlideshowFitTest : public wizard_test::WizardTest {
protected:
  void SetUp() override {
    for (int slot = 0; slot < 16; ++slot) addMember(slot, 64, 48);
  }
  static std::string slideshowScript() {
    const fs::path path =
        fs::path(TAVRIN_TEST_DATA) / ".." / ".." / "resources" / "scripts" / "スライドショー.pst";
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Members 1 to 16 from frame 0, 90 frames shown and 30 changing, up to last.
  void runSlideshow(int last) {
    prompt.answers = {0, 16, 0, last, 0};
    run(slideshowScript());
  }
  // The member a held frame of slide k shows.
  int slide(int k) { return score().Get(1, 120 * k + 45).member; }
};

TEST_F(SlideshowFitTest, AShortProjectSaysHowManyFitAndHowLongItMustBe) {
  prompts.confirmAnswer = false;
  runSlideshow(99999);
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0],
            "メンバー 16 個のうち、置けるのは 9 個です。すべて置くにはプロジェクトの長さが 1890 "
            "フレーム必要です(いまは 1000 フレーム)。プロジェクトを長くしますか?");
  // Refused: the project stays as it was and shows what fits.
  EXPECT_EQ(doc.settings()->length, 1000);
  EXPECT_EQ(slide(7), 8);
  EXPECT_EQ(score().Get(1, 120 * 8 + 10).member, 9);  // the last one, held to the end
}

TEST_F(SlideshowFitTest, AgreeingLengthensTheProjectAndEveryMemberIsShown) {
  prompts.confirmAnswer = true;
  runSlideshow(99999);
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(doc.settings()->length, 1890);
  EXPECT_EQ(doc.engine()->settings->length, 1890);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(slide(k), k + 1) << k;
}

TEST_F(SlideshowFitTest, AnEarlyLastFrameInALongProjectIsOfferedToMove) {
  doc.settings()->length = 5000;
  prompts.confirmAnswer = true;
  runSlideshow(500);
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0],
            "メンバー 16 個のうち、置けるのは 5 個です。すべて置くには終わりのフレームを 1889 "
            "にします。そうしますか?");
  EXPECT_EQ(doc.settings()->length, 5000);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(slide(k), k + 1) << k;
}

TEST_F(SlideshowFitTest, NothingIsAskedWhenEveryMemberFits) {
  doc.settings()->length = 2000;
  runSlideshow(99999);
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_TRUE(prompts.messages.empty());
  for (int k = 0; k < 16; ++k) EXPECT_EQ(slide(k), k + 1) << k;
}

TEST_F(SlideshowFitTest, AShowLongerThanAnyProjectIsToldWithoutAQuestion) {
  prompt.answers = {0, 16, 0, 99999, 0, 900};  // 900 frames a picture
  run(slideshowScript());
  EXPECT_TRUE(prompts.questions.empty());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].text.find("プロジェクトは 10000 フレームまでです"),
            std::string::npos);
}

}  // namespace
