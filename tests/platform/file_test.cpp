/*
 * Exercises the file objects and the pass-through file calls on real files in a temporary
 * directory. Typically Put lays down the starting bytes, the calls under test work on the path,
 * and Slurp reads the result back after the file is closed. The file objects report through
 * ErrorKind and ErrorCode, which describe the latest operation and so have to be read before the
 * next one. The pass-through calls report through their return value, and reads and writes also
 * through a byte count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/FSTTOOLS.h"
#include "platform/MessageSink.h"
#include "tests/support/TempDir.h"

namespace {

// Binary mode keeps line ends and zero bytes as they are. A file that can't be opened also gives
// an empty string, so tests that care whether a file is there ask std::filesystem::exists.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces earlier contents. The stream closes on return, so the bytes are on disk before the code
// under test opens the file.
void Put(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

TEST(FileClass, NewObjectIsNotSetUp) {
  FSTfile f;
  EXPECT_EQ(f.OpenMode(), fsNoAccess);
  EXPECT_EQ(f.State(), 3);
  EXPECT_FALSE(f.IsOpened());
  EXPECT_FALSE(f.HasHandle());
  EXPECT_EQ(f.GetFileEnd(), -1);
  EXPECT_EQ(f.GetFilePos(), 0);
  EXPECT_EQ(f.CloneFileObj(), nullptr);
}

// The same permission acts differently by entry point: InitFileRdWr keeps the contents, so "ab"
// overwrites the first two of ten bytes, while InitFile empties the file as it opens it.
TEST(FileClass, WriteAccessEmptiesReadWriteKeeps) {
  TempDir dir;
  std::string path = dir.File("daten.bin");
  Put(path, "0123456789");

  FSTfile rw;
  rw.InitFileRdWr(path.c_str(), fsWrPerm);
  ASSERT_TRUE(rw.IsOpened());
  EXPECT_EQ(rw.OpenMode(), fsWrPerm);
  EXPECT_EQ(rw.State(), 0);
  rw.WriteExact("ab", 2);
  EXPECT_EQ(rw.ErrorKind(), fstKindWrite);
  EXPECT_EQ(rw.ErrorCode(), 0);
  rw.CloseFile();
  EXPECT_EQ(rw.ErrorKind(), fstKindClose);
  EXPECT_EQ(rw.ErrorCode(), 0);
  EXPECT_FALSE(rw.HasHandle());
  EXPECT_EQ(rw.OpenMode(), fsWrPerm);
  EXPECT_EQ(Slurp(path), "ab23456789");

  FSTfile w;
  w.InitFile(path.c_str(), fsWrPerm);
  ASSERT_TRUE(w.IsOpened());
  w.CloseFile();
  EXPECT_EQ(Slurp(path), "");
}

TEST(FileClass, ReadingAMissingFileFailsWithoutCreatingIt) {
  TempDir dir;
  std::string path = dir.File("fehlt.bin");
  FSTfile f;
  // InitFile both stores the name and opens the file. When the open fails the name stays, which is
  // what lets OpenFile, called without a name, try again further down.
  f.InitFile(path.c_str(), fsRdPerm);
  EXPECT_FALSE(f.IsOpened());
  EXPECT_EQ(f.OpenMode(), fsNoAccess);
  EXPECT_FALSE(f.HasHandle());
  EXPECT_EQ(f.ErrorKind(), fstKindOpen);  // the open error, not a close of nothing
  EXPECT_EQ(f.ErrorCode(), fstErrOpen);

  FSTfile g;
  g.InitFile(path.c_str(), fsRdPerm);  // sets the name, fails
  g.OpenFile(fstDataFork, fsRdPerm);
  EXPECT_EQ(g.ErrorKind(), fstKindOpen);
  EXPECT_EQ(g.ErrorCode(), fstErrOpen);
  EXPECT_FALSE(std::filesystem::exists(path));

  FSTfile h;
  h.InitFile(path.c_str(), fsRdPerm);
  h.OpenFile(fstDataFork, fsWrPerm);  // write access creates
  EXPECT_EQ(h.ErrorCode(), 0);
  h.CloseFile();
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(FileClass, ReadExactShortAtTheEnd) {
  TempDir dir;
  std::string path = dir.File("kurz.bin");
  Put(path, "ABCDEFGHIJKLMNOP");
  FSTfile f;
  f.InitFile(path.c_str(), fsRdPerm);
  char buf[10] = {};
  // Ten bytes are asked for at offset 12 of 16. The four that exist are delivered, and the short
  // read is still reported as an error.
  f.ReadExactAt(12, buf, 10);
  EXPECT_EQ(f.ErrorKind(), fstKindRead);
  EXPECT_EQ(f.ErrorCode(), fstErrShortRead);
  EXPECT_EQ(std::string(buf, 4), "MNOP");

  int32_t done = 0;
  f.ReadAt(2, buf, 3, &done);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(f.ErrorCode(), 0);
  EXPECT_EQ(std::string(buf, 3), "CDE");
}

TEST(FileClass, UnopenedReadShowsTheProgrammingError) {
  // Must exist before the first failing call so that the message box is recorded instead of shown.
  ScopedRecordingSink sink;
  FSTfile f;
  char buf[4];
  f.ReadExact(buf, 4);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Programierungsfehler: File not open");
  EXPECT_EQ(f.ErrorKind(), fstKindRead);
  EXPECT_EQ(f.ErrorCode(), fstErrRead);
  f.WriteExact(buf, 4);
  EXPECT_EQ(sink.boxes.size(), 2u);
  EXPECT_EQ(f.ErrorKind(), fstKindWrite);
  EXPECT_EQ(f.ErrorCode(), fstErrWrite);
}

TEST(FileClass, DllNamesTouchNothing) {
  TempDir dir;
  std::string path = dir.File("Lunedeck.dll");
  FSTfile f;
  f.InitFile(path.c_str(), fsRdPerm);  // fails: missing
  // Write access would create a missing file of another name. For this name the call reports
  // success but opens nothing, so State alone does not prove that a handle exists.
  f.OpenFile(fstDataFork, fsWrPerm);
  EXPECT_EQ(f.State(), 0);
  EXPECT_FALSE(f.HasHandle());
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(FileClass, ResourceForkIsRefused) {
  TempDir dir;
  std::string path = dir.File("x.bin");
  FSTfile f;
  // Fails because the file is missing, but stores the name that OpenFile needs.
  f.InitFile(path.c_str(), fsRdPerm);
  f.OpenFile(fstOpenExisting, fsRdPerm);
  EXPECT_EQ(f.ErrorKind(), fstKindOpen);
  EXPECT_EQ(f.ErrorCode(), fstErrResFork);
}

TEST(FileClass, OverlongNamesAreRefused) {
  std::string name(300, 'a');
  FSTfile f;
  f.InitFile(name.c_str(), fsWrPerm);
  EXPECT_FALSE(f.IsOpened());
  EXPECT_EQ(f.ErrorKind(), fstKindOpen);
  EXPECT_EQ(f.ErrorCode(), fstErrOpen);
  EXPECT_STREQ(f.Name(), "");
  // A name cut to 255 characters must not be used in place of the refused one, or a wrong file
  // would appear in the working directory.
  EXPECT_FALSE(std::filesystem::exists(name.substr(0, 255)));
}

TEST(FileClass, CreateDeleteAndSetEnd) {
  TempDir dir;
  std::string path = dir.File("neu.bin");
  Put(path, "alter Inhalt");
  FSTfile f;
  f.InitFileRdWr(path.c_str(), fsWrPerm);
  f.CreateFileA(0, 0);
  EXPECT_EQ(f.ErrorKind(), fstKindCreate);
  EXPECT_EQ(f.ErrorCode(), 0);
  f.WriteExact("0123456789", 10);
  // Cuts the ten bytes just written to "0123"; nothing of the twelve old bytes remains behind
  // them.
  f.SetFileEnd(4);
  EXPECT_EQ(f.ErrorKind(), fstKindSetEnd);
  EXPECT_EQ(f.ErrorCode(), 0);
  f.DeleteFileA(0);  // still open: refused
  EXPECT_EQ(f.ErrorCode(), fstErrDelete);
  f.CloseFile();
  EXPECT_EQ(Slurp(path), "0123");
  f.DeleteFileA(0);
  EXPECT_EQ(f.ErrorKind(), fstKindDelete);
  EXPECT_EQ(f.ErrorCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  f.DeleteFileA(0);
  EXPECT_EQ(f.ErrorCode(), fstErrDelete);
}

TEST(FileClass, WriteHandleWritesLengthThenBytes) {
  TempDir dir;
  std::string path = dir.File("handle.bin");
  // SWriteHandle does not take over the handle, so the test disposes of it.
  char* h = NewHandle(12);
  std::memcpy(h, "twelve bytes", 12);
  FSTExtendfile f;
  f.InitFile(path.c_str(), fsWrPerm);
  EXPECT_TRUE(f.SWriteHandle(h));
  EXPECT_TRUE(f.SWriteHandle(nullptr));
  f.CloseFile();
  DisposeHandle(h);
  // The length is stored as four bytes, low byte first: 12 gives 0C 00 00 00. A null handle writes
  // a zero length and no data. That makes 4 + 12 + 4 = 20 bytes, and the size is given because the
  // literal contains zero bytes.
  EXPECT_EQ(Slurp(path), std::string("\x0C\0\0\0twelve bytes\0\0\0\0", 20));
  EXPECT_EQ(f.PCToMac(int32_t{0x01020304}), 0x04030201);
  EXPECT_EQ(f.PCToMac(int16_t{0x0102}), 0x0201);
}

TEST(FileClass, WriteHandleToAReadOnlyFileFails) {
  TempDir dir;
  std::string path = dir.File("ro.bin");
  Put(path, "x");
  char* h = NewHandle(4);
  FSTExtendfile f;
  f.InitFile(path.c_str(), fsRdPerm);
  EXPECT_FALSE(f.SWriteHandle(h));
  EXPECT_EQ(f.ErrorKind(), fstKindWrite);
  EXPECT_EQ(f.ErrorCode(), fstErrWrite);
  DisposeHandle(h);
}

// ---------------------------------------------------------------------------
// The file calls passed through to the system (the same meaning natively)

TEST(PassThroughFiles, CreationModesOnExistingAndMissingFiles) {
  struct Case {
    uint32_t creation;
    bool existing;
    bool opens;
    const char* after;  // the file's bytes after closing; null: no file
  };
  // A refused call must leave the disk as it was: CREATE_NEW keeps the existing "alt", and
  // OPEN_EXISTING and TRUNCATE_EXISTING do not create a missing file.
  const Case cases[] = {
      {CREATE_NEW, true, false, "alt"},        {CREATE_NEW, false, true, ""},
      {CREATE_ALWAYS, true, true, ""},         {CREATE_ALWAYS, false, true, ""},
      {OPEN_EXISTING, true, true, "alt"},      {OPEN_EXISTING, false, false, nullptr},
      {OPEN_ALWAYS, true, true, "alt"},        {OPEN_ALWAYS, false, true, ""},
      {TRUNCATE_EXISTING, true, true, ""},     {TRUNCATE_EXISTING, false, false, nullptr},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "creation " << c.creation << (c.existing ? " existing" : " missing"));
    std::string path = dir.File("modus.bin");
    // The cases share one path, so whatever the previous case left has to go first.
    std::filesystem::remove(path);
    if (c.existing) Put(path, "alt");
    HANDLE h = PCCreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.creation,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(c.opens, h != INVALID_HANDLE_VALUE);
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_NE(0, PCCloseHandle(h));
    }
    EXPECT_EQ(c.after != nullptr, std::filesystem::exists(path));
    if (c.after != nullptr) {
      EXPECT_EQ(c.after, Slurp(path));
    }
  }
}

TEST(PassThroughFiles, WriteThenReadCountsTheBytes) {
  TempDir dir;
  std::string path = dir.File("daten.bin");
  HANDLE w = PCCreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, w);
  // Starts at a value no call here produces, so a count left unwritten would be noticed.
  uint32_t done = 99;
  EXPECT_NE(0, PCWriteFile(w, "abcdef", 6, &done, nullptr));
  EXPECT_EQ(6u, done);
  char c;
  EXPECT_EQ(0, PCReadFile(w, &c, 1, &done, nullptr));  // opened for writing only
  EXPECT_EQ(0u, done);
  EXPECT_TRUE(PCFlushFile(w));
  EXPECT_NE(0, PCCloseHandle(w));

  HANDLE r = PCCreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, r);
  char buffer[8] = {};
  EXPECT_NE(0, PCReadFile(r, buffer, 4, &done, nullptr));
  EXPECT_EQ(4u, done);
  EXPECT_EQ("abcd", std::string(buffer, 4));
  EXPECT_NE(0, PCReadFile(r, buffer, 4, &done, nullptr));  // two left
  EXPECT_EQ(2u, done);
  EXPECT_EQ("ef", std::string(buffer, 2));
  // Reading at the end succeeds. A read loop has to stop on a count of zero, not on a failed call.
  EXPECT_NE(0, PCReadFile(r, buffer, 4, &done, nullptr));  // at the end: success, nothing read
  EXPECT_EQ(0u, done);
  EXPECT_EQ(0, PCWriteFile(r, "x", 1, &done, nullptr));  // opened for reading only
  EXPECT_NE(0, PCCloseHandle(r));
  EXPECT_EQ("abcdef", Slurp(path));
}

TEST(PassThroughFiles, DeleteAndReplace) {
  TempDir dir;
  std::string a = dir.File("a.dat"), b = dir.File("b.dat"), missing = dir.File("fehlt.dat");
  Put(a, "neu");
  Put(b, "alt");
  EXPECT_TRUE(PCReplaceFile(a.c_str(), b.c_str()));
  EXPECT_FALSE(std::filesystem::exists(a));
  EXPECT_EQ("neu", Slurp(b));
  // A failed replace must not cost the target: "neu" is still there.
  EXPECT_FALSE(PCReplaceFile(missing.c_str(), b.c_str()));
  EXPECT_EQ("neu", Slurp(b));

  EXPECT_NE(0, PCDeleteFile(b.c_str()));
  EXPECT_FALSE(std::filesystem::exists(b));
  EXPECT_EQ(0, PCDeleteFile(b.c_str()));  // already gone
}

}  // namespace
