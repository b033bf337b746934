#pragma once
// Why a picture file was not read, so that the message can say what is
// wrong instead of only that something is.

#include <optional>
#include <utility>

namespace codec {

enum class PictureFailure {
  None,
  NoFile,         // the file cannot be opened or read
  UnknownKind,    // none of the formats read
  Unsupported,    // a format read, stored in a way this program does not decode
  Truncated,      // cut off before its end
  Damaged,        // broken inside
  TooLarge,       // beyond the size limits
  OutOfMemory,    // memory ran out while decoding or preparing it
  ColourProfile,  // its colour profile cannot be converted to sRGB
};

// A result, or the failure that stands in for it.
template <class T>
class PictureResult {
public:
  PictureResult(T value) : m_value(std::move(value)) {}
  PictureResult(PictureFailure failure) : m_failure(failure) {}

  explicit operator bool() const { return m_value.has_value(); }
  T& operator*() { return *m_value; }
  const T& operator*() const { return *m_value; }
  T* operator->() { return &*m_value; }
  const T* operator->() const { return &*m_value; }
  PictureFailure failure() const { return m_value ? PictureFailure::None : m_failure; }

private:
  std::optional<T> m_value;
  PictureFailure m_failure = PictureFailure::Damaged;
};

}  // namespace codec
