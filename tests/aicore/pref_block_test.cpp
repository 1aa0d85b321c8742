// The rule switches read the Doppelkopf preference block at the offsets of its
// record, and its defaults give the documented rules.
#include <gtest/gtest.h>

#include <cstddef>

#include "aicore/DopToolkitObj.h"
#include "skat/base/FourPlayerPref.h"

namespace {

// The toolkit takes the block as a bare char pointer and finds each rule by a dop_pref offset, so
// the compiler cannot notice when struct and constants drift apart. Inserting, resizing or
// reordering a field of DoppelkopfPref means changing the constants with it.
TEST(DopPrefBlock, OffsetsMatchTheRecord) {
  // The size catches a field appended at the end, which would leave the offsets below unchanged.
  EXPECT_EQ(sizeof(DoppelkopfPref), static_cast<size_t>(dop_pref::kSize));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroZweiteDulle), static_cast<size_t>(dop_pref::kZweiteDulle));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroKartentausch), static_cast<size_t>(dop_pref::kKartentausch));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroPflichtsoli), static_cast<size_t>(dop_pref::kPflichtsoli));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroPflichtsoliCount), static_cast<size_t>(dop_pref::kPflichtsoliCount));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroSau), static_cast<size_t>(dop_pref::kSau));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroSuperSau), static_cast<size_t>(dop_pref::kSuperSau));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroSchmeissen), static_cast<size_t>(dop_pref::kSchmeissen));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroSchmeissKoenige), static_cast<size_t>(dop_pref::kSchmeissKoenige));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroSchmeissNeunen), static_cast<size_t>(dop_pref::kSchmeissNeunen));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroSoloLimit), static_cast<size_t>(dop_pref::kSoloLimit));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroFuchsFangen), static_cast<size_t>(dop_pref::kFuchsFangen));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroFuchsLastStich), static_cast<size_t>(dop_pref::kFuchsLastStich));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroKarlchenLastStich), static_cast<size_t>(dop_pref::kKarlchenLastStich));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroKarlchenFangen), static_cast<size_t>(dop_pref::kKarlchenFangen));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroSolistFirst), static_cast<size_t>(dop_pref::kSolistFirst));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroTauschTrumpLimit), static_cast<size_t>(dop_pref::kTauschTrumpLimit));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroOhne9), static_cast<size_t>(dop_pref::kOhne9));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroSpecialCard), static_cast<size_t>(dop_pref::kSpecialCard));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroSchmeissMode), static_cast<size_t>(dop_pref::kSchmeissMode));
  EXPECT_EQ(offsetof(DoppelkopfPref, reroWaitQuery), static_cast<size_t>(dop_pref::kWaitQuery));
}

TEST(DopPrefBlock, DefaultRulesThroughTheSwitches) {
  // The braces zero the record first, so a field that InitReroStructPref does not set cannot hold
  // stack garbage.
  DoppelkopfPref pref{};
  InitReroStructPref(&pref);
  DopToolkitObj tk;
  // The toolkit reads through this pointer and keeps no copy, so the later writes to pref take
  // effect without attaching it again.
  tk.dopPref = reinterpret_cast<char*>(&pref);
  EXPECT_EQ(tk.PrefvOhne9Cards(), 0);
  EXPECT_EQ(tk.PrefvPfliSoli(), 0);
  // The count answers 1 although the compulsory solos are switched off, so it alone does not tell
  // whether the rule applies.
  EXPECT_EQ(tk.PrefvCountPlfiSoli(), 1);
  EXPECT_EQ(tk.PrefvKarlchenFangen(), 0);
  EXPECT_EQ(tk.PrefvFuchsFangen(), 1);
  EXPECT_EQ(tk.Prefv2DolleSticht(), 0);
  EXPECT_EQ(tk.PrefvKrBimLastStich(), 1);
  EXPECT_EQ(tk.PrefvFuchsLastStich(), 0);
  EXPECT_EQ(tk.PrefvSolistFirst(), 0);
  EXPECT_EQ(tk.GetSuperSauCard(), 3);
  EXPECT_EQ(tk.GetTauschTrumpLimit(), 3);
  EXPECT_EQ(tk.DopPrefLong(dop_pref::kSoloLimit), 157);
  // Without nines the 48 cards lose two in each of four suits: 48 - 8 = 40, or 10 for each of the
  // four hands.
  pref.reroOhne9 = 1;
  // A stored 9 does not come through: the getter below still answers 3, as it did under the
  // defaults.
  pref.reroTauschTrumpLimit = 9;
  EXPECT_EQ(tk.GetAnfCountCards(), 10);
  EXPECT_EQ(tk.GetTauschTrumpLimit(), 3);
}

}  // namespace
