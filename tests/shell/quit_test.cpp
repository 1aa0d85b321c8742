// A quit and other input that reach the program while the table shows one of
// its boxes: the declaration's stop box and a note in trick play. The program's
// window procedures are stood in for by Deliver, which routes a message the
// way the main window does; the table, its boxes and the shell's decisions are
// the real ones.
#include <algorithm>
#include <functional>

#include "shell/Shell.h"
#include "tests/views/TableFixture.h"

namespace {

// Seat 0 holds all four Buben and the Kreuz; the skat is Karo 7 and 8.
const SkatKarten kDealBuben[32] = {KrB, PiB, HeB, KaB, KrA, Kr10, KrK, KrD, Kr9, HeA, Kr8, Kr7, PiA, Pi10, PiK, PiD,
                                   Pi9, Pi8, Pi7, He10, HeK, HeD, He9, He8, He7, KaA, Ka10, KaK, KaD, Ka9, Ka7, Ka8};

constexpr uint32_t kMsgTimer = 0x0113;

// Answers every box with its first button; while the first box is open it
// runs `whileOpen` (the messages the box's own loop dispatches).
class BoxLoopSink : public RecordingSink {
 public:
  int ShowBox(const MessageBoxRequest& r) override {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (boxes.empty() && whileOpen) {
      boxes.push_back(r);
      whileOpen();
      boxes.pop_back();
    }
    int answer = RecordingSink::ShowBox(r);
    --depth;
    return answer;
  }
  std::function<void()> whileOpen;
  int depth = 0, maxDepth = 0;
};

class QuitDuringBoxes : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    previousSink = SetMessageSink(&counting);
    gMessageLoopRuns = 1;
    gSkatWndViews[0] = view;
    gTableHooks.idle = [](TObject*, uint32_t) { ++idleSteps; };
    idleSteps = 0;
  }
  void TearDown() override {
    SetMessageSink(previousSink);
    gSkatWndViews[0] = nullptr;
    gTableHooks = TableHooks();
    gMessageLoopRuns = 0;
    gQuitDeferred = 0;
    gExitToShell = 0;
    gBinInExit = 0;
    TableFixture::TearDown();
  }

  // One message to the main window, handled as the program handles it.
  void Deliver(uint32_t msg, uintptr_t wParam) {
    WndProcScope scope;
    if (TakePendingQuit() || TakeDeferredQuit()) ++quits;
    if (DropsStaleInput(msg, wParam)) {
      ++dropped;
      return;
    }
    if (msg == WM_CHAR) view->DoKeyDown(static_cast<int16_t>(wParam));
    if (msg == kMsgTimer) DoIdleEvent();
    if (msg == WM_COMMAND && wParam == 701) view->Vorschlag();
    if (msg == WM_COMMAND && wParam == static_cast<uintptr_t>(kCmdQuit) && QuitNowOrLater()) ++quits;
  }

  // What a driver (or a queue of earlier input) sends while the box is open:
  // Enter twice, the hint, a timer step and Ctrl+Q.
  void StaleInputAndQuitWhileTheBoxIsOpen() {
    boxSink.whileOpen = [this] {
      Deliver(WM_CHAR, 13);
      Deliver(WM_COMMAND, 701);
      Deliver(WM_CHAR, 13);
      Deliver(kMsgTimer, 0);
      Deliver(WM_COMMAND, kCmdQuit);
      EXPECT_EQ(quits, 0) << "the quit ran inside the box, under the table's step";
      EXPECT_EQ(idleSteps, 0) << "the table's idle step ran behind the box";
    };
  }

  BoxLoopSink boxSink;
  ModalCountingSink counting{boxSink};
  MessageSink* previousSink = nullptr;
  int quits = 0, dropped = 0;
  static int idleSteps;
};
int QuitDuringBoxes::idleSteps = 0;

TEST_F(QuitDuringBoxes, DeclarationStopBoxTakesNoEarlierKeysAndTheQuitFollowsIt) {
  Deal(kDealBuben, 2);
  HumanBidsOn();
  view->DoDlogItemClick(kItemAufnehmen);
  ASSERT_EQ(view->modus, kModSkat);

  StaleInputAndQuitWhileTheBoxIsOpen();
  Deliver(WM_CHAR, 13);  // "Drücken" without a game: the stop box
  ASSERT_EQ(boxSink.boxes.size(), 1u);
  EXPECT_NE(boxSink.boxes[0].text.find("vergessen anzugeben"), std::string::npos);
  EXPECT_EQ(boxSink.maxDepth, 1) << "a box opened inside the box";
  EXPECT_EQ(dropped, 3);
  EXPECT_EQ(view->modus, kModSkat);
  EXPECT_EQ(gModalDepth, 0);
  EXPECT_TRUE(gQuitDeferred);

  // The next message after the box carries the quit out.
  Deliver(kMsgTimer, 0);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(gQuitDeferred);
  EXPECT_EQ(idleSteps, 1);
}

TEST_F(QuitDuringBoxes, HintNoteInTrickPlayTakesNoEarlierKeysAndTheQuitFollowsIt) {
  Deal(kDealBuben, 2);
  HumanBidsOn();
  view->DoDlogItemClick(kItemAufnehmen);
  SetControlValue(kItemSpielList, 6);  // Grand
  DoubleClickCard(Ka7);
  DoubleClickCard(Ka8);
  view->DoDlogItemClick(kItemDruecken);
  ASSERT_EQ(view->modus, kModPlay);
  ASSERT_EQ(m->work->leader, 0);
  int16_t cardsBefore = 0;
  for (int i = 0; i < 10; ++i) cardsBefore += m->deck[i] != 0;

  StaleInputAndQuitWhileTheBoxIsOpen();
  Deliver(WM_COMMAND, 701);  // the hint: the human gets every remaining trick
  ASSERT_EQ(boxSink.boxes.size(), 1u);
  EXPECT_EQ(boxSink.boxes[0].text, "Sie bekommen alle restlichen Karten!");
  EXPECT_EQ(boxSink.maxDepth, 1);
  int16_t cardsAfter = 0;
  for (int i = 0; i < 10; ++i) cardsAfter += m->deck[i] != 0;
  EXPECT_EQ(cardsAfter, cardsBefore) << "an Enter given before the note played a card";
  EXPECT_TRUE(gQuitDeferred);

  Deliver(kMsgTimer, 0);
  EXPECT_EQ(quits, 1);
}

TEST_F(QuitDuringBoxes, QuitWaitsForThePacingWaitAndIsNotTakenInsideAnotherHandler) {
  gMessageLoopRuns = 1;
  {
    // Inside a handler whose wait pumps this message: kept.
    WndProcScope outer;
    ++gDelayDepth;
    Deliver(WM_COMMAND, kCmdQuit);
    --gDelayDepth;
    EXPECT_EQ(quits, 0);
    // A message sent to the main window by the step itself: still not taken.
    Deliver(kMsgTimer, 0);
    EXPECT_EQ(quits, 0);
  }
  EXPECT_TRUE(gQuitDeferred);
  Deliver(kMsgTimer, 0);
  EXPECT_EQ(quits, 1);
  // Not before the message loop runs (start-up), and only once.
  gQuitDeferred = 1;
  gMessageLoopRuns = 0;
  Deliver(kMsgTimer, 0);
  EXPECT_EQ(quits, 1);
  gMessageLoopRuns = 1;
  Deliver(kMsgTimer, 0);
  Deliver(kMsgTimer, 0);
  EXPECT_EQ(quits, 2);
}

}  // namespace
