#include "studio/shell/window_layout.h"

#include <algorithm>

namespace studio {
namespace {

constexpr int kGap = 4;
// Three columns of cast cells and a scroll bar.
constexpr int kCastMinWidth = 280;
constexpr int kCastMaxWidth = 420;
constexpr int kTimelineMinHeight = 150;
constexpr int kTimelineMaxHeight = 320;
// Wide enough for the title "インフォメーション" beside the close button and for the rows.
constexpr int kInformationWidth = 260;
constexpr int kInformationHeight = 320;

long long overlapArea(const CRect& a, const CRect& b) {
  const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return (w > 0 && h > 0) ? w * h : 0;
}

// A share of extent held between low and high, but never more than limit.
int share(int extent, int percent, int low, int high, int limit) {
  return std::max(0, std::min(std::clamp(extent * percent / 100, low, high), limit));
}

}  // namespace

WindowLayout firstStartLayout(const CRect& available, const MainWindowChrome& chrome) {
  WindowLayout layout;
  layout.main = available;
  // The tool windows float over the main window's client area, clear of its
  // menu bar, toolbar and status bar.
  const CRect inner(available.left + kGap, available.top + chrome.top + kGap,
                    available.right - kGap, available.bottom - chrome.bottom - kGap);
  const int width = std::max(0, int(inner.Width()));
  const int height = std::max(0, int(inner.Height()));

  const int timelineHeight =
      share(available.Height(), 28, kTimelineMinHeight, kTimelineMaxHeight, height / 2);
  layout.timeline = CRect(inner.left, inner.bottom - timelineHeight, inner.right, inner.bottom);

  const int upperBottom = layout.timeline.top - kGap;
  const int castWidth = share(available.Width(), 22, kCastMinWidth, kCastMaxWidth, width / 3);
  layout.cast = CRect(inner.left, inner.top, inner.left + castWidth, upperBottom);

  const int informationWidth = std::min(kInformationWidth, width / 4);
  const int informationHeight =
      std::min(kInformationHeight, std::max(0, upperBottom - int(inner.top)));
  layout.information =
      CRect(inner.right - informationWidth, inner.top, inner.right, inner.top + informationHeight);
  return layout;
}

CRect keepOnScreen(const CRect& rect, const std::vector<CRect>& screens) {
  if (screens.empty()) return rect;
  const CRect* target = &screens.front();
  long long best = 0;
  for (const CRect& screen : screens) {
    const long long area = overlapArea(rect, screen);
    if (area > best) {
      best = area;
      target = &screen;
    }
  }
  const int width = std::clamp(int(rect.Width()), 1, std::max(1, int(target->Width())));
  const int height = std::clamp(int(rect.Height()), 1, std::max(1, int(target->Height())));
  const int left = std::clamp(int(rect.left), int(target->left), int(target->right) - width);
  const int top = std::clamp(int(rect.top), int(target->top), int(target->bottom) - height);
  return CRect(left, top, left + width, top + height);
}

}  // namespace studio
