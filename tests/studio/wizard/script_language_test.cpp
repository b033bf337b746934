// The wizard script language: parsing, values, arithmetic, the loop and the
// statements that change the score.

#include "studio/wizard/script_statement.h"
#include "studio/wizard/wizard_fixture.h"

namespace {

using wizard::Statement;
using wizard_test::WizardTest;

// CP932: "ー" ends in "[", "ゾ" in "]", "ソ" in "\".
const std::string kLongMark = "\x81\x5b";
const std::string kZo = "\x83\x5d";
const std::string kSo = "\x83\x5c";

// The text before the first "<" is skipped. Outputs in parentheses and items in brackets may span
// newlines. A trail byte equal to "]" inside a double-byte character does not end the item, and a
// trail byte equal to "[" does not end an output. After END, a third parse finds no statement and
// returns false.
TEST(ScriptStatement, ParsesKeywordOutputsAndItemsAcrossJapaneseText) {
  const std::string text = "comment <INPUTNUM> (a" + kLongMark + ")(b)\n [" + kZo + "x" +
                           kLongMark + "] [" + kSo + "]\n[42] <END>";
  std::size_t cursor = 0;
  Statement s;
  ASSERT_TRUE(wizard::parseStatement(text, cursor, s));
  EXPECT_EQ(s.keyword, "INPUTNUM");
  EXPECT_EQ(s.outputs, (std::vector<std::string>{"a" + kLongMark, "b"}));
  EXPECT_EQ(s.items, (std::vector<std::string>{kZo + "x" + kLongMark, kSo, "42"}));
  ASSERT_TRUE(wizard::parseStatement(text, cursor, s));
  EXPECT_EQ(s.keyword, "END");
  EXPECT_FALSE(wizard::parseStatement(text, cursor, s));
}

// Each text holds statements A and B; the second parse must begin at B, so it shows where the
// first parse stopped.
TEST(ScriptStatement, StopsOutputsAndItemsAtTheNextStatement) {
  struct Case {
    std::string text;
    std::vector<std::string> outputs, items, nextOutputs;
  };
  const Case cases[] = {
      // An item before any "(" ends the outputs; "(" after the next "<" belongs to it.
      {"<A>[1](x)<B>(y)", {}, {"1"}, {"y"}},
      {"<A><B>(y)[2]", {}, {}, {"y"}},
      // A "(" without ")" and a "[" without "]" end the parts.
      {"<A>(x[1]<B>(y", {}, {"1"}, {}},
      {"<A>(x)[1][2<B>", {"x"}, {"1"}, {}},
  };
  for (const Case& c : cases) {
    std::size_t cursor = 0;
    Statement first, second;
    ASSERT_TRUE(wizard::parseStatement(c.text, cursor, first)) << c.text;
    EXPECT_EQ(first.outputs, c.outputs) << c.text;
    EXPECT_EQ(first.items, c.items) << c.text;
    ASSERT_TRUE(wizard::parseStatement(c.text, cursor, second)) << c.text;
    EXPECT_EQ(second.keyword, "B") << c.text;
    EXPECT_EQ(second.outputs, c.nextOutputs) << c.text;
  }
}

// Leading whitespace and one sign are skipped and reading stops at the first non-digit. Text with
// no digits reads as 0, and values out of range clamp to the 32-bit limits.
TEST(ScriptStatement, ReadsNumbersAsAtoiDoes) {
  const std::pair<const char*, int> cases[] = {
      {"42", 42},
      {"  -7x", -7},
      {"+3", 3},
      {"abc", 0},
      {"", 0},
      {"\t\n12", 12},
      {"99999999999", INT32_MAX},
      {"-99999999999", INT32_MIN},
  };
  for (auto [text, value] : cases) EXPECT_EQ(wizard::textToInt(text), value) << text;
}

// END stops the run, so b is never set. Without END the run ends after the last statement, and the
// trailing words are ignored.
TEST_F(WizardTest, StopsAtEndOrAfterTheLastStatement) {
  run("<GET>(a)[1] <END> <GET>(b)[2]");
  EXPECT_EQ(var("a"), 1);
  EXPECT_FALSE(interpreter->variable("b"));
  run("<GET>(a)[1] <GET>(b)[2] trailing words");
  EXPECT_EQ(var("b"), 2);
}

// Operators apply in order, so [2][+][3][*][4] is (2 + 3) * 4 = 20. Division truncates toward zero
// and division by zero gives 0. A value with no operator replaces the result, and an operator with
// no operand keeps it. Overflow wraps: INT32_MAX + 1 and INT32_MIN / -1 both give INT32_MIN.
TEST_F(WizardTest, CalculatesLeftToRightWithoutPrecedence) {
  const std::pair<const char*, int> cases[] = {
      {"[2][+][3][*][4]", 20},
      {"[10][-][3][-][2]", 5},
      {"[7][/][2]", 3},
      {"[-7][/][2]", -3},
      {"[5][/][0]", 0},
      {"[4][9]", 9},
      {"[4][+]", 4},
      {"[2147483647][+][1]", INT32_MIN},
      {"[-2147483648][/][-1]", INT32_MIN},
  };
  for (auto [items, result] : cases) {
    run(std::string("<CALC>(r)") + items);
    EXPECT_EQ(var("r"), result) << items;
  }
}

// A variable named 5 holding 1 makes [5][+][5] equal 2, and the long mark works as a name too. t
// reads 0 because "a" does not match the variable "A" and, as text, reads as no number.
TEST_F(WizardTest, VariablesShadowNumbersAndAreComparedByExactBytes) {
  run("<GET>(5)[1] <CALC>(r)[5][+][5] <GET>(" + kLongMark + ")[3] <CALC>(s)[" + kLongMark +
      "][*][2] <GET>(A)[8] <GET>(t)[a]");
  EXPECT_EQ(var("r"), 2);
  EXPECT_EQ(var("s"), 6);
  EXPECT_EQ(var("t"), 0);
}

// Member items are slots: with no item, member 0 gives 30. An empty slot, 77, and slot 500 both
// give 0.
TEST_F(WizardTest, GetsStageAndMemberSizes) {
  doc.settings()->width = 800;
  doc.settings()->height = 600;
  addMember(0, 30, 20);
  addMember(4, 7, 9);
  run("<GET>(w)[WIDTH] <GET>(h)[HEIGHT] <GET>(mw)[MEMBERWIDTH] <GET>(mh)[MEMBERHEIGHT][4]"
      " <GET>(none)[MEMBERWIDTH][77] <GET>(bad)[MEMBERWIDTH][500]");
  EXPECT_EQ(var("w"), 800);
  EXPECT_EQ(var("h"), 600);
  EXPECT_EQ(var("mw"), 30);  // no member item: member 0
  EXPECT_EQ(var("mh"), 9);
  EXPECT_EQ(var("none"), 0);
  EXPECT_EQ(var("bad"), 0);
}

TEST_F(WizardTest, RandomNumbersStayInTheirRange) {
  // (r + 10) / 10 is 1 exactly for r from 0 to 9, r / 10 is 0 from -9 to 9.
  run("<LOOP>(i)[2000] <GET>(r)[RAND][0][10] <CALC>(one)[r][+][10][/][10] <CALC>(n)[n][+][one]"
      " <CALC>(zero)[r][/][10] <CALC>(z)[z][+][zero] <_LOOP>"
      " <GET>(a)[RAND][0][30000] <GET>(b)[RAND][0][30000] <CALC>(d)[a][-][b]"
      " <GET>(same)[RAND][5][5] <GET>(neg)[RAND][-3][-1]");
  EXPECT_EQ(var("n"), 2000);
  EXPECT_EQ(var("z"), 0);
  EXPECT_NE(var("d"), 0);
  EXPECT_EQ(var("same"), 5);
  EXPECT_GE(var("neg"), -3);
  EXPECT_LT(var("neg"), -1);
}

// The body runs once even for a count of 0 or -4. The counter ends at 1 for a count of 1 or more
// and keeps a smaller count unchanged. A second LOOP before the first _LOOP replaces it, so x runs
// once, y twice and a keeps 3. A lone _LOOP is skipped and the run goes on.
TEST_F(WizardTest, LoopTestsAtTheBottomAndDoesNotNest) {
  struct Case {
    int count;
    int bodyRuns;
  };
  for (auto [count, bodyRuns] : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-4, 1}}) {
    run("<LOOP>(c)[" + std::to_string(count) + "] <CALC>(n)[n][+][1] <_LOOP>");
    EXPECT_EQ(var("n"), bodyRuns) << count;
    EXPECT_EQ(var("c"), count >= 1 ? 1 : count) << count;
  }
  // The inner LOOP replaces the start and the counter: the outer counter is forgotten.
  run("<LOOP>(a)[3] <CALC>(x)[x][+][1] <LOOP>(b)[2] <CALC>(y)[y][+][1] <_LOOP>");
  EXPECT_EQ(var("x"), 1);
  EXPECT_EQ(var("y"), 2);
  EXPECT_EQ(var("a"), 3);
  run("<_LOOP> <GET>(after)[1]");
  EXPECT_EQ(var("after"), 1);
}

// TIMELINE items are row, frame, member, x and y. Row 3 and member slot 2 land as track 4 and
// member 3, with the width and height of the 40 by 30 member. A second placement at a taken spot
// moves to the next free track. Row -1 places on the background, and frame 1000 is past the length
// of 1000. Rows past the last track, INT32_MAX, and rows below -1 place nothing anywhere.
TEST_F(WizardTest, TimelinePlacesMembersThroughTheDocument) {
  addMember(2, 40, 30);
  doc.settings()->length = 1000;
  run("<GET>(m)[2] <TIMELINE>[3][10][m][100][50] <TIMELINE>[3][10][m][1][2]"
      " <TIMELINE>[3][1000][m][0][0] <TIMELINE>[-1][5][m][0][0] <TIMELINE>[50][20][m][0][0]"
      " <TIMELINE>[2147483647][20][m][0][0] <TIMELINE>[-2][30][m][0][0]"
      " <TIMELINE>[-5][30][m][0][0]");
  const itemdata first = score().Get(4, 10);
  EXPECT_EQ(first.member, 3);
  EXPECT_EQ(first.x, 100);
  EXPECT_EQ(first.width, 40);
  EXPECT_EQ(first.height, 30);
  EXPECT_EQ(score().Get(5, 10).x, 1);  // the next free track below
  EXPECT_EQ(doc.SelectedTrack, 4);
  EXPECT_EQ(score().GetUsedFrame(0), 10u);  // frame 1000 is past the length
  EXPECT_EQ(score().BGGet(5).member, 3);
  EXPECT_EQ(score().GetUsedFrame(50), 0u);  // rows past the last track place nothing
  // Rows below the background row name no track: nothing, not even the background.
  for (int track = 0; track <= 50; ++track) EXPECT_EQ(score().Get(track, 30).member, 0) << track;
  EXPECT_EQ(score().BGGet(30).member, 0);
  EXPECT_EQ(doc.SelectedTrack, 4);
}

// Frame 4 is filled by the interpolation between frames 0 and 8, not stored, so ZOOM there changes
// nothing and frame 8 keeps its width of 40. The used extent stays at 8, and ZOOM with a row of -1
// or INT32_MAX, or at frame 99, changes nothing.
TEST_F(WizardTest, ZoomResizesOnlyStoredCells) {
  addMember(0, 40, 30);
  run("<TIMELINE>[0][0][0][10][10] <TIMELINE>[0][8][0][90][10] <HOKAN>[0][0][1][1]"
      " <ZOOM>[0][0][80][60] <ZOOM>[0][4][5][5] <ZOOM>[-1][0][1][1] <ZOOM>[0][99][1][1]"
      " <ZOOM>[2147483647][0][1][1]");
  EXPECT_EQ(score().Get(1, 0).width, 80);
  EXPECT_EQ(score().Get(1, 0).height, 60);
  EXPECT_EQ(score().Get(1, 4).interpolated, 1);
  EXPECT_EQ(score().Get(1, 8).width, 40);
  EXPECT_EQ(score().GetUsedFrame(0), 8u);
}

// The cases run in order on cells at frames 0, 5 and 9 of row 1, each case starting from the flags
// the one before left. Ranges include the from frame and exclude the to frame: [0][6] reaches 5
// but not 9. A range with from equal to to changes nothing. A range far past both ends covers
// every cell.
TEST_F(WizardTest, HokanAndEffectRewriteFlagsOverTheirRange) {
  addMember(0, 10, 10);
  run("<TIMELINE>[1][0][0][0][0] <TIMELINE>[1][5][0][0][0] <TIMELINE>[1][9][0][0][0]");
  struct Case {
    const char* statement;
    std::int32_t flags0, flags5, flags9;
  };
  const Case cases[] = {
      {"<HOKAN>[1][0][6][2]", 2, 2, 0},
      {"<EFFECT>[1][0][10][1]", 0x0A, 0x0A, 0x08},  // link bits kept
      {"<EFFECT>[1][5][9][6]", 0x0A, 0x42, 0x08},
      {"<EFFECT>[1][0][1][17]", 0x1102, 0x42, 0x08},
      {"<EFFECT>[1][0][1][0]", 0x02, 0x42, 0x08},
      {"<HOKAN>[1][5][5][1]", 0x02, 0x42, 0x08},  // from = to: nothing
      {"<EFFECT>[1][9][9][3]", 0x02, 0x42, 0x08},
      {"<HOKAN>[1][-100][2000000000][1]", 1, 1, 1},
      {"<EFFECT>[2147483647][0][10][1]", 1, 1, 1},  // names no track
  };
  for (const Case& c : cases) {
    run(c.statement);
    EXPECT_EQ(score().Get(2, 0).flags, c.flags0) << c.statement;
    EXPECT_EQ(score().Get(2, 5).flags, c.flags5) << c.statement;
    EXPECT_EQ(score().Get(2, 9).flags, c.flags9) << c.statement;
  }
}

// MEMBER, TRACK and FRAME start from the selected member, the selected track and the current
// frame. INPUTNUM starts from its third item, -25. Items give the caption and description, and a
// missing description is shown empty. Only the first step gets a typed answer; the others keep
// their start values. MEMBER's extra outputs x and y come back as -1.
TEST_F(WizardTest, InputStepsStartFromTheEditingStateAndFillOutputs) {
  addMember(7, 10, 10);
  doc.SelectedMember = 7;
  doc.SelectedTrack = 3;
  doc.CurrentFrame = 12;
  prompt.answers = {5};
  run("<MEMBER>(m)(x)(y)[pick][a member] <TRACK>(t)[track] <FRAME>(f) <INPUTNUM>(n)[n][d][-25]");
  ASSERT_EQ(prompt.shown.size(), 4u);
  EXPECT_EQ(prompt.shown[0].start, 7);
  EXPECT_EQ(prompt.shown[0].caption, "pick");
  EXPECT_EQ(prompt.shown[0].description, "a member");
  EXPECT_EQ(prompt.shown[1].start, 3);
  EXPECT_EQ(prompt.shown[1].description, "");
  EXPECT_EQ(prompt.shown[2].start, 12);
  EXPECT_EQ(prompt.shown[3].start, -25);
  EXPECT_EQ(var("m"), 5);
  EXPECT_EQ(var("x"), -1);
  EXPECT_EQ(var("y"), -1);
  EXPECT_EQ(var("t"), 3);
  EXPECT_EQ(var("f"), 12);
  EXPECT_EQ(var("n"), -25);
}

// The budget of 3000 stops the loop long before its count, and the cells already placed, through
// at least frame 998, stay. A budget of 2 still lets the two GETs and END run to Finished.
TEST_F(WizardTest, StatementBudgetStopsARunawayLoopKeepingItsCells) {
  addMember(0, 10, 10);
  const wizard::RunReport report =
      run("<LOOP>(i)[2000000000] <TIMELINE>[0][f][0][5][5] <CALC>(f)[f][+][1] <_LOOP>", 3000);
  EXPECT_EQ(report.end, wizard::RunEnd::OutOfBudget);
  EXPECT_TRUE(report.changedScore);
  EXPECT_EQ(score().Get(1, 0).member, 1);
  EXPECT_EQ(score().Get(1, 998).member, 1);
  EXPECT_EQ(run("<GET>(a)[1] <GET>(b)[2] <END>", 2).end, wizard::RunEnd::Finished);
}

// Keywords are case-sensitive, and FOO and the empty <> are unknown. CALC without an output sets
// nothing. None of these stops the run: the last GET still sets c, and the score is reported
// unchanged.
TEST_F(WizardTest, UnknownKeywordsAndMissingOutputsDoNothing) {
  const wizard::RunReport report = run("<get>(a)[1] <FOO>(b)[2] <CALC>[1][+][2] <> <GET>(c)[3]");
  EXPECT_FALSE(interpreter->variable("a"));
  EXPECT_FALSE(interpreter->variable("b"));
  EXPECT_EQ(var("c"), 3);
  EXPECT_FALSE(report.changedScore);
}

}  // namespace
