// The announcement decisions of the computer seats on hand-made positions.

#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

}  // namespace
