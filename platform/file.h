#pragma once
// Seekable files: a disk file and a growable memory file behind one
// interface. Nothing throws; reads return the bytes they got, writes report
// failure and the file remembers it (failed()).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"

class CFile {
public:
  enum OpenFlags : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    modeCreate = 0x1000,  // create or truncate
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile() = default;
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // path is UTF-8.
  virtual bool Open(const std::string& path, unsigned flags);
  virtual void Close();
  virtual bool IsOpen() const;

  virtual UINT Read(void* buffer, UINT count);
  virtual bool Write(const void* buffer, UINT count);
  // The new position, or -1 (and nothing moves) for a position before 0.
  virtual std::int64_t Seek(std::int64_t offset, SeekPosition from);
  virtual std::int64_t GetPosition() const;
  virtual std::int64_t GetLength() const;
  virtual bool Flush();

  std::int64_t SeekToBegin() { return Seek(0, begin); }
  std::int64_t SeekToEnd() { return Seek(0, end); }
  bool failed() const { return m_failed; }
  // The system's error number of the last failure, 0 when it gave none.
  int lastError() const { return m_lastError; }
  const std::string& path() const { return m_path; }

protected:
  void setFailed(int error = 0) {
    m_failed = true;
    if (error != 0) m_lastError = error;
  }
  bool m_failed = false;
  int m_lastError = 0;

private:
  int m_fd = -1;
  std::string m_path;
};

class CMemFile : public CFile {
public:
  CMemFile() = default;
  explicit CMemFile(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) {}
  CMemFile(const void* data, std::size_t size);

  bool Open(const std::string&, unsigned) override { return false; }
  void Close() override {}
  bool IsOpen() const override { return true; }
  UINT Read(void* buffer, UINT count) override;
  bool Write(const void* buffer, UINT count) override;  // grows as needed
  std::int64_t Seek(std::int64_t offset, SeekPosition from) override;
  std::int64_t GetPosition() const override { return std::int64_t(m_position); }
  std::int64_t GetLength() const override { return std::int64_t(m_bytes.size()); }
  bool Flush() override { return true; }

  const std::vector<BYTE>& bytes() const { return m_bytes; }
  std::vector<BYTE> Detach();

private:
  std::vector<BYTE> m_bytes;
  std::size_t m_position = 0;
};

// Writes a file beside its target and puts it in place only when everything
// was written, so a failed save never damages the previous file.
class SafeSaveFile {
public:
  explicit SafeSaveFile(std::string target);
  ~SafeSaveFile();  // removes the temporary file unless committed
  SafeSaveFile(const SafeSaveFile&) = delete;
  SafeSaveFile& operator=(const SafeSaveFile&) = delete;

  bool open();  // creates the temporary file
  CFile& file() { return m_file; }
  // Flushes, syncs and renames over the target; false (and the target left
  // as it was) when anything failed.
  bool commit();
  const std::string& error() const { return m_error; }
  // The system's error number of the failure (ENOSPC for a full disk, EROFS
  // or EACCES for a folder that cannot be written), 0 when none.
  int errorNumber() const { return m_errorNumber; }

private:
  bool fail(const std::string& path, int error);

  std::string m_target;
  std::string m_temporary;
  CFile m_file;
  bool m_committed = false;
  std::string m_error;
  int m_errorNumber = 0;
};
