#include <functional>

#include "tests/shell/ShellFixture.h"

namespace {

// Plays the message queue: each message takes `msPerMessage`, and a message
// may run a nested step.
class FakePump : public MessagePump {
 public:
  explicit FakePump(FakeClock& c, uint64_t ms) : clock(c), msPerMessage(ms), previous(SetMessagePump(this)) {}
  ~FakePump() override { SetMessagePump(previous); }
  bool PumpOne() override {
    ++messages;
    maxDepth = std::max(maxDepth, gDelayDepth);
    clock.Advance(msPerMessage);
    if (onMessage) onMessage();
    return !(quitAfter > 0 && messages >= quitAfter);
  }
  FakeClock& clock;
  uint64_t msPerMessage;
  MessagePump* previous;
  int messages = 0, quitAfter = 0;
  int32_t maxDepth = 0;
  std::function<void()> onMessage;
};

class Waits : public ShellTest {
 protected:
  void TearDown() override {
    gServerConExists = 0;
    gDelayDepth = 0;
    gPleaseSave = 0;
    gDokIsChanged = 0;
    gSkatWndViews[0] = nullptr;
    gTableHooks = TableHooks();
    gExitToShell = 0;
    gBinInExit = 0;
    gDelayPlayInd = 0;
    gDoNoCloseWnd = 0;
    gModalDepth = 0;
    gWndProcDepth = 0;
    gMessageLoopRuns = 0;
    ShellTest::TearDown();
  }
  // Milliseconds the wait took on the fake clock.
  uint64_t MsOf(void (*wait)(uint32_t), uint32_t n) {
    uint64_t t0 = clock.now;
    wait(n);
    return clock.now - t0;
  }
};

TEST_F(Waits, ShortWaitsAndServerConnectionsNeverPump) {
  FakePump pump(clock, 50);
  EXPECT_GE(MsOf(DelayServer, 29), 29u * 1000 / 60);
  EXPECT_EQ(pump.messages, 0);
  gServerConExists = 1;
  EXPECT_GE(MsOf(DelayServer, 120), 120u * 1000 / 60);
  EXPECT_EQ(pump.messages, 0);
}

TEST_F(Waits, LongWaitPumpsNestedAndEndsTwentyFiveTicksEarly) {
  struct Case {
    uint32_t ticks;
    uint64_t msPerMessage;
    int messages;  // 50 ms = 3 ticks per message
  } cases[] = {
      {30, 50, 2},    // stops once 5 ticks have passed: after the second message (6 ticks)
      {31, 50, 2},
      {60, 50, 12},   // 35 ticks: 12 messages (36 ticks)
      {30, 400, 1},   // one timer message of 24 ticks already passes the 5-tick mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    FakePump pump(clock, c.msPerMessage);
    MsOf(DelayServer, c.ticks);
    EXPECT_EQ(pump.messages, c.messages);
    EXPECT_EQ(pump.maxDepth, 1);
    EXPECT_EQ(gDelayDepth, 0);
  }
}

TEST_F(Waits, QuitMessageEndsEveryNestedWaitAndIsNotLost) {
  FakePump pump(clock, 50);
  int inner = 0;
  pump.onMessage = [&] {
    if (inner++ == 0) DelayServer(600);  // a wait inside the wait
  };
  pump.quitAfter = 3;
  DelayServer(600);
  // Both waits end at the quit message: the inner one sees it, and the outer
  // one ends with it too (it stays queued for the main loop).
  EXPECT_EQ(pump.messages, 3);
  EXPECT_EQ(pump.maxDepth, 2);
  EXPECT_EQ(gDelayDepth, 0);
}

TEST_F(Waits, SaveAskedDuringAWaitRunsAtTheNextIdleStepAfterIt) {
  TObject view;
  gSkatWndViews[0] = &view;
  static int saves;
  saves = 0;
  gTableHooks.saveGame = [](TObject*) { return ++saves > 0; };
  gDokIsChanged = 1;

  FakePump pump(clock, 50);
  bool during = true;
  pump.onMessage = [&] {
    if (pump.messages == 1) during = DoMenuSaveGame();
    DoIdleEvent();  // timer steps inside the wait must not save
  };
  DelayServer(60);
  EXPECT_FALSE(during);
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(gPleaseSave);
  DoIdleEvent();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(gPleaseSave);
  EXPECT_FALSE(gDokIsChanged);
}

TEST_F(Waits, SaveWithoutTableFailsAndKeepsTheChangedMark) {
  gDokIsChanged = 1;
  EXPECT_FALSE(DoMenuSaveGame());
  TObject view;
  gSkatWndViews[0] = &view;
  gTableHooks.saveGame = [](TObject*) { return false; };
  EXPECT_FALSE(DoMenuSaveGame());
  EXPECT_TRUE(gDokIsChanged);
}

TEST_F(Waits, IdleStepRunsTheTableWithThePaintStateCleared) {
  TObject view;
  gSkatWndViews[0] = &view;
  static unsigned char seen;
  seen = 9;
  gTableHooks.idle = [](TObject*, uint32_t) { seen = gIsUpdateWnd; };
  gIsUpdateWnd = 1;
  DoIdleEvent();
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(gIsUpdateWnd, 1);
  gIsUpdateWnd = 0;
}

TEST_F(Waits, PendingQuitWaitsUntilNoWaitSoundBoxHandlerOrCloseGuardHoldsIt) {
  struct Row {
    unsigned char exitToShell, binInExit;
    int16_t delayPlay;
    int32_t depth;
    int16_t noClose;
    int32_t boxes, handlers;
    unsigned char loop;
    bool runs;
  } rows[] = {
      {1, 0, 0, 0, 0, 0, 1, 1, true},  {0, 0, 0, 0, 0, 0, 1, 1, false}, {1, 1, 0, 0, 0, 0, 1, 1, false},
      {1, 0, 1, 0, 0, 0, 1, 1, false}, {1, 0, 0, 1, 0, 0, 1, 1, false}, {1, 0, 0, 0, 1, 0, 1, 1, false},
      {1, 0, 0, 0, 0, 1, 1, 1, false},  // a box of the program is open
      {1, 0, 0, 0, 0, 0, 2, 1, false},  // a handler is under way below this message
      {1, 0, 0, 0, 0, 0, 0, 0, false},  // start-up: the message loop does not run yet
  };
  for (const Row& r : rows) {
    gExitToShell = r.exitToShell;
    gBinInExit = r.binInExit;
    gDelayPlayInd = r.delayPlay;
    gDelayDepth = r.depth;
    gDoNoCloseWnd = r.noClose;
    gModalDepth = r.boxes;
    gWndProcDepth = r.handlers;
    gMessageLoopRuns = r.loop;
    EXPECT_EQ(TakePendingQuit(), r.runs);
    if (r.runs) {
      EXPECT_FALSE(gExitToShell);
      EXPECT_TRUE(gBinInExit);
    } else {
      EXPECT_EQ(gExitToShell, r.exitToShell) << "a held request stays pending";
    }
  }
}

}  // namespace

namespace {

TEST(WindowPlaces, StoredPlaceIsKeptOnScreenAndIgnoredWithoutTop) {
  const tagRECT screen{0, 0, 1024, 768};
  struct Row {
    tagRECT stored;
    bool moves;
    int32_t h, v;
  } rows[] = {
      {{0, 0, 800, 600}, false, 0, 0},       // nothing stored (the table keeps only its size)
      {{100, 50, 500, 400}, true, 100, 50},  // on the screen
      {{-5, -5, 100, 100}, true, -5, -5},    // within the 5-pixel margin
      {{-6, 50, 100, 100}, true, 10, 40},    // left of it
      {{100, 748, 200, 900}, true, 10, 40},  // in the 25 pixels kept free at the bottom
      {{2000, 50, 2100, 100}, true, 10, 40},
  };
  for (const Row& r : rows) {
    Point p{-1, -1};
    EXPECT_EQ(StoredWindowPlace(r.stored, screen, &p), r.moves);
    if (r.moves) {
      EXPECT_EQ(p.h, r.h);
      EXPECT_EQ(p.v, r.v);
    }
  }
}

}  // namespace
