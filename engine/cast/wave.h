#pragma once
// One sound slot: a whole RIFF WAVE file image in memory, a display name and
// a loop flag.

#include <cstddef>
#include <vector>

#include "platform/file.h"

class CWave {
public:
  CWave() = default;
  ~CWave();  // stops playback of this block, then closes
  CWave(const CWave&) = delete;
  CWave& operator=(const CWave&) = delete;

  int Open(const char* data, long size);
  void Close();
  int Play();
  void Stop();
  int Get() const;
  long Save(CFile* file) const;
  void SetFlag(int loop);
  int GetFlag() const;
  int Info(int* channels, int* samplesPerSecond, int* bitsPerSample, int* milliseconds) const;
  long Size() const;
  const char* GetWavName() const;
  void SetWavName(const char* name);
  const unsigned char* Data() const;
  // Swaps block, name and loop flag with another slot without copying; a
  // sound playing from either block plays on.
  void Exchange(CWave& other) noexcept;

private:
  std::vector<unsigned char> m_data;  // empty: the slot is empty
  bool m_hasData = false;
  std::vector<char> m_name;  // zero-terminated; empty: no name
  bool m_hasName = false;
  int m_loop = 0;
};
