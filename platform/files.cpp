/*
 * Turns game file names into reads from the PhysFS content mounts or reads and writes in a
 * per-user folder on disk. Callers' names go through ResolveFileName first, which picks the root
 * and a clean relative path; ReadContent or ReadUser then fetches the bytes, either straight into
 * a string or into a TFile's buffer. Content needs InitFileSystem to have run, which g_ready
 * records, while the user folder falls back to a default when none was set. Writing goes through
 * TFile and reaches the user folder alone.
 */
#include "platform/files.h"

#include <physfs.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <fstream>

#include "platform/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::atomic<bool> g_ready{false};  // read by the job pool's reads too
// Empty until InitFileSystem or the first UserDir() call fills it, so code that uses it directly
// calls UserDir() first.
fs::path g_userDir;

// A variable that is set but empty counts as unset and the next choice is tried, ending at the
// temp folder.
fs::path DefaultUserDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "garvo";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/garvo";
  return fs::temp_directory_path() / "garvo";
}

// A folder that already exists is no error here. Called when a file is to be written or a real
// path handed out; plain reads do not create the folder.
bool EnsureUserDir() {
  std::error_code ec;
  fs::create_directories(g_userDir, ec);
  if (ec) {
    Log("FileSystem: cannot create user folder %s: %s", g_userDir.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

// Bytes is a std::string or a byte vector. out may already be resized when this answers false, so
// a caller that must keep its old contents passes a temporary.
template <class Bytes>
bool ReadContent(const std::string& rel, Bytes& out) {
  if (!g_ready) return false;
  PHYSFS_File* f = PHYSFS_openRead(rel.c_str());
  if (!f) return false;
  PHYSFS_sint64 len = PHYSFS_fileLength(f);
  // PhysFS answers -1 for an unknown length; taking it as 0 keeps the cast below from making a
  // huge size.
  if (len < 0) len = 0;
  out.resize(static_cast<size_t>(len));
  PHYSFS_sint64 got = len ? PHYSFS_readBytes(f, out.data(), static_cast<PHYSFS_uint64>(len)) : 0;
  PHYSFS_close(f);
  if (got < 0) return false;
  // After a short read this drops the tail that was never filled.
  out.resize(static_cast<size_t>(got));
  return true;
}

// Needs g_userDir filled already; the callers run UserDir() first.
template <class Bytes>
bool ReadUser(const std::string& rel, Bytes& out) {
  const fs::path path = g_userDir / rel;
  std::error_code ec;
  // A folder (or a device) under a file's name opens but throws on the first read.
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
    Log("FileSystem: cannot read user:%s: it is not a file", rel.c_str());
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  try {
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception& e) {
    Log("FileSystem: cannot read user:%s: %s", rel.c_str(), e.what());
    return false;
  }
  return true;
}
}  // namespace

// Starts afresh each time, dropping the earlier mounts. False may mean that just some of the
// mounts failed; the others are in place and usable.
bool InitFileSystem(const std::vector<std::string>& contentMounts, const std::string& userDir) {
  ShutdownFileSystem();
  if (!PHYSFS_init(nullptr)) {
    Log("FileSystem: PHYSFS_init failed: %s", PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
    return false;
  }
  // Must come before the loop, because MountContent refuses while this is false.
  g_ready = true;
  g_userDir = userDir.empty() ? DefaultUserDir() : fs::path(userDir);
  bool ok = true;
  // MountContent stands left of && so that it runs even after a failure: with a bad folder
  // followed by a good one, the good one is still mounted and the answer is false.
  for (const auto& m : contentMounts) ok = MountContent(m) && ok;
  return ok;
}

namespace {
thread_local int t_memoDepth = 0;  // live TFileExistsMemo objects on this thread
// Keyed by the resolved path, so "::assets/a.png" and "a.png" share an entry. Being per thread, it
// needs no lock.
thread_local std::map<std::string, bool> t_existsMemo;
void ForgetExists() { t_existsMemo.clear(); }
}  // namespace

TFileExistsMemo::TFileExistsMemo() { ++t_memoDepth; }

TFileExistsMemo::~TFileExistsMemo() {
  // Memos may nest; the answers are kept until the outermost one on this thread goes.
  if (--t_memoDepth == 0) t_existsMemo.clear();
}

// May be called when nothing was started. The user folder setting stays.
void ShutdownFileSystem() {
  ForgetExists();
  if (g_ready) PHYSFS_deinit();
  g_ready = false;
}

bool IsFileSystemReady() { return g_ready; }

bool MountContent(const std::string& path) {
  if (!g_ready) return false;
  ForgetExists();
  // Prepending makes later mounts override earlier ones.
  if (!PHYSFS_mount(path.c_str(), "/", 0)) {
    Log("FileSystem: cannot mount %s: %s", path.c_str(), PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
    return false;
  }
  return true;
}

// Works segment by segment: "::assets/ui\.//a.png" becomes "ui/.//a.png" without its prefix, then
// "ui/a.png" once empty and "." segments are dropped. relative is written only on success, but
// root may change even when the name is refused.
bool ResolveFileName(const std::string& name, FileRoot& root, std::string& relative, std::string* why) {
  auto refuse = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  std::string n = name;
  for (char& c : n)
    if (c == '\\') c = '/';
  root = FileRoot::Content;
  if (n.rfind("::assets/", 0) == 0) {
    n.erase(0, 9);
  } else if (n.rfind("user:", 0) == 0) {
    root = FileRoot::User;
    n.erase(0, 5);
  }
  if (n.empty()) return refuse("empty file name");
  // The file layers below end a name at its first zero byte: it would name another file.
  if (n.find('\0') != std::string::npos) return refuse("a file name may not hold a zero byte");
  if (n[0] == '/') return refuse("absolute paths are not allowed");
  // Catches drive letters such as "C:/x". The prefix is gone by now, so "user:C:/x" is refused
  // too.
  if (n.size() > 1 && n[1] == ':') return refuse("absolute paths are not allowed");
  std::string out;
  size_t i = 0;
  // i may equal n.size() after a trailing slash: "a/" gives a last empty segment, which is
  // skipped. Without a further slash j is n.size(), so i passes the end and the loop stops.
  while (i <= n.size()) {
    size_t j = n.find('/', i);
    if (j == std::string::npos) j = n.size();
    std::string seg = n.substr(i, j - i);
    if (seg == "..") return refuse("'..' is not allowed in file names");
    if (!seg.empty() && seg != ".") {
      if (!out.empty()) out += '/';
      out += seg;
    }
    i = j + 1;
  }
  // Names such as "." or "./" get this far but leave no segment.
  if (out.empty()) return refuse("empty file name");
  relative = out;
  return true;
}

const fs::path& UserDir() {
  if (g_userDir.empty()) g_userDir = DefaultUserDir();
  return g_userDir;
}

// The root is not looked at, so "a.txt" and "user:a.txt" give the same path. The user folder is
// created, but not subfolders named in the path.
fs::path UserFilePath(const std::string& name) {
  FileRoot root;
  std::string rel, why;
  if (!ResolveFileName(name, root, rel, &why)) {
    Log("FileSystem: refused '%s': %s", name.c_str(), why.c_str());
    return {};
  }
  UserDir();
  if (!EnsureUserDir()) return {};
  return g_userDir / rel;
}

// False for folders. User files are looked up on disk at each call and never remembered, since the
// game can write them at run time.
bool FileExists(const std::string& name) {
  FileRoot root;
  std::string rel;
  if (!ResolveFileName(name, root, rel)) return false;
  if (root == FileRoot::User) {
    std::error_code ec;
    return fs::is_regular_file(UserDir() / rel, ec);
  }
  if (!g_ready) return false;
  if (t_memoDepth > 0)
    if (auto it = t_existsMemo.find(rel); it != t_existsMemo.end()) return it->second;
  PHYSFS_Stat st;
  const bool found = PHYSFS_stat(rel.c_str(), &st) && st.filetype == PHYSFS_FILETYPE_REGULAR;
  // A "no" is remembered as well as a "yes".
  if (t_memoDepth > 0) t_existsMemo[rel] = found;
  return found;
}

int64_t ContentFileSize(const std::string& name) {
  FileRoot root;
  std::string rel;
  if (!g_ready || !ResolveFileName(name, root, rel) || root != FileRoot::Content) return -1;
  PHYSFS_Stat st;
  if (!PHYSFS_stat(rel.c_str(), &st) || st.filetype != PHYSFS_FILETYPE_REGULAR) return -1;
  return st.filesize;
}

std::vector<std::string> ListContentFolder(const std::string& folder) {
  std::vector<std::string> out;
  FileRoot root = FileRoot::Content;
  std::string rel;
  // ResolveFileName refuses an empty name, so "" skips it and rel stays empty, which PhysFS takes
  // as the root.
  if (!g_ready || (!folder.empty() && (!ResolveFileName(folder, root, rel) || root != FileRoot::Content))) return out;
  char** list = PHYSFS_enumerateFiles(rel.c_str());
  if (!list) return out;
  for (char** n = list; *n; ++n) out.emplace_back(*n);
  PHYSFS_freeList(list);
  return out;
}

bool ReadWholeFile(const std::string& name, std::string& out) {
  // As TFile reads it, but straight into out (no second copy of the bytes).
  FileRoot root;
  std::string rel, why;
  if (!ResolveFileName(name, root, rel, &why)) {
    Log("TFile::Open: refused '%s': %s", name.c_str(), why.c_str());
    return false;
  }
  std::string bytes;
  // The comma runs UserDir() just to fill g_userDir before ReadUser uses it.
  if (!(root == FileRoot::User ? (UserDir(), ReadUser(rel, bytes)) : ReadContent(rel, bytes))) return false;
  out = std::move(bytes);  // a failed read leaves out as it was
  return true;
}

// Reads directly into out, so unlike ReadWholeFile a failure can leave out changed.
bool ReadContentFileQuietly(const std::string& name, std::string& out) {
  FileRoot root;
  std::string rel;
  return ResolveFileName(name, root, rel) && root == FileRoot::Content && ReadContent(rel, out);
}

bool WriteWholeFile(const std::string& name, const std::string& data) {
  TFile f;
  if (!f.Open(name, TFile::kWrite)) return false;
  size_t n = f.Write(data.data(), data.size());
  f.Close();
  return n == data.size();
}

int LineOfOffset(const std::string& text, ptrdiff_t offset) {
  int line = 1;
  for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i)
    if (text[static_cast<size_t>(i)] == '\n') ++line;
  return line;
}

TFile::~TFile() { Close(); }

// Closes the current file first, so a failed Open leaves the object closed. A mode other than
// kWrite reads, taking the whole file into memory at once.
bool TFile::Open(const std::string& name, int mode) {
  Close();
  FileRoot root;
  std::string rel, why;
  if (!ResolveFileName(name, root, rel, &why)) {
    Log("TFile::Open: refused '%s': %s", name.c_str(), why.c_str());
    return false;
  }
  if (mode == kWrite) {
    if (root != FileRoot::User) {
      Log("TFile::Open: '%s': the content folder is read-only", name.c_str());
      return false;
    }
    UserDir();
    if (!EnsureUserDir()) return false;
    fs::path p = g_userDir / rel;
    // The error code is not tested: if the folders are missing, fopen fails and Open answers
    // false.
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    mOut = std::fopen(p.c_str(), "wb");
    if (!mOut) return false;
    mMode = kWrite;
    mWritten = 0;
    mOpen = true;
    return true;
  }
  bool ok = root == FileRoot::User ? (UserDir(), ReadUser(rel, mData)) : ReadContent(rel, mData);
  if (!ok) {
    // A failed read can leave bytes behind in the buffer.
    mData.clear();
    return false;
  }
  mMode = kRead;
  mPos = 0;
  mOpen = true;
  return true;
}

void TFile::Close() {
  if (mOut) std::fclose(mOut);
  mOut = nullptr;
  mData.clear();
  mData.shrink_to_fit();
  mPos = 0;
  mWritten = 0;
  mOpen = false;
}

// With 10 bytes, the position at 8 and count 4, avail is 2 and 2 bytes are copied. The test above
// also covers a position that Seek put past the end, where the subtraction would wrap.
size_t TFile::Read(void* dst, size_t count) {
  if (!mOpen || mMode != kRead || mPos >= static_cast<int64_t>(mData.size())) return 0;
  size_t avail = mData.size() - static_cast<size_t>(mPos);
  size_t n = count < avail ? count : avail;
  std::memcpy(dst, mData.data() + mPos, n);
  mPos += static_cast<int64_t>(n);
  return n;
}

size_t TFile::Write(const void* src, size_t count) {
  if (!mOpen || mMode != kWrite || !mOut) return 0;
  size_t n = std::fwrite(src, 1, count, mOut);
  mWritten += static_cast<int64_t>(n);
  return n;
}

// An empty line answers true with an empty string, so callers must test the result and not the
// text. "a\r\n\nb" gives "a", "", "b", then false.
bool TFile::ReadLine(std::string& line) {
  line.clear();
  if (!mOpen || mMode != kRead || mPos >= static_cast<int64_t>(mData.size())) return false;
  while (mPos < static_cast<int64_t>(mData.size())) {
    char c = static_cast<char>(mData[static_cast<size_t>(mPos++)]);
    if (c == '\n') break;
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Reading may seek past the end, after which Read gives 0 and EndOfFile is true; a position below
// 0 is refused and the old one kept. An unknown origin counts from the current position.
bool TFile::Seek(int64_t offset, int origin) {
  if (!mOpen) return false;
  if (mMode == kWrite) {
    int whence = origin == kStart ? SEEK_SET : origin == kEnd ? SEEK_END : SEEK_CUR;
    return std::fseek(mOut, static_cast<long>(offset), whence) == 0;
  }
  int64_t base = origin == kStart ? 0 : origin == kEnd ? static_cast<int64_t>(mData.size()) : mPos;
  int64_t p = base + offset;
  if (p < 0) return false;
  mPos = p;
  return true;
}

int64_t TFile::Tell() const {
  if (!mOpen) return -1;
  if (mMode == kWrite) return mOut ? static_cast<int64_t>(std::ftell(mOut)) : -1;
  return mPos;
}

int64_t TFile::GetLength() const {
  if (!mOpen) return 0;
  if (mMode == kWrite) return mWritten;
  return static_cast<int64_t>(mData.size());
}

bool TFile::EndOfFile() const {
  if (!mOpen) return true;
  return Tell() >= GetLength();
}

}  // namespace engine
