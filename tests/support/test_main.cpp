// Test entry: no test may open a real message box (it would block a run without
// a user), so a recording sink is installed for the whole run; a test that
// expects boxes installs its own ScopedRecordingSink and checks it.
#include <gtest/gtest.h>

#include "platform/MessageSink.h"

namespace {
class QuietSink : public RecordingSink {};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  static QuietSink sink;
  SetMessageSink(&sink);
  return RUN_ALL_TESTS();
}
