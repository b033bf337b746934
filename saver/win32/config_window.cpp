/*
 * Shows the modal configure dialog. runConfigWindow passes a DialogState through WM_INITDIALOG,
 * and the procedure keeps its pointer in the window's user data. The procedure sets the buttons
 * from it, paints the owner-drawn picture from it, and on OK writes the buttons back into it.
 */
#include <windows.h>

#include "saver/win32/config_window.h"
#include "saver/win32/resource_ids.h"

namespace saver::win32 {

namespace {

// Lives on runConfigWindow's stack for the whole modal loop, so the stored pointer stays valid.
struct DialogState {
  ConfigChoices choices;
  FrameBuffer picture;
};

void drawPicture(const DRAWITEMSTRUCT& item, const FrameBuffer& picture) {
  const RECT& r = item.rcItem;
  // Filled first, so a picture with no bits leaves a plain box.
  FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (!picture.bits) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  // A negative height marks the rows as top-down, matching the frame buffer.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // The dialog's size follows its font and the screen's scale.
  SetStretchBltMode(item.hDC, HALFTONE);
  // The whole picture is stretched into the item's rectangle, whatever size the dialog gave it.
  StretchDIBits(item.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, picture.width,
                picture.height, picture.bits, &info, DIB_RGB_COLORS, SRCCOPY);
}

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read again on each message; WM_INITDIALOG takes it from lParam and stores it for later
  // messages.
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      state = reinterpret_cast<DialogState*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      // Placement values are control IDs, so the choice checks its own radio button directly.
      CheckDlgButton(dialog, state->choices.placement, BST_CHECKED);
      CheckDlgButton(dialog, IDC_CONFIG_MOUSE, state->choices.mouse ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, IDC_CONFIG_PRIMARY_ONLY,
                     state->choices.primaryOnly ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case WM_DRAWITEM:
      if (wParam == IDC_CONFIG_PICTURE) {
        drawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), state->picture);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // The last checked radio wins; if none is checked, the placement keeps its starting value.
        for (int id : {IDC_CONFIG_CENTRED, IDC_CONFIG_FITTED, IDC_CONFIG_STRETCHED})
          if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) state->choices.placement = id;
        state->choices.mouse = IsDlgButtonChecked(dialog, IDC_CONFIG_MOUSE) == BST_CHECKED;
        state->choices.primaryOnly =
            IsDlgButtonChecked(dialog, IDC_CONFIG_PRIMARY_ONLY) == BST_CHECKED;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<ConfigChoices> runConfigWindow(const ConfigChoices& initial,
                                             const FrameBuffer& picture, std::uintptr_t owner) {
  DialogState state{initial, picture};
  HWND ownerWindow = reinterpret_cast<HWND>(owner);
  // A handle that names no live window is dropped, and the dialog opens without an owner.
  if (ownerWindow && !IsWindow(ownerWindow)) ownerWindow = nullptr;
  const INT_PTR result =
      DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CONFIG), ownerWindow,
                      dialogProcedure, reinterpret_cast<LPARAM>(&state));
  // Cancel, and the -1 that DialogBoxParamW returns on failure, both give no choices.
  if (result != IDOK) return std::nullopt;
  return state.choices;
}

}  // namespace saver::win32
