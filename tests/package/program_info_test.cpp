// The built programs as Explorer shows them: each names itself in its version
// information, carries its own icon in four sizes and its manifest, and all
// its resources are German (tests/package/ProgramInfoKit.h).
#include <gtest/gtest.h>

#include "tests/package/ProgramInfoKit.h"

namespace {

TEST(ProgramFiles, EachProgramNamesItselfWithItsOwnIconAndManifestInGerman) {
  const std::vector<std::string> faults = program_info::ProgramFaults(KARTOLAN_BIN_DIR);
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The checks see a program that calls itself by another's name.
TEST(ProgramFiles, AProgramUnderAnotherNameIsCaught) {
  const std::string doko = std::string(KARTOLAN_BIN_DIR) + "\\KartolanDoko.exe";
  const std::vector<std::string> faults = program_info::VersionFaults(doko, program_info::kProgramNames[0]);
  EXPECT_EQ(4u, faults.size()) << "description, product, internal and original name";
  EXPECT_FALSE(program_info::ResourceFaults(doko, program_info::kProgramNames[2]).faults.empty())
      << "the manifest's identity";
}

}  // namespace
