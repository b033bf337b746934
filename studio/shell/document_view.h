#pragma once
// What the document asks of the views that show it.

namespace studio {

class DocumentView {
public:
  virtual ~DocumentView() = default;
  virtual void OnUpdate(int hint) = 0;
  // 0 the stage view itself, 1 its cast window, 2 its timeline window, -1 none.
  virtual int HitTestWindow(const void* window) const = 0;
};

// The document's full-screen window as the logic sees it.
class FullScreenSurface {
public:
  virtual ~FullScreenSurface() = default;
  virtual bool isVisible() const = 0;
};

}  // namespace studio
