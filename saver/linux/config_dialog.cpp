/*
 * Runs the configure dialog in an SDL window. The controls are drawn with device-context calls
 * into a 32-bit bitmap, and an SDL surface wraps that bitmap's pixels and is blitted to the
 * window. ConfigDialogModel supplies the control rectangles, the checked states and click
 * handling. runConfigDialog loads the project's config picture into its own engine and the
 * settings file into the model, then loops on SDL events, redrawing only after a left click or an
 * expose. Accepting writes the model's result to the settings file.
 */
#include "saver/linux/config_dialog.h"

#include <SDL.h>
#include <cstring>
#include <memory>

#include "engine/render/tavengine.h"
#include "platform/encoding.h"
#include "platform/font.h"
#include "saver/config_dialog_model.h"
#include "saver/message_box.h"
#include "saver/saver_project.h"

namespace saver {

namespace {

// COLORREF values: kFace is the dialog background and corner patch colour, and kFrame is the
// one-pixel border colour.
constexpr COLORREF kFace = 0xF0F0F0;
constexpr COLORREF kFrame = 0x707070;

LOGFONTA dialogFont() {
  LOGFONTA font{};
  // A negative height asks for a character height of 12 pixels rather than a cell height.
  font.lfHeight = -12;
  font.lfWeight = 400;
  font.lfCharSet = 128;  // Shift-JIS
  const std::string face = platform::utf8ToCp932("ＭＳ Ｐゴシック");
  // strncpy copies at most one byte less than the buffer into the zeroed struct, so the name stays
  // terminated even when it is cut short.
  std::strncpy(font.lfFaceName, face.c_str(), sizeof font.lfFaceName - 1);
  return font;
}

void drawFrame(CDC& dc, const CRect& r, COLORREF fill) {
  dc.FillSolidRect(r, kFrame);
  // The inner fill leaves a one-pixel kFrame border on every side.
  dc.FillSolidRect(CRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), fill);
}

void drawText(CDC& dc, const char* utf8, CRect r, UINT format) {
  const std::string text = platform::utf8ToCp932(utf8);
  // A length of -1 lets DrawText measure the terminated string itself.
  dc.DrawText(text.c_str(), -1, &r, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void drawCheckBox(CDC& dc, const ConfigDialogModel& model, int id, const char* label) {
  const CRect r = ConfigDialogModel::controlRect(id);
  // The 13-pixel box is centred vertically; for example, a control 21 high at top 40 puts the box
  // at 40 + (21 - 13) / 2 = 44.
  const int top = r.top + (r.Height() - 13) / 2;
  drawFrame(dc, CRect(r.left, top, r.left + 13, top + 13), 0xFFFFFF);
  if (model.checked(id)) dc.FillSolidRect(CRect(r.left + 3, top + 3, r.left + 10, top + 10), 0);
  // The label starts 19 pixels in, leaving a 6-pixel gap after the box.
  drawText(dc, label, CRect(r.left + 19, r.top, r.right, r.bottom), DT_LEFT);
}

// A round mark drawn in the check box's square frame, dotted when chosen.
void drawChoice(CDC& dc, const ConfigDialogModel& model, int id, const char* label) {
  const CRect r = ConfigDialogModel::controlRect(id);
  const int top = r.top + (r.Height() - 13) / 2;
  drawFrame(dc, CRect(r.left, top, r.left + 13, top + 13), 0xFFFFFF);
  // Corners in the dialog's face colour round the frame off.
  for (const CPoint corner : {CPoint(r.left, top), CPoint(r.left + 12, top),
                              CPoint(r.left, top + 12), CPoint(r.left + 12, top + 12)})
    dc.FillSolidRect(CRect(corner.x, corner.y, corner.x + 1, corner.y + 1), kFace);
  // The chosen dot is 5 x 5 pixels, smaller than the check box's 7 x 7 mark.
  if (model.checked(id)) dc.FillSolidRect(CRect(r.left + 4, top + 4, r.left + 9, top + 9), 0);
  drawText(dc, label, CRect(r.left + 19, r.top, r.right, r.bottom), DT_LEFT);
}

void drawDialog(CDC& dc, CTavEngine& pictureEngine, const ConfigDialogModel& model) {
  dc.FillSolidRect(CRect(0, 0, ConfigDialogModel::kWidth, ConfigDialogModel::kHeight), kFace);
  pictureEngine.ItemDraw(&dc, 0, ConfigDialogModel::controlRect(ConfigDialogModel::kPicture));
  // Transparent text mode lets the labels draw straight onto the face colour.
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(0);
  drawChoice(dc, model, ConfigDialogModel::kCentred, "中央に表示する。");
  drawChoice(dc, model, ConfigDialogModel::kFitted, "画面に合わせる。");
  drawChoice(dc, model, ConfigDialogModel::kFullscreen, "全画面に拡大する。");
  drawCheckBox(dc, model, ConfigDialogModel::kMouse, "マウスイベントで終了。");
  drawCheckBox(dc, model, ConfigDialogModel::kPrimaryOnly, "メイン画面だけに表示する。");
  const CRect ok = ConfigDialogModel::controlRect(ConfigDialogModel::kOk);
  drawFrame(dc, ok, 0xE1E1E1);
  drawText(dc, "OK", ok, DT_CENTER);
}

}  // namespace

int runConfigDialog(const std::string& exePath, std::uint32_t offset,
                    const std::string& settingsPath) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "tavrin_screensaver: %s\n", SDL_GetError());
    return 1;
  }
  CTavEngine pictureEngine;
  if (!loadConfigPicture(*pictureEngine.cast, exePath, offset))
    showMessage("このファイルは不正です。", true);

  ConfigDialogModel model(readRuntimeSettings(settingsPath));
  SDL_Window* window =
      SDL_CreateWindow("設定ダイアログ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       ConfigDialogModel::kWidth, ConfigDialogModel::kHeight, 0);
  if (!window) {
    std::fprintf(stderr, "tavrin_screensaver: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  // The bitmap is the window's size, so the blit copies it 1:1.
  std::unique_ptr<Bitmap> picture(
      Bitmap::create(ConfigDialogModel::kWidth, ConfigDialogModel::kHeight, 32));
  dc.SelectObject(picture.get());
  const LOGFONTA logFont = dialogFont();
  HFONT font = CreateFontIndirect(&logFont);
  if (font) dc.SelectObject(font);
  // The surface borrows the bitmap's pixels, so each drawDialog shows at the next blit without
  // copying. The bitmap must outlive the surface, and it does, because the surface is freed before
  // the unique_ptr releases the bitmap.
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(picture->bits(), picture->width(), picture->height(), 32,
                                         picture->stride(), SDL_PIXELFORMAT_RGB888);

  // OK and Return write the choice and the box and close.
  const auto accept = [&] {
    if (!writeRuntimeSettings(settingsPath, model.result()))
      showMessage("cannot write " + settingsPath, true);
  };
  bool done = false;
  bool redraw = true;
  while (!done) {
    if (redraw) {
      drawDialog(dc, pictureEngine, model);
      if (SDL_Surface* screen = SDL_GetWindowSurface(window)) {
        SDL_BlitSurface(source, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(window);
      }
      redraw = false;
    }
    SDL_Event event;
    // SDL_WaitEvent returns 0 on error, and the loop then ends as if the window had been closed.
    if (!SDL_WaitEvent(&event)) break;
    switch (event.type) {
      case SDL_QUIT:
        done = true;
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE) done = true;
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
          accept();
          done = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        // click() returns true only for accepting; any other left click still redraws, since it
        // may have changed a choice.
        if (model.click(CPoint(event.button.x, event.button.y))) {
          accept();
          done = true;
        }
        redraw = true;
        break;
      case SDL_WINDOWEVENT:
        // Only exposure asks for a redraw; the window keeps its surface through other window
        // events.
        redraw = event.window.event == SDL_WINDOWEVENT_EXPOSED;
        break;
      default:
        break;
    }
  }
  // The surface is freed before the bitmap it borrows, and the bitmap is deselected before the DC
  // and the unique_ptr release it.
  SDL_FreeSurface(source);
  dc.SelectObject(HBITMAP(nullptr));
  if (font) DeleteObject(font);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace saver
