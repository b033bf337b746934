/*
 * Tests the text member dialog's model. Its public fields hold the text, face, size, styles,
 * alignment, gradient, shadow, outline, four colours and label entry. ok writes these to the cast
 * slot and rebuilds the member picture, while renderPreview draws the same picture for the dialog
 * without storing it. memberOn renders the stored member through a second model, so a test can
 * compare what ok stored with what the dialog previewed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "platform/encoding.h"
#include "platform/font_face.h"
#include "studio/castedit/text_member_model.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/studio_fixture.h"

namespace {

using studio::TextMemberModel;

// Four distinct colours let each part of the picture be told apart by its pixels; kBack matches
// none of them.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBack = RGB(1, 2, 3);

// Collects every pixel that differs from the back colour, reading rows as 32-bit 0x00RRGGBB
// pixels.
std::set<std::uint32_t> opaqueColors(const Bitmap& picture, COLORREF back) {
  const std::uint32_t backPixel = std::uint32_t(GetRValue(back)) << 16 |
                                  std::uint32_t(GetGValue(back)) << 8 | GetBValue(back);
  std::set<std::uint32_t> colors;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(picture.row(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (row[x] != backPixel) colors.insert(row[x]);
    }
  }
  return colors;
}

// COLORREF is 0x00BBGGRR, so this swaps red and blue into the picture's pixel layout.
std::uint32_t pixelOf(COLORREF color) {
  return std::uint32_t(GetRValue(color)) << 16 | std::uint32_t(GetGValue(color)) << 8 |
         GetBValue(color);
}

class TextMemberDialogModel : public ::testing::Test {
protected:
  void SetUp() override {
    // The installed families form the face list that every model is built with, and the tests need
    // at least one.
    faces = installedFontFamilies();
    ASSERT_FALSE(faces.empty());
    doc.addView(&view);
  }
  void TearDown() override { doc.removeView(&view); }
  memberdata& cast() { return *doc.engine()->cast; }
  // Opens a model on a slot with IPAGothic 9 as the dialog font, which is what a new member starts
  // from.
  std::unique_ptr<TextMemberModel> open(int slot) {
    return std::make_unique<TextMemberModel>(doc, slot, faces, studio::TextFontChoice{"IPAGothic", 9});
  }
  // The member's display picture over the back colour, as the stage shows it.
  std::unique_ptr<Bitmap> memberOn(int slot, COLORREF back) {
    TextMemberModel viewer(doc, slot, faces, {}, 96);
    viewer.renderPreview();
    return viewer.previewOn(back);
  }

  static constexpr int kSlot = 7;
  std::vector<std::string> faces;
  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  studio_test::RecordingView view;
};

TEST(TextMemberSizes, PointsAndPixelsConvertAsMulDivRounds) {
  // Results round half away from zero: 10 * 96 / 72 = 13.33 gives 13, 13 * 72 / 96 = 9.75 gives
  // 10, 7 / 2 gives 4, and -10 * 96 / 72 gives -13. A zero divisor gives -1.
  const struct {
    int a, b, c, result;
  } cases[] = {{12, 96, 72, 16}, {9, 96, 72, 12}, {10, 96, 72, 13}, {-10, 96, 72, -13},
               {16, 72, 96, 12}, {13, 72, 96, 10}, {5, 5, 0, -1},    {7, 1, 2, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(studio::mulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
  }
}

TEST(TextMemberSizes, PreviewSitsByAlignmentAndCropsWidePictures) {
  // Alignment 0 is left, 1 is centre and 2 is right. A 100-wide picture in 200 starts at 0, 50 or
  // 100, and a 160-wide picture in 100 starts at 0, -30 or -60, so the overflow is cut off.
  const struct {
    int area, picture, alignment, left;
  } cases[] = {{200, 100, 0, 0},  {200, 100, 1, 50},  {200, 100, 2, 100},
               {100, 160, 0, 0},  {100, 160, 1, -30}, {100, 160, 2, -60}};
  for (const auto& c : cases) {
    EXPECT_EQ(studio::previewLeft(c.area, c.picture, c.alignment), c.left);
  }
}

TEST_F(TextMemberDialogModel, OkStoresEverySettingAndRebuildsTheMemberBySizeRule) {
  const struct {
    bool shadowOn;
    int shadow;
    bool outlineOn;
    int outline;
    bool bold, italic, underline;
    int alignment;
  } cases[] = {
      {false, 1, false, 1, false, false, false, 0},
      {true, 2, false, 4, true, false, false, 1},
      {false, 5, true, 3, false, false, true, 2},
      {true, 3, true, 2, true, false, true, 1},
  };
  // Each case runs a fresh model over the same slot, so every ok replaces the previous member.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "shadow " << c.shadowOn << c.shadow << " outline "
                                    << c.outlineOn << c.outline);
    auto model = open(kSlot);
    model->text = "影と縁\nTavrin";
    model->face = "IPAMincho";
    model->points = 20;
    model->bold = c.bold;
    model->italic = c.italic;
    model->underline = c.underline;
    model->alignment = c.alignment;
    model->gradient = true;
    model->shadowOn = c.shadowOn;
    model->shadow = c.shadow;
    model->outlineOn = c.outlineOn;
    model->outline = c.outline;
    model->colors = {kRed, kBlue, kGreen, kYellow};
    ASSERT_TRUE(model->ok());

    LOGFONTA font{};
    ASSERT_EQ(cast().GetTextFont(kSlot, &font), 1);
    EXPECT_STREQ(font.lfFaceName, "IPAMincho");
    // Points become pixels at 96 per inch and the height is stored as a negative number, so 20
    // points, which is 26.67 pixels, is stored as -27.
    EXPECT_EQ(font.lfHeight, -studio::mulDiv(20, 96, 72));
    EXPECT_EQ(font.lfWeight, c.bold ? 700 : 400);
    EXPECT_EQ(font.lfUnderline, c.underline ? 1 : 0);
    COLORREF colors[4];
    cast().GetTextColor2(kSlot, &colors[0], &colors[1], &colors[2], &colors[3]);
    EXPECT_EQ(std::vector<COLORREF>(colors, colors + 4),
              (std::vector<COLORREF>{kRed, kBlue, kGreen, kYellow}));
    int gradient = -1, shadow = -1, outline = -1;
    cast().GetTextInfo(kSlot, &gradient, &shadow, &outline);
    // A shadow or outline that is switched off is stored as 0, whatever width the dialog holds.
    const int s = c.shadowOn ? c.shadow : 0;
    const int t = c.outlineOn ? c.outline : 0;
    EXPECT_EQ(gradient, 1);
    EXPECT_EQ(shadow, s);
    EXPECT_EQ(outline, t);
    EXPECT_EQ(cast().GetTextPos(kSlot), c.alignment);
    // Line breaks are stored as CR LF, and the text is stored in CP932.
    EXPECT_EQ(platform::cp932ToUtf8(cast().GetText(kSlot)), "影と縁\r\nTavrin");

    // The picture is the plain text block widened by 2t + s both ways.
    const CPoint block = cast().GetTxtSize(kSlot);
    ASSERT_GT(block.x, 0);
    EXPECT_EQ(cast().GetMemberSize(kSlot), CSize(block.x + 2 * t + s, block.y + 2 * t + s));
    // The preview of the dialog is that very picture.
    ASSERT_TRUE(model->renderPreview());
    auto preview = model->previewOn(kBack);
    auto member = memberOn(kSlot, kBack);
    ASSERT_TRUE(preview && member);
    ASSERT_EQ(preview->imageSize(), member->imageSize());
    EXPECT_EQ(std::memcmp(preview->bits(), member->bits(), preview->imageSize()), 0);
    const auto used = opaqueColors(*member, kBack);
    // The third colour appears only when there is a shadow, and the fourth only when there is an
    // outline.
    EXPECT_EQ(used.count(pixelOf(kGreen)), s > 0 ? 1u : 0u);
    EXPECT_EQ(used.count(pixelOf(kYellow)), t > 0 ? 1u : 0u);
  }
  // Each ok sends a stage and cast hint to the attached view.
  EXPECT_EQ(view.hints.back(), studio::UpdateStage | studio::UpdateCast);
}

TEST_F(TextMemberDialogModel, GradientOffKeepsOneColour) {
  for (bool gradient : {false, true}) {
    auto model = open(kSlot);
    model->text = "あいう\ngjpqy";  // descenders reach the bottom colour
    model->points = 24;
    model->gradient = gradient;
    model->colors = {kRed, kBlue, kGreen, kYellow};
    ASSERT_TRUE(model->ok());
    const auto used = opaqueColors(*memberOn(kSlot, kBack), kBack);
    if (!gradient) {
      // Without the gradient, every opaque pixel is the first colour.
      EXPECT_EQ(used, std::set<std::uint32_t>{pixelOf(kRed)});
    } else {
      EXPECT_EQ(used.count(pixelOf(kRed)), 1u);
      EXPECT_GT(used.size(), 2u) << "blended rows between the two";
      const bool towardBlue = std::any_of(used.begin(), used.end(), [](std::uint32_t pixel) {
        return (pixel & 0xFF) > (pixel >> 16 & 0xFF);
      });
      EXPECT_TRUE(towardBlue) << "the lower rows lean to the second colour";
    }
  }
}

TEST_F(TextMemberDialogModel, OpensTheStoredMemberAsItWasLeft) {
  // Every setting made here must come back in a fresh model, and bold and the outline, which were
  // never set, come back off.
  auto first = open(kSlot);
  first->text = "一行目\n二行目";
  first->face = "IPAPGothic";
  first->points = 30;
  first->italic = true;
  first->alignment = 2;
  first->shadowOn = true;
  first->shadow = 4;
  first->colors = {kBlue, kRed, kYellow, kGreen};
  ASSERT_TRUE(first->ok());

  auto again = open(kSlot);
  EXPECT_EQ(again->text, "一行目\n二行目");
  EXPECT_EQ(again->face, "IPAPGothic");
  EXPECT_EQ(again->points, 30);
  EXPECT_TRUE(again->italic);
  EXPECT_FALSE(again->bold);
  EXPECT_EQ(again->alignment, 2);
  EXPECT_TRUE(again->shadowOn);
  EXPECT_EQ(again->shadow, 4);
  EXPECT_FALSE(again->outlineOn);
  EXPECT_EQ(again->colors, first->colors);
}

TEST_F(TextMemberDialogModel, NewMemberStartsFromTheDialogFontInWhite) {
  auto model = open(kSlot);
  EXPECT_TRUE(model->text.empty());
  EXPECT_EQ(model->face, "IPAGothic");
  EXPECT_EQ(model->points, 9);
  // A new member's colours are white, white, black, black, and its label entry is none.
  EXPECT_EQ(model->colors, (std::array<COLORREF, 4>{0xFFFFFF, 0xFFFFFF, 0, 0}));
  EXPECT_EQ(model->labelEntry, 0);
}

TEST_F(TextMemberDialogModel, EmptyTextRendersAndStoresNothing) {
  auto model = open(kSlot);
  model->text = "字";
  model->points = 40;
  ASSERT_TRUE(model->renderPreview());
  const CSize before = model->previewSize();
  // Empty text renders nothing and keeps the last preview size. ok refuses it, and the slot stays
  // empty with no hint sent.
  model->text.clear();
  EXPECT_FALSE(model->renderPreview());
  EXPECT_EQ(model->previewSize(), before);
  EXPECT_FALSE(model->ok());
  EXPECT_EQ(cast().GetMember(kSlot), nullptr);
  EXPECT_TRUE(view.hints.empty());
}

TEST_F(TextMemberDialogModel, SizesAboveNinetySixPointsDoNotRefreshThePreview) {
  auto model = open(kSlot);
  for (int points : {12, 96, 97, 200}) {
    model->points = points;
    EXPECT_EQ(model->sizeRefreshesPreview(), points <= 96) << points;
  }
}

TEST_F(TextMemberDialogModel, FacesTypedOutsideTheListGiveAnEmptyName) {
  auto model = open(kSlot);
  // A face not in the installed list leaves the font face empty. A partial name finds the same
  // list entry as the full one, and no match gives -1.
  model->face = "No Such Face 123";
  EXPECT_STREQ(model->font().lfFaceName, "");
  model->face = "IPAMincho";
  EXPECT_STREQ(model->font().lfFaceName, "IPAMincho");
  EXPECT_EQ(model->faceEntryFor("IPAM"), model->faceEntryFor("IPAMincho"));
  EXPECT_EQ(model->faceEntryFor("zzz-none"), -1);
}

TEST_F(TextMemberDialogModel, AMemberFaceThatIsNotInstalledStays) {
  // A stored CP932 face that is not installed is kept: it reads back as UTF-8 in the field and as
  // the original bytes in the font.
  ASSERT_EQ(cast().SetTextValue(kSlot, "x"), 1);
  LOGFONTA font{};
  font.lfHeight = -16;
  std::strcpy(font.lfFaceName, platform::utf8ToCp932("ＭＳ Ｐゴシック").c_str());
  cast().SetTextFont(kSlot, &font);
  auto model = open(kSlot);
  EXPECT_EQ(model->face, "ＭＳ Ｐゴシック");
  EXPECT_STREQ(model->font().lfFaceName, font.lfFaceName);
}

TEST_F(TextMemberDialogModel, EditsEmptySlotsAndTextMembersOnly) {
  const auto bmp = studio_test::solidBmp(2, 2, 0x123456);
  ASSERT_EQ(cast().SetMember(1, bmp.data(), bmp.size(), 0), 1);
  ASSERT_EQ(cast().SetTextValue(2, "t"), 1);
  // Pictures cannot be edited as text, while text members and empty slots can, and slot 100 is out
  // of range.
  EXPECT_FALSE(TextMemberModel::canEdit(doc, 1));
  EXPECT_TRUE(TextMemberModel::canEdit(doc, 2));
  EXPECT_TRUE(TextMemberModel::canEdit(doc, 3));
  EXPECT_FALSE(TextMemberModel::canEdit(doc, 100));
}

TEST_F(TextMemberDialogModel, LabelJumpIsStoredWithTheMember) {
  labeldata a;
  std::strcpy(a.name, "A");
  a.frame = 3;
  labeldata b;
  std::strcpy(b.name, "B");
  b.frame = 9;
  labeldata unnamed;
  unnamed.frame = 5;
  // The unnamed label is skipped, so B is entry 2 and is stored as 1.
  for (labeldata* record : {&a, &unnamed, &b}) doc.engine()->score->LabelSet(record);
  auto model = open(kSlot);
  ASSERT_EQ(model->labelEntries(), (std::vector<std::string>{"無し", "A", "B"}));
  model->text = "jump";
  model->labelEntry = 2;
  ASSERT_TRUE(model->ok());
  EXPECT_EQ(cast().GetLabeldata(kSlot), 1);
}

}  // namespace

namespace {

TEST_F(TextMemberDialogModel, CancelLeavesTheStoredMemberAsItWas) {
  auto first = open(kSlot);
  first->text = "残る";
  first->points = 30;
  first->outlineOn = true;
  ASSERT_TRUE(first->ok());
  // Takes a snapshot of the stored member before a model that only previews is destroyed.
  const auto before = memberOn(kSlot, kBack);
  {
    auto cancelled = open(kSlot);
    cancelled->text = "変更";
    cancelled->shadowOn = true;
    ASSERT_TRUE(cancelled->renderPreview());
  }
  // The discarded preview left the stored text and picture exactly as they were, byte for byte.
  ASSERT_NE(cast().GetMember(kSlot), nullptr);
  EXPECT_EQ(platform::cp932ToUtf8(cast().GetText(kSlot)), "残る");
  const auto after = memberOn(kSlot, kBack);
  ASSERT_TRUE(before && after);
  ASSERT_EQ(before->imageSize(), after->imageSize());
  EXPECT_EQ(std::memcmp(before->bits(), after->bits(), before->imageSize()), 0);
}

}  // namespace
