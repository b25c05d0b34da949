#pragma once
// Binary file access for the game's own formats (walk meshes), over the engine's virtual file system.
#include <cstdint>
#include <string>

#include "platform/files.h"

class DFileBase {
 public:
  virtual ~DFileBase() = default;
  virtual bool Open(const std::string& name, int mode) = 0;
  virtual bool Read(void* buffer, int count) = 0;
  virtual bool WriteString(const std::string& text) = 0;
  virtual bool Write(const void* buffer, int count) = 0;
  virtual void Flush() = 0;
  virtual int64_t Tell() = 0;
  virtual int64_t GetLength() = 0;
  virtual bool Seek(int64_t position) = 0;
  virtual bool SeekExact(int64_t position) = 0;
  virtual bool SeekRelative(int64_t delta) = 0;
  virtual bool EndOfFile() = 0;
  virtual void Close() = 0;

  const std::string& GetName() const { return name; }
  int GetMode() const { return mode; }
  bool IsOpen() const { return isOpen; }

 protected:
  std::string name;
  int mode = 0;
  bool isOpen = false;
};

class DFileTFile : public DFileBase {
 public:
  DFileTFile() = default;
  ~DFileTFile() override;
  DFileTFile(const DFileTFile&) = delete;
  DFileTFile& operator=(const DFileTFile&) = delete;

  // Always opens for binary reading, whatever mode is asked for.
  bool Open(const std::string& name, int mode) override;
  bool Read(void* buffer, int count) override;
  bool WriteString(const std::string& text) override;
  bool Write(const void* buffer, int count) override;
  void Flush() override {}
  int64_t Tell() override;
  int64_t GetLength() override;
  bool Seek(int64_t position) override;
  bool SeekExact(int64_t position) override;
  bool SeekRelative(int64_t delta) override;
  bool EndOfFile() override;
  void Close() override;

  // Typed readers. They do not check the read: bytes missing at the end of the file read as zero,
  // and callers test EndOfFile between records.
  int32_t ReadInt32BE();
  int32_t ReadInt32LE();
  uint32_t ReadUInt16LE();
  uint8_t ReadByte();
  // A 16-bit byte count, then that many bytes taken as ISO 8859-1 and returned as UTF-8.
  std::string ReadString16();

 private:
  engine::TFile file;
};
