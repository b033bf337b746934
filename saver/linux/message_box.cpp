/*
 * Reports a message on standard error and, when asked, also in a modal SDL warning box with one OK
 * button that both Return and Escape select.
 */
#include "saver/message_box.h"

#include <SDL.h>
#include <cstdio>

namespace saver {

void showMessage(const std::string& text, bool showBox) {
  std::fprintf(stderr, "tavrin_screensaver: %s\n", text.c_str());
  if (!showBox) return;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "OK"}};
  const SDL_MessageBoxData box{
      SDL_MESSAGEBOX_WARNING, nullptr, "タヴリン", text.c_str(), 1, buttons, nullptr};
  int pressed = 0;
  SDL_ShowMessageBox(&box, &pressed);
}

}  // namespace saver
