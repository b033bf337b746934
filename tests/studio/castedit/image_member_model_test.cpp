/*
 * Tests the image member dialog's model on a 4 by 3 picture in cast slot 3. The model opens from
 * the member's stored transparent colour and rotation. Its radios, colour bars, pixel picker, dial
 * and label list change only the model's own values. The cast is written only on ok, which
 * rebuilds the transparency mask and sends stage and cast hints to the attached view. Static
 * helpers for the dial and for deciding which members can be edited are checked alongside.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/castedit/image_member_model.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/studio_fixture.h"

namespace {

using studio::ImageMemberModel;
using studio::Transparency;

// A 24-bit BMP whose top row holds the given pixels (0x00RRGGBB); the rest is grey.
std::vector<std::uint8_t> bmpWithTopRow(int width, int height,
                                        const std::vector<std::uint32_t>& top) {
  // Rows are padded to 4 bytes and stored bottom-up after the 54-byte header. For width 4 and
  // height 3 the stride is 12, so the top row starts at byte 54 + 12 * 2 = 78.
  std::vector<std::uint8_t> bmp = studio_test::solidBmp(width, height, 0x808080);
  const int stride = (width * 3 + 3) / 4 * 4;
  const std::size_t topRow = 54 + std::size_t(stride) * std::size_t(height - 1);  // bottom-up
  for (std::size_t x = 0; x < top.size(); ++x) {
    // Pixels are written blue, green, red, so 0x123456 lands as the colour RGB(0x12, 0x34, 0x56).
    bmp[topRow + 3 * x] = std::uint8_t(top[x]);
    bmp[topRow + 3 * x + 1] = std::uint8_t(top[x] >> 8);
    bmp[topRow + 3 * x + 2] = std::uint8_t(top[x] >> 16);
  }
  return bmp;
}

class ImageMemberDialogModel : public ::testing::Test {
protected:
  void SetUp() override {
    const auto bmp = bmpWithTopRow(4, 3, {0x000000, 0xFFFFFF, 0x123456});
    // Every test starts with the picture in kSlot and the view attached, so the hints sent on ok
    // can be checked.
    ASSERT_EQ(cast().SetMember(kSlot, bmp.data(), bmp.size(), 0), 1);
    doc.addView(&view);
  }
  void TearDown() override { doc.removeView(&view); }
  memberdata& cast() { return *doc.engine()->cast; }
  framedata& score() { return *doc.engine()->score; }
  // Stores a score label, with the name cut to fit the fixed-size field.
  void addLabel(int frame, const char* name) {
    labeldata record;
    std::strncpy(record.name, name, labeldata::kNameSize - 1);
    record.frame = frame;
    ASSERT_EQ(score().LabelSet(&record), 1);
  }

  static constexpr int kSlot = 3;
  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  studio_test::RecordingView view;
};

TEST_F(ImageMemberDialogModel, OpensWithTheRadioAndBarsOfTheTransparentColour) {
  // The stored value is a COLORREF laid out as 0x00BBGGRR, so 0x00123456 shows red 0x56 and blue
  // 0x12. White and black select their own radios with the bars off, and 0xFFFFFFFF selects no
  // transparency with the bars at white.
  const struct {
    COLORREF stored;
    Transparency radio;
    bool barsEnabled;
    int red, green, blue;
  } cases[] = {
      {0x00FFFFFF, Transparency::White, false, 255, 255, 255},
      {0x00000000, Transparency::Black, false, 0, 0, 0},
      {0xFFFFFFFF, Transparency::None, false, 255, 255, 255},
      {0x00123456, Transparency::Chosen, true, 0x56, 0x34, 0x12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    cast().SetMemberInfo(kSlot, 0, c.stored);
    ImageMemberModel model(doc, kSlot);
    EXPECT_EQ(model.transparency(), c.radio);
    EXPECT_EQ(model.barsEnabled(), c.barsEnabled);
    EXPECT_EQ(model.colorFieldsEnabled(), c.radio != Transparency::None);
    EXPECT_EQ(model.channel(0), c.red);
    EXPECT_EQ(model.channel(1), c.green);
    EXPECT_EQ(model.channel(2), c.blue);
  }
}

TEST_F(ImageMemberDialogModel, RadiosSetTheValuesAndBarsStayInRange) {
  ImageMemberModel model(doc, kSlot);
  model.setTransparency(Transparency::White);
  EXPECT_EQ(model.chosenColor(), 0x00FFFFFFu);
  model.setTransparency(Transparency::Chosen);
  EXPECT_TRUE(model.barsEnabled());
  // Channels are clamped to 0-255, so 300 becomes 255 and -5 becomes 0.
  model.setChannel(0, 300);
  model.setChannel(1, -5);
  model.setChannel(2, 16);
  EXPECT_EQ(model.chosenColor(), COLORREF(255 + 0 * 256 + 16 * 65536));
  model.setTransparency(Transparency::Black);
  EXPECT_FALSE(model.barsEnabled());
  EXPECT_EQ(model.chosenColor(), 0u);
}

TEST_F(ImageMemberDialogModel, PicksTheColourOfTheClickedPixel) {
  // The clicked pixel sets both the colour and the matching radio: black, white, or chosen for any
  // other colour, such as the grey fill at (3, 2). A point off the 4 by 3 picture returns false
  // and leaves no transparency set.
  const struct {
    int x, y;
    bool onMember;
    Transparency radio;
    COLORREF color;
  } cases[] = {
      {0, 0, true, Transparency::Black, 0x000000},
      {1, 0, true, Transparency::White, 0xFFFFFF},
      {2, 0, true, Transparency::Chosen, RGB(0x12, 0x34, 0x56)},
      {3, 2, true, Transparency::Chosen, RGB(0x80, 0x80, 0x80)},
      {4, 0, false, Transparency::None, 0xFFFFFF},
      {0, -1, false, Transparency::None, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // Each case starts from no transparency, so a missed click shows up as None.
    cast().SetMemberInfo(kSlot, 0, 0xFFFFFFFF);
    ImageMemberModel model(doc, kSlot);
    EXPECT_EQ(model.pickColor(c.x, c.y), c.onMember);
    EXPECT_EQ(model.transparency(), c.radio);
    EXPECT_EQ(model.chosenColor(), c.color);
  }
}

TEST_F(ImageMemberDialogModel, DialTurnsPointsIntoClockwiseDegreesFromTwelve) {
  // Screen y grows downward, so a point straight above the centre is 0 degrees and one to the
  // right is 90. The centre point itself also gives 90.
  const struct {
    int dx, dy, rotation;
  } cases[] = {{-20, 0, 270},   {0, -20, 0},   {20, 0, 90},    {0, 20, 180},
               {-20, -20, 315}, {20, -20, 45}, {-20, 20, 225}, {0, 0, 90}};
  for (const auto& c : cases) {
    EXPECT_EQ(studio::dialRotation(c.dx, c.dy), c.rotation) << c.dx << "," << c.dy;
  }
  // The needle points back where the dial was clicked.
  const CPoint centre(50, 50);
  // Needle ends are rounded to whole pixels, which is why the checks allow 1 degree and 1.5 pixels
  // of error.
  for (int rotation : {0, 45, 90, 180, 270, 300}) {
    const CPoint end = studio::dialNeedleEnd(centre, 40, rotation);
    EXPECT_NEAR(studio::dialRotation(end.x - centre.x, end.y - centre.y), rotation, 1) << rotation;
    EXPECT_NEAR(std::hypot(end.x - centre.x, end.y - centre.y), 40, 1.5) << rotation;
  }
}

TEST_F(ImageMemberDialogModel, LabelEntriesListNamedLabelsAndStoreTheirIndex) {
  // Unnamed labels get no entry, so after the none entry A is entry 1 and B is entry 2. A stored
  // index of 0 opens on A, and choosing B stores 1.
  addLabel(5, "A");
  addLabel(7, "");
  addLabel(8, "");
  addLabel(10, "B");
  cast().SetLabeldata(kSlot, 0);
  ImageMemberModel model(doc, kSlot);
  EXPECT_EQ(model.labelEntries(), (std::vector<std::string>{"無し", "A", "B"}));
  EXPECT_EQ(model.labelEntry(), 1);
  model.setLabelEntry(2);
  model.ok();
  EXPECT_EQ(cast().GetLabeldata(kSlot), 1);
}

TEST_F(ImageMemberDialogModel, OkStoresAndRebuildsCancelLeavesTheMember) {
  cast().SetMemberInfo(kSlot, 30, 0xFFFFFFFF);
  const HBITMAP display = cast().GetMember(kSlot);
  {
    // A model destroyed without ok leaves the rotation, colour, display picture and hints
    // untouched.
    ImageMemberModel cancelled(doc, kSlot);
    cancelled.setRotation(120);
    cancelled.setTransparency(Transparency::Black);
    cancelled.setLabelEntry(0);
  }
  int rotation = 0;
  COLORREF transparent = 0;
  cast().GetMemberInfo(kSlot, &rotation, &transparent);
  EXPECT_EQ(rotation, 30);
  EXPECT_EQ(transparent, 0xFFFFFFFFu);
  EXPECT_EQ(cast().GetMember(kSlot), display);
  EXPECT_TRUE(view.hints.empty());

  ImageMemberModel model(doc, kSlot);
  // Rotation is clamped to the range 0-359.
  model.setRotation(400);
  EXPECT_EQ(model.rotation(), 359);
  model.setRotation(0);
  model.pickColor(2, 0);
  model.ok();
  cast().GetMemberInfo(kSlot, &rotation, &transparent);
  EXPECT_EQ(rotation, 0);
  EXPECT_EQ(transparent, RGB(0x12, 0x34, 0x56));
  // The display picture was rebuilt: the picked pixel is transparent now.
  const HBITMAP mask = cast().GetMemMask(kSlot);
  ASSERT_NE(mask, nullptr);
  // The mask holds one bit per pixel, most significant bit first, and a 1 marks a transparent
  // pixel.
  auto transparentAt = [&](int x, int y) { return (mask->row(y)[x / 8] >> (7 - x % 8)) & 1; };
  EXPECT_EQ(transparentAt(2, 0), 1);
  EXPECT_EQ(transparentAt(1, 0), 0);
  EXPECT_EQ(transparentAt(3, 2), 0);
  EXPECT_EQ(view.hints, (std::vector<int>{studio::UpdateStage | studio::UpdateCast}));
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(ImageMemberDialogModel, EditsImportedPicturesOnly) {
  ASSERT_EQ(cast().SetTextValue(5, "text"), 1);
  // Only an imported picture can be edited; a text member, an empty slot and a negative slot
  // cannot.
  EXPECT_TRUE(ImageMemberModel::canEdit(doc, kSlot));
  EXPECT_FALSE(ImageMemberModel::canEdit(doc, 5));
  EXPECT_FALSE(ImageMemberModel::canEdit(doc, 6));
  EXPECT_FALSE(ImageMemberModel::canEdit(doc, -1));
}

TEST_F(ImageMemberDialogModel, InformationTextGivesSizeAndDepth) {
  ImageMemberModel model(doc, kSlot);
  EXPECT_EQ(model.infoText(), "幅－4ピクセル\n\n縦－3ピクセル\n\n色数－24ビットカラー");
}

}  // namespace
