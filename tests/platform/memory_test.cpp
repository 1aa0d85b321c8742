/*
 * Checks the handle allocator, whose blocks are tracked in one table shared by the whole program,
 * and the block copy. Because the table outlives a test, the fixture starts by requiring it to be
 * empty and disposes of the recorded handles at the end. FailAllocationsAfter forces failures: 0
 * makes the next allocation fail, -1 ends that.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"

namespace {

class Handles : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(LiveHandleCount(), 0) << "a previous test leaked handles"; }
  void TearDown() override {
    FailAllocationsAfter(-1);
    for (char* h : made_) DisposeHandle(h);
  }
  char* Make(int32_t size) {
    char* h = NewHandle(size);
    if (h != nullptr) made_.push_back(h);
    return h;
  }
  // Call this once a handle has been disposed of or resized, or TearDown would dispose of a dead
  // address. The slot is nulled rather than removed.
  void Forget(char* h) {
    for (auto& m : made_)
      if (m == h) m = nullptr;
  }
  std::vector<char*> made_;
};

TEST_F(Handles, NewBlocksAreZeroFilledAndSized) {
  char* h = Make(64);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(MemError(), 0);
  EXPECT_EQ(GetHandleSize(h), 64);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(h[i], 0);
  char* empty = Make(0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GetHandleSize(empty), 0);
}

TEST_F(Handles, FreeEntriesAreReusedLowestFirst) {
  char* hs[10];
  for (int i = 0; i < 10; ++i) hs[i] = Make(8);
  int first = HandleTableIndex(hs[0]);
  int stack = gHanBufStack;
  DisposeHandle(hs[5]);
  Forget(hs[5]);
  char* next = Make(8);
  EXPECT_EQ(HandleTableIndex(next), first + 5);
  EXPECT_EQ(gHanBufStack, stack);
}

TEST_F(Handles, FailedResizeKeepsTheOldBlock) {
  char* h = Make(16);
  std::memset(h, 0x5A, 16);
  ScopedRecordingSink sink;
  FailAllocationsAfter(0);
  // A failed resize returns null without freeing anything, so h stays valid and stays recorded for
  // TearDown.
  EXPECT_EQ(SetHandleSize(h, 4096), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(sink.beeps, 1);
  FailAllocationsAfter(-1);
  EXPECT_EQ(GetHandleSize(h), 16);
  for (int i = 0; i < 16; ++i) ASSERT_EQ(static_cast<unsigned char>(h[i]), 0x5A);
  ASSERT_NE(Make(4), nullptr);
  EXPECT_EQ(MemError(), 0);
}

TEST_F(Handles, ResizeKeepsContentsAndZeroFillsGrowth) {
  char* h = Make(4);
  std::memcpy(h, "abcd", 4);
  Forget(h);
  char* g = SetHandleSize(h, 4000);
  ASSERT_NE(g, nullptr);
  made_.push_back(g);
  EXPECT_EQ(std::memcmp(g, "abcd", 4), 0);
  for (int i = 4; i < 4000; ++i) ASSERT_EQ(g[i], 0);
  EXPECT_EQ(GetHandleSize(g), 4000);
  char* s = SetHandleSize(g, 2);
  Forget(g);
  made_.push_back(s);
  EXPECT_EQ(GetHandleSize(s), 2);
  EXPECT_EQ(std::memcmp(s, "ab", 2), 0);
}

// A successful allocation resets the error, so a second failure is needed after h exists.
// Disposing of h must then leave that error readable.
TEST_F(Handles, DisposeDoesNotTouchMemError) {
  FailAllocationsAfter(0);
  EXPECT_EQ(NewHandle(8), nullptr);
  FailAllocationsAfter(-1);
  char* h = NewHandle(8);
  ASSERT_NE(h, nullptr);
  FailAllocationsAfter(0);
  EXPECT_EQ(NewHandle(8), nullptr);
  FailAllocationsAfter(-1);
  DisposeHandle(h);
  EXPECT_EQ(MemError(), memFullErr);
}

TEST_F(Handles, TheTableHoldsAtMost400LiveHandles) {
  for (int i = 0; i < kMaxHandles; ++i) ASSERT_NE(Make(1), nullptr) << i;
  EXPECT_EQ(Make(1), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(LiveHandleCount(), kMaxHandles);
  EXPECT_EQ(gHanBufStack, kMaxHandles);
}

TEST_F(Handles, UnknownAddressesBeepAndChangeNothing) {
  char* h = Make(12);
  char local[12] = {};
  ScopedRecordingSink sink;
  EXPECT_EQ(SetHandleSize(local, 20), nullptr);
  EXPECT_EQ(MemError(), memFullErr);
  EXPECT_EQ(GetHandleSize(local), 0);
  DisposeHandle(local);
  EXPECT_EQ(sink.beeps, 3);
  EXPECT_EQ(GetHandleSize(h), 12);
  EXPECT_EQ(LiveHandleCount(), 1);
}

TEST_F(Handles, HandToHandCopiesTheBlock) {
  char* original = Make(12);
  std::memcpy(original, "twelve bytes", 12);
  char* h = original;
  ASSERT_EQ(HandToHand(&h), 0);
  made_.push_back(h);
  EXPECT_NE(h, original);
  EXPECT_EQ(GetHandleSize(h), 12);
  EXPECT_EQ(std::memcmp(h, "twelve bytes", 12), 0);
  EXPECT_EQ(GetHandleSize(original), 12);

  char* empty = Make(0);
  char* e = empty;
  // An empty block can't be copied: the answer is -1 and the caller's pointer stays on the
  // original.
  EXPECT_EQ(HandToHand(&e), -1);
  EXPECT_EQ(e, empty);

  FailAllocationsAfter(0);
  char* f = original;
  EXPECT_EQ(HandToHand(&f), memFullErr);
  EXPECT_EQ(f, original);
}

TEST(BlockMove, OverlappingRanges) {
  char buf[] = "abcdefgh";
  // The source comes first and the ranges overlap by three bytes. "abcde" has to arrive whole at
  // offset 2; a plain forward copy would repeat "ab".
  BlockMove(buf, buf + 2, 5);
  EXPECT_STREQ(buf, "ababcdeh");
  EXPECT_TRUE(MacSys_Error(0));
  EXPECT_FALSE(MacSys_Error(memFullErr));
}

}  // namespace
