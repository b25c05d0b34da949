/*
 * Writes small byte files into the content folder and reads them back through DFileTFile, checking
 * values, positions and what failed calls return. Reads move one shared position forward, so
 * within a test the order of the checks matters: each value starts where the one before it ended.
 */
#include <gtest/gtest.h>

#include "framework/dfile.h"
#include "support/engine_fixture.h"

using garvo_test::FileSystemTest;

class DFileTest : public FileSystemTest {};

TEST_F(DFileTest, TypedReadersAndByteOrder) {
  // The length is given because the bytes include zeros, which would end a plain C string. The 11
  // bytes split into 4 + 4 + 2 + 1 for the four reads below.
  content.Write("ints.bin", std::string("\x01\x00\x00\x00\x01\x00\x00\x00\x34\x12\xAB", 11));
  DFileTFile f;
  ASSERT_TRUE(f.Open("ints.bin", 0));
  EXPECT_EQ(f.ReadInt32LE(), 1);
  // The same bytes 01 00 00 00 as before, but the first is now the highest: 0x01000000, or 1 <<
  // 24.
  EXPECT_EQ(f.ReadInt32BE(), 1 << 24);
  EXPECT_EQ(f.ReadUInt16LE(), 0x1234u);
  EXPECT_EQ(f.ReadByte(), 0xAB);
  EXPECT_TRUE(f.EndOfFile());
  // Past the end the missing bytes read as zero.
  EXPECT_EQ(f.ReadInt32LE(), 0);
  EXPECT_EQ(f.ReadUInt16LE(), 0u);
}

TEST_F(DFileTest, ShortReadInsideAValueZeroesTheRest) {
  content.Write("short.bin", std::string("\xFF\xFF", 2));
  DFileTFile f;
  ASSERT_TRUE(f.Open("short.bin", 0));
  // The two bytes fill the low half and the missing high half is zero, giving 65535; sign
  // extension would give -1.
  EXPECT_EQ(f.ReadInt32LE(), 0xFFFF);
  uint8_t buf[4];
  EXPECT_FALSE(f.Read(buf, 4));
}

TEST_F(DFileTest, String16IsLatin1AsUtf8) {
  // Three strings, each led by a two-byte length, low byte first: three characters, none, then two
  // of which one is a zero byte.
  content.Write("s.bin", std::string("\x03\x00\x41\xE9\x42\x00\x00\x02\x00\x00\x43", 11));
  DFileTFile f;
  ASSERT_TRUE(f.Open("s.bin", 0));
  std::string s = f.ReadString16();
  // The literal is split because B is a hex digit and would be taken into \xA9. The byte E9
  // becomes two in UTF-8, so three characters take four bytes.
  EXPECT_EQ(s, "A\xC3\xA9" "B");
  EXPECT_EQ(s.size(), 4u);
  int64_t before = f.Tell();
  EXPECT_EQ(f.ReadString16(), "");  // a zero length consumes only the two length bytes
  EXPECT_EQ(f.Tell(), before + 2);
  EXPECT_EQ(f.ReadString16(), "C");  // a zero byte adds nothing
}

TEST_F(DFileTest, OpenIsAlwaysForReading) {
  content.Write("r.bin", "abcd");
  for (int mode : {0, 1, 2, 3}) {
    DFileTFile f;
    ASSERT_TRUE(f.Open("r.bin", mode)) << mode;
    EXPECT_EQ(f.GetMode(), mode);
    EXPECT_FALSE(f.Write("xy", 2)) << mode;
    EXPECT_FALSE(f.WriteString("xy")) << mode;
    char c = 0;
    EXPECT_TRUE(f.Read(&c, 1));
    EXPECT_EQ(c, 'a');
  }
}

TEST_F(DFileTest, SeeksAndClosedHandle) {
  content.Write("seek.bin", "0123456789");
  DFileTFile f;
  EXPECT_EQ(f.Tell(), -1);
  EXPECT_EQ(f.GetLength(), 0);
  EXPECT_TRUE(f.EndOfFile());
  char c;
  EXPECT_FALSE(f.Read(&c, 1));
  f.Close();
  f.Close();

  ASSERT_TRUE(f.Open("seek.bin", 0));
  EXPECT_EQ(f.GetLength(), 10);
  EXPECT_TRUE(f.SeekRelative(0));
  EXPECT_EQ(f.Tell(), 0);
  EXPECT_TRUE(f.SeekExact(4));
  EXPECT_TRUE(f.SeekRelative(3));
  EXPECT_EQ(f.Tell(), 7);
  EXPECT_TRUE(f.Seek(2));
  EXPECT_EQ(f.ReadByte(), '2');
  EXPECT_TRUE(f.SeekExact(12));  // past the end is a position like any other
  EXPECT_TRUE(f.EndOfFile());
  // From position 12 this would land on -88.
  EXPECT_FALSE(f.SeekRelative(-100));  // would go before the start
  f.Close();
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.Tell(), -1);
}

TEST_F(DFileTest, FailedOpenKeepsNameAndIsClosed) {
  content.Write("a.bin", "x");
  DFileTFile f;
  ASSERT_TRUE(f.Open("a.bin", 0));
  // The handle still has a.bin open here, so a failed Open must also let go of the earlier file.
  EXPECT_FALSE(f.Open("missing.bin", 2));
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.GetName(), "missing.bin");
  EXPECT_EQ(f.GetMode(), 2);
  EXPECT_FALSE(f.Open("../a.bin", 0));
}
