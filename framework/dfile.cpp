/*
 * Reads and writes bytes through engine::TFile and assembles integers and strings from single
 * bytes, so the results do not depend on the machine's byte order. The typed readers go through
 * Read into zeroed buffers. Open closes any earlier file first, so one object can serve several
 * files in turn.
 */
#include "framework/dfile.h"

#include <cstring>

DFileTFile::~DFileTFile() { Close(); }

bool DFileTFile::Open(const std::string& newName, int newMode) {
  Close();
  name = newName;
  mode = newMode;
  isOpen = file.Open(newName, engine::TFile::kRead);
  return isOpen;
}

bool DFileTFile::Read(void* buffer, int count) {
  // A negative count is refused before the cast, which would turn -1 into a huge size_t. A short
  // read also fails: asking for 4 bytes with 2 left returns false.
  if (count < 0) return false;
  return file.Read(buffer, static_cast<size_t>(count)) == static_cast<size_t>(count);
}

bool DFileTFile::WriteString(const std::string& text) {
  return file.Write(text.data(), text.size()) == text.size();
}

bool DFileTFile::Write(const void* buffer, int count) {
  if (count < 0) return false;
  return file.Write(buffer, static_cast<size_t>(count)) == static_cast<size_t>(count);
}

int64_t DFileTFile::Tell() { return file.Tell(); }
int64_t DFileTFile::GetLength() { return file.GetLength(); }

bool DFileTFile::Seek(int64_t position) {
  file.Seek(static_cast<int32_t>(position), engine::TFile::kStart);
  return true;
}

bool DFileTFile::SeekExact(int64_t position) {
  file.Seek(static_cast<int32_t>(position), engine::TFile::kStart);
  return file.Tell() == position;
}

bool DFileTFile::SeekRelative(int64_t delta) {
  // The check needs the position from before the move: from 100 with a delta of -20, Tell must
  // answer 80.
  int64_t before = file.Tell();
  file.Seek(static_cast<int32_t>(delta), engine::TFile::kCurrent);
  return file.Tell() == before + delta;
}

bool DFileTFile::EndOfFile() { return file.EndOfFile(); }

void DFileTFile::Close() {
  if (!isOpen) return;
  isOpen = false;
  file.Close();
}

int32_t DFileTFile::ReadInt32BE() {
  uint8_t b[4] = {0, 0, 0, 0};
  Read(b, 4);
  // The bytes are widened to unsigned before shifting, so a top byte of 0x80 or more does not
  // shift into a sign bit. Bytes 00 00 01 02 give 258.
  return static_cast<int32_t>(uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]});
}

int32_t DFileTFile::ReadInt32LE() {
  uint8_t b[4] = {0, 0, 0, 0};
  Read(b, 4);
  return static_cast<int32_t>(uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24);
}

uint32_t DFileTFile::ReadUInt16LE() {
  uint8_t b[2] = {0, 0};
  Read(b, 2);
  return uint32_t{b[0]} | uint32_t{b[1]} << 8;
}

uint8_t DFileTFile::ReadByte() {
  uint8_t b = 0;
  Read(&b, 1);
  return b;
}

std::string DFileTFile::ReadString16() {
  uint32_t n = ReadUInt16LE();
  std::string s;
  s.reserve(n);
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t c = ReadByte();
    if (c == 0) continue;  // a zero byte adds nothing
    if (c < 0x80) {
      s.push_back(static_cast<char>(c));
    } else {
      // Values from 0x80 up take two UTF-8 bytes: 0xE9 becomes 0xC3 0xA9. The result can therefore
      // be longer than n.
      s.push_back(static_cast<char>(0xC0 | (c >> 6)));
      s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return s;
}
