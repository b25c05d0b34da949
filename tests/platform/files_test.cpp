/*
 * Checks how file names map to the content and user roots, and how files behave once opened, read,
 * written or looked up through them. The name table needs no files; the other tests work on the
 * fixture's temporary content and user folders. They also pin what failure looks like: a false, a
 * -1 or an untouched output string.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/engine_fixture.h"

using namespace engine;

// A name without a prefix belongs to content, and backslashes become slashes. Any step up is
// refused, even in "a/b/../../c", which would end up inside the root again, and so is a prefix
// with nothing after it.
TEST(FileNames, ResolveTable) {
  struct Case {
    const char* name;
    bool ok;
    FileRoot root;
    const char* rel;
  } cases[] = {
      {"::assets/scripts/a.lua", true, FileRoot::Content, "scripts/a.lua"},
      {"scripts\\b.lua", true, FileRoot::Content, "scripts/b.lua"},
      {"user:prefsdb.dat", true, FileRoot::User, "prefsdb.dat"},
      {"a/./b//c.txt", true, FileRoot::Content, "a/b/c.txt"},
      {"/etc/passwd", false, FileRoot::Content, ""},
      {"C:\\windows\\x", false, FileRoot::Content, ""},
      {"../secret", false, FileRoot::Content, ""},
      {"user:../../x", false, FileRoot::User, ""},
      {"a/b/../../c", false, FileRoot::Content, ""},
      {"", false, FileRoot::Content, ""},
      {"user:", false, FileRoot::User, ""},
  };
  for (const auto& c : cases) {
    FileRoot root;
    std::string rel, why;
    bool ok = ResolveFileName(c.name, root, rel, &why);
    EXPECT_EQ(ok, c.ok) << c.name;
    // The root and path are compared only for accepted names; a refused one must give a reason
    // instead.
    if (ok) {
      EXPECT_EQ(root, c.root) << c.name;
      EXPECT_EQ(rel, c.rel) << c.name;
    } else {
      EXPECT_FALSE(why.empty()) << c.name;
    }
  }
}

class TFileTest : public garvo_test::FileSystemTest {};

TEST_F(TFileTest, SeekTellAndEndOfFile) {
  content.Write("data/ten.bin", "0123456789");
  TFile f;
  ASSERT_TRUE(f.Open("::assets/data/ten.bin", TFile::kRead));
  EXPECT_EQ(f.GetLength(), 10);
  char buf[4] = {};
  EXPECT_EQ(f.Read(buf, 3), 3u);
  EXPECT_EQ(std::string(buf, 3), "012");
  EXPECT_TRUE(f.Seek(2, TFile::kCurrent));  // origin 0 = current
  // Three bytes read and two skipped.
  EXPECT_EQ(f.Tell(), 5);
  EXPECT_TRUE(f.Seek(1, TFile::kStart));    // origin 1 = start
  EXPECT_EQ(f.Tell(), 1);
  EXPECT_TRUE(f.Seek(-2, TFile::kEnd));     // origin 2 = end
  // Two before the end of ten bytes, so the read of four below can get only two.
  EXPECT_EQ(f.Tell(), 8);
  EXPECT_FALSE(f.EndOfFile());
  EXPECT_EQ(f.Read(buf, 4), 2u);  // a short read answers what it got
  EXPECT_TRUE(f.EndOfFile());
  // The seek succeeds although it lands at 15 in a file of ten bytes; only the read after it comes
  // back empty.
  EXPECT_TRUE(f.Seek(5, TFile::kEnd));  // past the end: still end of file
  EXPECT_TRUE(f.EndOfFile());
  EXPECT_EQ(f.Read(buf, 1), 0u);
  f.Close();
  f.Close();  // idempotent
  // A closed file answers with fixed values: position -1, length 0 and end of file.
  EXPECT_EQ(f.Tell(), -1);
  EXPECT_EQ(f.GetLength(), 0);
  EXPECT_TRUE(f.EndOfFile());
}

TEST_F(TFileTest, ReadLineStripsLineEnds) {
  content.Write("lines.txt", "one\r\ntwo\n\nlast");
  TFile f;
  ASSERT_TRUE(f.Open("lines.txt"));
  std::string l;
  std::vector<std::string> got;
  while (f.ReadLine(l)) got.push_back(l);
  // The empty line is kept, and the last one counts though no line end follows it.
  EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "", "last"}));
}

TEST_F(TFileTest, UserFilesAreWritableContentIsNot) {
  TFile w;
  // The test never makes the saves folder, so opening for writing has to create it.
  ASSERT_TRUE(w.Open("user:saves/slot.txt", TFile::kWrite));
  EXPECT_EQ(w.Write("hello", 5), 5u);
  w.Close();
  EXPECT_TRUE(FileExists("user:saves/slot.txt"));
  std::string back;
  ASSERT_TRUE(ReadWholeFile("user:saves/slot.txt", back));
  EXPECT_EQ(back, "hello");
  EXPECT_TRUE(std::filesystem::exists(user.path() / "saves/slot.txt"));

  TFile c;
  // Content cannot be opened for writing, and the user root cannot be left with "..".
  EXPECT_FALSE(c.Open("::assets/new.txt", TFile::kWrite));
  EXPECT_FALSE(c.Open("user:../escape.txt", TFile::kWrite));
  EXPECT_FALSE(FileExists("::assets/missing.txt"));
  EXPECT_FALSE(c.Open("missing.txt"));

  // A folder where a user file should be is a failed read, not an exception out of the stream.
  std::filesystem::create_directories(user.path() / "volume.xml");
  EXPECT_FALSE(c.Open("user:volume.xml"));
  EXPECT_FALSE(ReadWholeFile("user:volume.xml", back));
  // Still the text read earlier: a failed read leaves the caller's string alone.
  EXPECT_EQ(back, "hello");
}

TEST_F(TFileTest, LaterMountsOverrideEarlier) {
  garvo_test::TempDir over;
  content.Write("a.txt", "base");
  content.Write("b.txt", "base-only");
  over.Write("a.txt", "over");
  // Both folders hold a.txt, and the one listed last wins. b.txt exists only in the first and is
  // still found there.
  ASSERT_TRUE(InitFileSystem({content.str(), over.str()}, user.str()));
  std::string s;
  ASSERT_TRUE(ReadWholeFile("a.txt", s));
  EXPECT_EQ(s, "over");
  ASSERT_TRUE(ReadWholeFile("b.txt", s));
  EXPECT_EQ(s, "base-only");
}

TEST_F(TFileTest, ContentFileSizesAndWhatHasNone) {
  content.Write("data/ten.bin", "0123456789");
  content.Write("data/empty.bin", "");
  std::filesystem::create_directories(content.path() / "data/folder");
  Remount();
  // This file exists and has three bytes, yet its size is -1 below, because only content files are
  // measured.
  ASSERT_TRUE(WriteWholeFile("user:u.txt", "123"));
  const std::pair<const char*, int64_t> cases[] = {
      {"data/ten.bin", 10}, {"::assets/data/ten.bin", 10}, {"data/empty.bin", 0},
      {"data/missing.bin", -1}, {"data/folder", -1}, {"user:u.txt", -1}, {"../data/ten.bin", -1}, {"", -1},
  };
  // Zero means an empty file and -1 no content file at all, so callers must not treat the two
  // alike.
  for (const auto& [name, size] : cases) EXPECT_EQ(ContentFileSize(name), size) << name;
}

// Content is read-only while a layout is built, so a memo may answer for it; a
// memo must not outlive its scope, nor survive a mount, nor answer for user files.
TEST_F(TFileTest, AnExistsMemoAnswersOnlyWhileItLives) {
  content.Write("ui/a.png", "x");
  Remount();
  garvo_test::TempDir over;
  {
    TFileExistsMemo memo;
    EXPECT_TRUE(FileExists("ui/a.png"));
    EXPECT_FALSE(FileExists("ui/b.png"));
    // The disk now says the opposite of both remembered answers, so the checks below can tell the
    // memo from a fresh look.
    std::filesystem::remove(content.path() / "ui/a.png");
    content.Write("ui/b.png", "x");
    {
      // When the inner memo ends, it must not take the outer one's answers with it, which the
      // checks after the block show.
      TFileExistsMemo inner;  // nested: the outer one's answers stand
      EXPECT_TRUE(FileExists("ui/a.png"));
    }
    EXPECT_TRUE(FileExists("ui/a.png")) << "remembered";
    EXPECT_FALSE(FileExists("ui/b.png")) << "remembered";
    over.Write("ui/c.png", "x");
    // The file is in a folder not mounted yet. This also makes the memo hold a "no" that the mount
    // has to clear.
    EXPECT_FALSE(FileExists("ui/c.png"));
    ASSERT_TRUE(MountContent(over.str()));
    EXPECT_TRUE(FileExists("ui/c.png")) << "a mount forgets";
    EXPECT_FALSE(FileExists("ui/a.png")) << "a mount forgets";
    ASSERT_TRUE(WriteWholeFile("user:u.txt", "1"));
    EXPECT_TRUE(FileExists("user:u.txt"));
    // Removed right after a "yes", so a remembered answer would show here.
    std::filesystem::remove(UserFilePath("user:u.txt"));
    EXPECT_FALSE(FileExists("user:u.txt")) << "user files are never remembered";
  }
  // With the memo gone the disk is asked again, and b.png has been there since it was written
  // inside the block.
  EXPECT_TRUE(FileExists("ui/b.png"));
}
