/*
 * Tests the wiring between the cast window, the stage view and the document: drops onto the stage
 * and the cast, the tracker drag, arrow-key nudges, flipping, and the cast grid's keys and
 * clipboard shortcuts. The fixture shows the main frame and the cast window. It adds members from
 * generated BMP bytes through the engine's cast. It maps stage coordinates to viewport points from
 * the zoom and the scroll position, so each test can act through ordinary mouse, key and drag
 * events and then read the result from the score or the cast.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/castedit/widgets/cast_window.h"
#include "studio/shell/command_ids.h"
#include "studio/shell/widgets/mainframe.h"
#include "studio/shell/widgets/tool_window.h"
#include "studio/stage/widgets/tavrinex_view.h"
#include "widget_fixture.h"

namespace {

// A whole picture file of one colour in the given format.
QByteArray solidPicture(int width, int height, QColor colour, const char* format) {
  // The image is always built as RGB888; only the encoder changes, chosen by the format name such
  // as "BMP" or "PNG".
  QImage image(width, height, QImage::Format_RGB888);
  image.fill(colour);
  QByteArray bytes;
  // The buffer writes into `bytes`, so the encoded file is ready once save returns.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

void writePicture(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  // ASSERT_TRUE inside a void helper returns only from this helper, after recording a fatal
  // failure, and nothing is written.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class StudioCastAndStage : public widget_test::AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    // When the base setup has failed fatally there is no application to show, so the rest is
    // skipped.
    if (HasFatalFailure()) return;
    app->mainFrame()->resize(900, 700);
    app->mainFrame()->show();
    app->view()->castWindow()->show();
    // Lets the newly shown windows lay themselves out before any test reads geometry or sends
    // events.
    QApplication::processEvents();
  }
  CTavrinexDoc& doc() { return app->document(); }
  CastWindow& cast() { return *app->view()->castContents(); }
  QWidget* stage() { return app->view()->viewport(); }
  void addMember(int slot, int width, int height) {
    const QByteArray bmp = solidPicture(width, height, QColor(0x33, 0x66, 0xCC), "BMP");
    // Slots count from zero, while the score names members from one: slot 4 becomes member 5 in
    // the drop test.
    ASSERT_EQ(doc().engine()->cast->SetMember(slot, bmp.data(), std::size_t(bmp.size()), 0), 1);
    // Without this refresh the cast grid would not show the new member.
    doc().UpdateAllViews(0);
  }
  // A drop of `data` at a point of `target`, as the desktop delivers it.
  static void drop(QWidget* target, QMimeData& data, QPoint at) {
    // The target has to accept the enter event, because a desktop only delivers a drop after an
    // accepted enter.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
  }
  // The stage origin sits 400 picture pixels in on each axis and is scaled by the zoom. For
  // example, stage point 120,80 at 50 % gives 460,440, minus the current scroll position.
  QPoint stageClient(int stageX, int stageY) {
    const int z = doc().ZoomPercent;
    return QPoint(400 + stageX * z / 100, 400 + stageY * z / 100) - app->view()->scrollPosition();
  }
};

TEST_F(StudioCastAndStage, AMemberDroppedOnTheStageIsPlacedAtTheStagePoint) {
  addMember(4, 40, 30);
  // The drop places its cell in the current frame, so the cell is read back from frame 2.
  doc().CurrentFrame = 2;
  for (int zoom : {100, 50}) {
    doc().ZoomPercent = zoom;
    // Re-lays the view at the new zoom, so that stageClient and the view agree before the drop.
    app->view()->OnUpdate(0);
    std::unique_ptr<QMimeData> data(castMemberMimeData(4));
    drop(stage(), *data, stageClient(120, 80));
    // SelectedTrack counts from zero and the score's tracks count from one, so the dropped cell is
    // read from SelectedTrack + 1.
    const itemdata cell = doc().engine()->score->Get(doc().SelectedTrack + 1, 2);
    EXPECT_EQ(cell.member, 5) << zoom;
    // The cell keeps stage coordinates at every zoom: at 50 % the drop lands 60,40 view pixels
    // from the origin and still reads back as 120,80.
    EXPECT_EQ(cell.x, 120) << zoom;
    EXPECT_EQ(cell.y, 80) << zoom;
  }
  EXPECT_EQ(doc().SelectedTrack, 1);  // the second drop went to the next free track
}

TEST_F(StudioCastAndStage, TheTrackerDragMovesTheCellAndArrowKeysNudgeIt) {
  // At 100 %, where a view pixel is a stage pixel (the small test screen may open it fitted).
  while (doc().ZoomPercent < 100) app->mainFrame()->action(command::kZoomIn)->trigger();
  // A zoom step that jumped past 100 would end the loop above 100 and stop the test here.
  ASSERT_EQ(doc().ZoomPercent, 100);
  addMember(0, 40, 30);
  itemdata cell;
  cell.member = 1;
  cell.x = 100;
  cell.y = 100;
  cell.width = 40;
  cell.height = 30;
  // Puts member 1 (cast slot 0) at 100,100 with the picture's own 40×30 size.
  ASSERT_EQ(doc().engine()->score->Set(1, &cell), 1);
  doc().SelectedTrack = 0;
  doc().UpdateAllViews(0);
  stage()->repaint();  // the tracker comes with a paint

  const QPoint centre = stageClient(100, 100);
  QTest::mousePress(stage(), Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseMove(stage(), centre + QPoint(25, 10));
  // At 100 % a drag of 25,10 view pixels moves the cell by 25,10 stage pixels: 100,100 becomes
  // 125,110, and the width stays 40.
  QTest::mouseRelease(stage(), Qt::LeftButton, Qt::NoModifier, centre + QPoint(25, 10));
  const itemdata moved = doc().engine()->score->Get(1, 0);
  EXPECT_EQ(moved.x, 125);
  EXPECT_EQ(moved.y, 110);
  EXPECT_EQ(moved.width, 40);

  // The edit menu's undo puts it back.
  app->mainFrame()->action(command::kEditUndo)->trigger();
  EXPECT_EQ(doc().engine()->score->Get(1, 0).x, 100);

  // Arrow keys nudge by one, by eight with Shift.
  app->view()->setFocus();
  QTest::keyClick(app->view(), Qt::Key_Right);
  QTest::keyClick(app->view(), Qt::Key_Down, Qt::ShiftModifier);
  // After the undo the cell is back at 100,100. Right adds one (x 101) and Shift+Down adds eight
  // (y 108).
  EXPECT_EQ(doc().engine()->score->Get(1, 0).x, 101);
  EXPECT_EQ(doc().engine()->score->Get(1, 0).y, 108);

  app->mainFrame()->action(command::kFlipHorizontal)->trigger();
  EXPECT_EQ(doc().engine()->score->Get(1, 0).flip, 1);
}

TEST_F(StudioCastAndStage, CastKeysSelectAndTheWindowStaysOpen) {
  ToolWindow* window = app->view()->castWindow();
  window->resize(260, 400);
  QApplication::processEvents();
  // Keys and clicks go to the grid widget itself, the one that has the cast's key handling.
  QWidget* grid = reinterpret_cast<QWidget*>(cast().gridView());
  doc().SelectedMember = 0;
  QTest::keyClick(grid, Qt::Key_Right);
  QTest::keyClick(grid, Qt::Key_Down);
  // Right moves from 0 to 1, and Down adds one row of `columns` slots; with 4 columns this ends at
  // 5.
  EXPECT_EQ(doc().SelectedMember, 1 + cast().grid().columns());
  QTest::keyClick(grid, Qt::Key_Escape);
  // Escape and Return, which close a dialog, must leave this tool window shown.
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_TRUE(window->isVisible());

  // A click selects; Ctrl+C and Ctrl+V copy a member into an occupied slot.
  addMember(0, 10, 10);
  addMember(1, 20, 20);
  QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(doc().SelectedMember, 0);
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  // At this window width, 130,10 falls in the second cell of the first row, which is slot 1.
  QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(130, 10));
  QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
  // The paste replaces slot 1's 20×20 picture with the copied 10×10 one.
  EXPECT_EQ(doc().engine()->cast->GetMemberSize(1), CSize(10, 10));
  // Ctrl+Z takes the paste back, Ctrl+Y and Ctrl+Shift+Z bring it again.
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(doc().engine()->cast->GetMemberSize(1), CSize(20, 20));
  QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(doc().engine()->cast->GetMemberSize(1), CSize(10, 10));
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
  // After the second Ctrl+Z, Ctrl+Shift+Z redoes the paste in the same way as Ctrl+Y.
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(doc().engine()->cast->GetMemberSize(1), CSize(10, 10));
}

TEST_F(StudioCastAndStage, PictureFilesDroppedOnTheCastFillEmptySlots) {
  const std::string folder = widget_test::scratchDir("cast-files");
  writePicture(folder + "/a.png", solidPicture(8, 6, Qt::red, "PNG"));
  writePicture(folder + "/b.bmp", solidPicture(5, 4, Qt::green, "BMP"));
  addMember(0, 3, 3);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder + "/a.png")),
                QUrl::fromLocalFile(QString::fromStdString(folder + "/b.bmp"))});
  // Slot 0 is already taken, so the two files go, in URL order, into slots 1 and 2.
  drop(reinterpret_cast<QWidget*>(cast().gridView()), data, QPoint(10, 10));
  EXPECT_EQ(doc().engine()->cast->GetMemberSize(1), CSize(8, 6));
  EXPECT_EQ(doc().engine()->cast->GetMemberSize(2), CSize(5, 4));
}

}  // namespace
