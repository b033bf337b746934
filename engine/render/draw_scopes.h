#pragma once
// Small guards for the cell drawing: a memory context holding a picture, a
// member palette selected into a target, and the two colours that turn mask
// bits into colours. Each puts back what it changed when it goes.

#include "platform/dc.h"

// A memory context compatible with a target, with a picture selected.
class MemoryContext {
public:
  MemoryContext(CDC* compatible, HBITMAP picture) {
    m_dc.CreateCompatibleDC(compatible);
    m_previous = m_dc.SelectObject(picture);
  }
  ~MemoryContext() {
    m_dc.SelectObject(m_previous);
    m_dc.DeleteDC();
  }
  MemoryContext(const MemoryContext&) = delete;
  MemoryContext& operator=(const MemoryContext&) = delete;
  CDC* dc() { return &m_dc; }

private:
  CDC m_dc;
  HBITMAP m_previous = nullptr;
};

// A member's palette selected into a target as the foreground palette and
// realised; nothing happens for a member without one.
class PaletteScope {
public:
  PaletteScope(CDC* dc, HPALETTE palette) : m_dc(palette ? dc : nullptr) {
    if (!m_dc) return;
    m_previous = m_dc->SelectPalette(palette, FALSE);
    m_dc->RealizePalette();
  }
  ~PaletteScope() {
    if (m_dc) m_dc->SelectPalette(m_previous, FALSE);
  }
  PaletteScope(const PaletteScope&) = delete;
  PaletteScope& operator=(const PaletteScope&) = delete;

private:
  CDC* m_dc;
  HPALETTE m_previous = nullptr;
};

// A 1-bit mask blitted into a colour target gives the target's text colour for
// 0 bits (visible pixels) and its background colour for 1 bits (transparent
// pixels). The masks are used with AND, so these two must be exactly black
// and white whatever the caller left in the target (a solid fill, for one,
// leaves its colour as the background colour).
class MaskColours {
public:
  static constexpr COLORREF kBlack = 0x000000;
  static constexpr COLORREF kWhite = 0xFFFFFF;

  MaskColours(CDC* dc, COLORREF visible, COLORREF transparent)
      : m_dc(dc), m_text(dc->SetTextColor(visible)), m_background(dc->SetBkColor(transparent)) {}
  ~MaskColours() {
    m_dc->SetTextColor(m_text);
    m_dc->SetBkColor(m_background);
  }
  MaskColours(const MaskColours&) = delete;
  MaskColours& operator=(const MaskColours&) = delete;

private:
  CDC* m_dc;
  COLORREF m_text;
  COLORREF m_background;
};
