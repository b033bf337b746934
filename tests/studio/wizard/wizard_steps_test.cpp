// The step dialog's rules, the script list and a whole run with its undo
// and its messages.

#include <filesystem>

#include "engine/codec/import/picture_file.h"
#include "platform/wave_fixture.h"
#include "studio/wizard/member_picture.h"
#include "studio/wizard/script_files.h"
#include "studio/wizard/step_model.h"
#include "studio/wizard/wizard_fixture.h"

namespace {

namespace fs = std::filesystem;
using wizard::StepKind;
using wizard::StepModel;
using wizard_test::WizardTest;

// Only the item list is filled; every other Statement field keeps its default. The tests give each
// step kind a list of a different length.
wizard::Statement statementWithItems(std::vector<std::string> items) {
  wizard::Statement s;
  s.items = std::move(items);
  return s;
}

TEST_F(WizardTest, StepsClampAsTheDialogShowsThem) {
  // A length of 1000 makes 999 the highest frame, which is the bound the frame step is clamped to
  // below.
  doc.settings()->length = 1000;
  doc.SelectedTrack = 0;
  doc.SelectedMember = 99;
  // The current frame is one below that bound, so the two stepUp calls further down check that the
  // value stops at 999 instead of reaching 1000.
  doc.CurrentFrame = 998;
  StepModel track(doc, StepKind::Track, statementWithItems({"t"}));
  // Track 0 is the lowest track, so stepping down holds at 0. The label counts from one, so stored
  // 0 reads as 1.
  track.stepDown();
  EXPECT_EQ(track.value(), 0);
  EXPECT_EQ(track.label(), "トラック(1)");
  // 75 is past the last track, so the typed value is clamped to 49 and the label reads 50.
  track.setTyped(75);
  EXPECT_EQ(track.value(), 49);
  EXPECT_EQ(track.label(), "トラック(50)");

  // The step starts from the selected member 99, and stepUp cannot pass it, so 99 is the highest
  // member index. This kind shows a picture in place of an edit box.
  StepModel member(doc, StepKind::Member, statementWithItems({}));
  member.stepUp();
  EXPECT_EQ(member.value(), 99);
  EXPECT_EQ(member.label(), "メンバー(100)");
  EXPECT_FALSE(member.showsEdit());
  EXPECT_TRUE(member.showsPicture());

  StepModel frame(doc, StepKind::Frame, statementWithItems({"f", "d"}));
  frame.stepUp();
  frame.stepUp();
  EXPECT_EQ(frame.value(), 999);
  // Typed frames are clamped at both ends: 123456 becomes 999 and -3 becomes 0. With two items
  // this kind's label is empty.
  frame.setTyped(123456);
  EXPECT_EQ(frame.value(), 999);
  frame.setTyped(-3);
  EXPECT_EQ(frame.value(), 0);
  EXPECT_EQ(frame.label(), "");
  EXPECT_TRUE(frame.showsEdit());

  // A number step is not tied to the score. It starts at 0, goes one step below -50000, and a
  // typed 2^40 is cut to INT32_MAX, so values wider than 32 bits saturate instead of wrapping.
  StepModel number(doc, StepKind::Number, statementWithItems({"n", "d", "x"}));
  EXPECT_EQ(number.value(), 0);
  number.setTyped(-50000);
  number.stepDown();
  EXPECT_EQ(number.value(), -50001);
  number.setTyped(std::int64_t(1) << 40);
  EXPECT_EQ(number.value(), INT32_MAX);
}

// The box spans (45,75) to (295,275), so it is 250 by 200. A member whose width-to-height ratio is
// above 250:200 fills the width and is centred vertically; any other member fills the height and
// is centred across. Sizes are cut down to whole pixels: 300x200 gets a height of 250*200/300 =
// 166 and a top margin of (200-166)/2 = 17, and 251x250 gets a width of 200*251/250 = 200 with a
// left margin of 25.
TEST(StepPicture, FitsTheMemberIntoTheBoxKeepingItsShape) {
  struct Case {
    CSize member;
    CRect fitted;
  };
  const Case cases[] = {
      {{500, 100}, {45, 75 + 75, 295, 75 + 75 + 50}},    // wide: full width, centred vertically
      {{100, 400}, {45 + 100, 75, 45 + 100 + 50, 275}},  // tall: full height, centred across
      {{100, 100}, {45 + 25, 75, 45 + 25 + 200, 275}},   // square counts as tall
      {{300, 200}, {45, 75 + 17, 295, 75 + 17 + 166}},   // wider than the box
      {{251, 250}, {45 + 25, 75, 45 + 25 + 200, 275}},   // a little wider, less than the box
      {{0, 0}, {0, 0, 0, 0}},                            // empty slot: nothing drawn
  };
  // The member size is streamed on failure so the failing case can be told apart.
  for (const Case& c : cases) {
    const CRect r = wizard::fitMemberPicture(c.member);
    EXPECT_EQ(std::tuple(r.left, r.top, r.right, r.bottom),
              std::tuple(c.fitted.left, c.fitted.top, c.fitted.right, c.fitted.bottom))
        << c.member.cx << "x" << c.member.cy;
  }
}

// The three listed scripts come from two folders. notes.txt and the folder named folder.pst are
// skipped, the upper-case .PST extension still counts, and the missing folder is passed over
// without failing the search.
TEST(ScriptList, FindsScriptsInEveryFolderByTitle) {
  const fs::path dir = studio_test::scratchDir("wizard-script-list");
  for (const char* name : {"b/雪.pst", "b/a.PST", "b/notes.txt", "c/雪.pst", "c/z.pst"}) {
    fs::create_directories((dir / name).parent_path());
    studio_test::writeFile((dir / name).string(), {'<', 'E', 'N', 'D', '>'});
  }
  // A directory whose name ends in .pst must not be listed, which the count of 3 below checks.
  fs::create_directories(dir / "b" / "folder.pst");
  const auto found =
      wizard::findScripts({(dir / "b").string(), (dir / "missing").string(), (dir / "c").string()});
  // 雪 is in both b and c but is listed once, with b's path, so the earlier folder wins a repeated
  // title. The order a, 雪, z keeps b's scripts before c's and is not UTF-8 byte order, where 雪
  // sorts after z.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].title, "a");
  EXPECT_EQ(found[1].title, "雪");
  EXPECT_EQ(found[1].path, (dir / "b" / "雪.pst").string());
  EXPECT_EQ(found[2].title, "z");
  EXPECT_TRUE(wizard::findScripts({(dir / "missing").string()}).empty());

  // The first folder is under the first argument, the second goes one level up from it into
  // share/tavrin, and the third is under the second argument.
  EXPECT_EQ(wizard::scriptFolders("/opt/t/bin", "/d", "/h"),
            (std::vector<std::string>{"/opt/t/bin/scripts", "/opt/t/bin/../share/tavrin/scripts",
                                      "/d/tavrin/scripts"}));
  // With the second argument empty, the last folder is built from the third one plus
  // .local/share/tavrin/scripts.
  EXPECT_EQ(wizard::scriptFolders("/p", "", "/h").back(), "/h/.local/share/tavrin/scripts");
  fs::remove_all(dir);
}

TEST_F(WizardTest, ARunIsOneUndoableChange) {
  const fs::path dir = studio_test::scratchDir("wizard-undo");
  addMember(0, 10, 10);
  // As the checks show, f starts at 0. Each of the three passes places a cell at frame f and then
  // adds 1, so frames 0, 1 and 2 get member 1 on track 1.
  const std::string text = "<LOOP>(i)[3] <TIMELINE>[0][f][0][5][5] <CALC>(f)[f][+][1] <_LOOP>";
  const wizard::ScriptEntry script{"three", (dir / "three.pst").string()};
  studio_test::writeFile(script.path, std::vector<std::uint8_t>(text.begin(), text.end()));
  const wizard::WizardOutcome outcome = wizard::runScript(doc, script, prompt);
  EXPECT_TRUE(outcome.ran);
  EXPECT_TRUE(outcome.changedScore);
  EXPECT_TRUE(outcome.message.empty());
  EXPECT_EQ(score().Get(1, 2).member, 1);
  // Three placements still make one history entry, which a single Undo removes in full and a
  // single Redo brings back.
  EXPECT_EQ(doc.history().size(), 1u);
  EXPECT_EQ(doc.UndoName(), "自動作成");
  EXPECT_TRUE(doc.Undo());
  for (int frame : {0, 1, 2}) EXPECT_EQ(score().Get(1, frame).member, 0);
  EXPECT_TRUE(doc.Redo());
  for (int frame : {0, 1, 2}) EXPECT_EQ(score().Get(1, frame).member, 1);
  fs::remove_all(dir);
}

TEST_F(WizardTest, CancellingAStepTakesBackEverythingTheRunChanged) {
  const fs::path dir = studio_test::scratchDir("wizard-cancel");
  addMember(0, 10, 10);
  addMember(1, 10, 10);
  // What the user made before stays: a cell, a label, a sound.
  itemdata mine = storedCell(2, 7, 30, 30, 10, 10);
  score().Set(4, &mine);
  labeldata label;
  label.name[0] = 'A';
  label.frame = 5;
  score().LabelSet(&label);
  const auto wave = wavefixture::pcmWave(1, 8000, 8, 400);
  cast().wave[0].Open(reinterpret_cast<const char*>(wave.data()), long(wave.size()));
  // Clearing the flag first lets the final IsModified check show that the rollback also returns
  // the document to unmodified.
  doc.SetModifiedFlag(false);
  // The saved bytes of the whole document are the reference, so a leftover change in any stored
  // part makes the comparison fail.
  const std::vector<BYTE> before = saved();
  // Places three cells, lengthens the project, then asks a frame: cancelled there.
  const std::string text =
      "<LOOP>(i)[3] <TIMELINE>[0][f][0][5][5] <CALC>(f)[f][+][1] <_LOOP>"
      "<FIT>(last)[5][1][1500][999]"
      "<FRAME>(g)[when][text] <TIMELINE>[1][g][1][5][5]";
  const wizard::ScriptEntry script{"cancel", (dir / "cancel.pst").string()};
  studio_test::writeFile(script.path, std::vector<std::uint8_t>(text.begin(), text.end()));
  // The yes answer lets the lengthening go ahead, so the later cancel has a real length change to
  // take back.
  prompts.confirmAnswer = true;
  // Cancelling at the first shown step hits the FRAME statement, because the statements before it
  // show no step dialog. The single shown step checked below confirms this.
  prompt.cancelAt = 0;
  const wizard::WizardOutcome outcome = wizard::runScript(doc, script, prompt);
  EXPECT_TRUE(outcome.ran);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_TRUE(outcome.message.empty());
  ASSERT_EQ(prompt.shown.size(), 1u);
  ASSERT_EQ(prompts.questions.size(), 1u);  // the run did lengthen the project
  // Score, groups, labels, cast, sounds and settings are as they were.
  EXPECT_EQ(saved(), before);
  // The length is back at 1000 even though the run lengthened the project before the cancel.
  EXPECT_EQ(doc.settings()->length, 1000);
  for (int frame : {0, 1, 2}) EXPECT_EQ(score().Get(1, frame).member, 0) << frame;
  EXPECT_EQ(score().Get(4, 7).member, 2);
  // No step of the run is left to undo or redo, and nothing is unsaved.
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(doc.history().size(), 0u);
  EXPECT_FALSE(doc.IsModified());
  fs::remove_all(dir);
}

// Each case gives the expected value of ran and a part of the message. Where a part is expected,
// the message must also contain the script's title, which here is the case name.
TEST_F(WizardTest, BadScriptFilesAndRunawayScriptsGiveAMessage) {
  const fs::path dir = studio_test::scratchDir("wizard-bad-files");
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string message;  // a part of it
    bool ran;
  };
  // Two billion passes cannot finish under the limit of 5000 passed to runScript below. The run is
  // therefore stopped partway, but it still counts as ran.
  const std::string loop = "<LOOP>(i)[2000000000] <TIMELINE>[0][0][0][5][5] <_LOOP>";
  const Case cases[] = {
      {"missing", {}, "を読み込めません", false},
      {"picture", studio_test::solidPng(4, 4, 0xFF0000), "命令がありません", false},
      {"words", {'n', 'o', ' ', 's', 't', 'e', 'p', 's', '\n'}, "命令がありません", false},
      {"nuls", {0, 0, '<', 'E', 'N', 'D', '>'}, "命令がありません", false},
      {"padded", {'<', 'G', 'E', 'T', '>', 0, 0, 0}, "", true},
      {"empty", {}, "", false},
      {"forever", std::vector<std::uint8_t>(loop.begin(), loop.end()), "途中で止めました", true},
  };
  addMember(0, 10, 10);
  for (const Case& c : cases) {
    const wizard::ScriptEntry script{c.name, (dir / (c.name + ".pst")).string()};
    // The missing and empty cases both have no bytes, but only empty gets a file. An empty file
    // runs nothing and gives no message, while a missing one is reported.
    if (c.name != "missing") studio_test::writeFile(script.path, c.bytes);
    const wizard::WizardOutcome outcome = wizard::runScript(doc, script, prompt, 5000);
    EXPECT_EQ(outcome.ran, c.ran) << c.name;
    if (c.message.empty()) {
      EXPECT_EQ(outcome.message, "") << c.name;
    } else {
      EXPECT_NE(outcome.message.find(c.message), std::string::npos) << c.name << outcome.message;
      EXPECT_NE(outcome.message.find(c.name), std::string::npos) << c.name;
    }
  }
  // Only the forever script places a cell. Stopping it is not a cancel, so the cells it placed are
  // kept.
  EXPECT_EQ(score().Get(1, 0).member, 1);  // the runaway script's cell stays
  fs::remove_all(dir);
}

TEST_F(WizardTest, AScriptIsItsBytesUpToTheFirstNul) {
  const fs::path dir = studio_test::scratchDir("wizard-nul");
  struct Case {
    std::string name;
    std::string bytes;
    int y;  // of the cell placed on track 1
  };
  using namespace std::string_literals;
  const Case cases[] = {
      {"after", "<TIMELINE>[0][0][0][5][7]\0<TIMELINE>[3][0][0][5][5] <END>\x01\xFF"s, 7},
      // The cut is by bytes: the statement loses its last item.
      {"inside", "<TIMELINE>[0][0][0][5]\0[7] <TIMELINE>[3][0][0][5][5]"s, 0},
      // Other control bytes are only text between statements.
      {"control", "\x01\x7F<TIMELINE>[0][0][0][5][7]\0\0\0"s, 7},
  };
  addMember(0, 10, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three cases place their cell at the same spot, so this runs before each one.
    score().DeleteFrame();
    const wizard::ScriptEntry script{c.name, (dir / (c.name + ".pst")).string()};
    studio_test::writeFile(script.path, std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
    const wizard::WizardOutcome outcome = wizard::runScript(doc, script, prompt);
    EXPECT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(score().Get(1, 0).member, 1);
    EXPECT_EQ(score().Get(1, 0).y, c.y);
    // In Get's numbering a first item of 0 lands on track 1, so the statements whose first item is
    // 3 would land on track 4. They sit after the NUL and must not run.
    EXPECT_EQ(score().Get(4, 0).member, 0);
  }
  fs::remove_all(dir);
}

// Each expected size follows the 250 by 200 box. 40x20 is wider than 250:200 and scales up to
// 250x125. 400x300 becomes 250 by 250*300/400 = 187. 30x60 fills the height at 100x200.
TEST_F(WizardTest, MemberPicturesAreDrawnAtTheirFittedSize) {
  const fs::path dir = studio_test::scratchDir("wizard-member-picture");
  struct Case {
    std::string name;
    std::vector<std::uint8_t> file;
    CSize fitted;
  };
  const Case cases[] = {
      {"wide.bmp", studio_test::solidBmp(40, 20, 0x123456), CSize(250, 125)},
      {"photo.png", studio_test::solidPng(400, 300, 0x123456), CSize(250, 187)},
      {"tall.png", studio_test::solidPng(30, 60, 0x123456), CSize(100, 200)},
  };
  for (const Case& c : cases) {
    const std::string file = (dir / c.name).string();
    studio_test::writeFile(file, c.file);
    const auto image = picture_import::importPictureFile(file, {});
    ASSERT_TRUE(image) << c.name;
    // Only the first decoded frame is put into slot 5.
    ASSERT_TRUE(picture_import::putImportedFrame(cast(), 5, image->frames.front())) << c.name;
    HBITMAP picture = wizard::drawFittedMember(cast(), 5);
    ASSERT_NE(picture, nullptr) << c.name;
    EXPECT_EQ(CSize(picture->width(), picture->height()), c.fitted) << c.name;
    // Each pixel takes 4 bytes with blue at byte 0 and red at byte 2, so 0x123456 reads back as
    // 0x12, 0x34, 0x56 from bytes 2, 1 and 0.
    const BYTE* centre = picture->row(picture->height() / 2) + picture->width() / 2 * 4;
    EXPECT_EQ(std::tuple(centre[2], centre[1], centre[0]), std::tuple(0x12, 0x34, 0x56)) << c.name;
    // The caller owns the returned bitmap and frees it here.
    DeleteObject(picture);
  }
  // Slot 6 holds nothing, so there is no picture to draw.
  EXPECT_EQ(wizard::drawFittedMember(cast(), 6), nullptr);
  fs::remove_all(dir);
}

}  // namespace
