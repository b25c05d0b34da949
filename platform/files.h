#pragma once
// The engine's virtual file system.
//  "::assets/NAME" and bare names: inside the content mounts (folders or .zip, later mounts win).
//  "user:NAME": inside the per-user folder, created on first use.
// Backslashes count as slashes; absolute paths and ".." are refused.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

bool InitFileSystem(const std::vector<std::string>& contentMounts, const std::string& userDir);
void ShutdownFileSystem();
bool IsFileSystemReady();
// Mounts one more content folder or archive over the existing ones.
bool MountContent(const std::string& path);

enum class FileRoot { Content, User };
// Splits a game file name into its root and a clean relative path ("a/b.png").
// False (with a reason) for absolute paths, "..", or an empty name.
bool ResolveFileName(const std::string& name, FileRoot& root, std::string& relative, std::string* why = nullptr);

const std::filesystem::path& UserDir();
// Real path of "user:NAME" (or a bare NAME taken inside the user folder); empty when refused.
std::filesystem::path UserFilePath(const std::string& name);

bool FileExists(const std::string& name);
// The size in bytes of a content file; -1 when there is none.
int64_t ContentFileSize(const std::string& name);
// While one lives, FileExists on this thread answers a content name it asked
// before from memory: building a layout asks for the same pictures over and
// over (every button for each of its states), and each ask is a few system
// calls. Mounting content or restarting the file system forgets.
class TFileExistsMemo {
 public:
  TFileExistsMemo();
  ~TFileExistsMemo();
  TFileExistsMemo(const TFileExistsMemo&) = delete;
  TFileExistsMemo& operator=(const TFileExistsMemo&) = delete;
};
// The names (files and folders) in a content folder, every mount together; empty
// when there is no such folder or the name is refused. "" is the content root.
std::vector<std::string> ListContentFolder(const std::string& folder);
bool ReadWholeFile(const std::string& name, std::string& out);
// A whole content file, as ReadWholeFile reads it, but reporting nothing and
// touching nothing but PhysFS: what a job on the job pool may read. False for
// "user:" names, refused names and files that cannot be read.
bool ReadContentFileQuietly(const std::string& name, std::string& out);
bool WriteWholeFile(const std::string& name, const std::string& data);  // "user:" names only

// 1-based line number of a byte offset in text (for parse errors).
int LineOfOffset(const std::string& text, ptrdiff_t offset);

class TFile {
 public:
  enum Mode { kRead = 0, kWrite = 1 };
  enum Origin { kCurrent = 0, kStart = 1, kEnd = 2 };

  TFile() = default;
  ~TFile();
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;

  bool Open(const std::string& name, int mode = kRead);
  void Close();  // idempotent
  bool IsOpen() const { return mOpen; }

  // Reads up to count bytes; answers how many were read.
  size_t Read(void* dst, size_t count);
  size_t Write(const void* src, size_t count);
  // Reads one line without its end-of-line characters; false at end of file.
  bool ReadLine(std::string& line);
  bool Seek(int64_t offset, int origin);
  int64_t Tell() const;        // -1 when closed
  int64_t GetLength() const;   // 0 when closed
  bool EndOfFile() const;      // position >= length; true when closed

  static bool Exists(const std::string& name) { return FileExists(name); }

 private:
  bool mOpen = false;
  int mMode = kRead;
  std::vector<uint8_t> mData;  // read mode: whole file
  int64_t mPos = 0;
  std::FILE* mOut = nullptr;   // write mode
  int64_t mWritten = 0;
};

}  // namespace engine
