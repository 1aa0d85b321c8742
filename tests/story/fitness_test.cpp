// Hunger and thirst over time, the restaurant's menu and purchases, and the
// cemetery's count of deaths.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "skat/base/SkatDisplayPref.h"
#include "story/FitnessView.h"
#include "story/StoryFood.h"
#include "story/TarvikTownDlog.h"

namespace {

struct BodyFixture : ::testing::Test {
  void SetUp() override {
    pref = new PCSkatDisplayPref();
    pref->InitSkatPref();
    gSkatPref = pref;
    pref->capitalTenths = 1000;
    pref->capitalHundredths = 0;
    pref->fitnessValues[0] = 3000;  // food
    pref->fitnessValues[1] = 1500;  // liquid
    pref->fitnessLimits[0] = 2400;  // kcal a day
    pref->fitnessLimits[1] = 3000;  // ml a day
    pref->animationOn = 1;
    body = new FitnessView();
    body->InitFitnessView(pref, nullptr);
  }
  void TearDown() override {
    body->Free();
    gSkatPref = nullptr;
    pref->Free();
  }
  PCSkatDisplayPref* pref = nullptr;
  FitnessView* body = nullptr;
  ScopedRecordingSink sink;
};

}  // namespace

TEST_F(BodyFixture, StocksRunDownByTheDailyNeedOverPlayingTime) {
  bool changed = true;
  // The first step only stamps the time.
  EXPECT_FALSE(body->DoIdleEvent(1000, changed, 0));
  EXPECT_FALSE(changed);
  // Steps 2400 ticks apart or closer change nothing.
  body->DoIdleEvent(1000 + 2400, changed, 0);
  EXPECT_EQ(3000, pref->fitnessValues[0]);
  // A tenth of a day with clips: a tenth of each need.
  body->DoIdleEvent(1000 + kDayTicksClips / 10, changed, 0);
  EXPECT_NEAR(3000 - 240, body->food, 1e-9);
  EXPECT_NEAR(1500 - 300, body->liquid, 1e-9);
  EXPECT_EQ(2760, pref->fitnessValues[0]);
  EXPECT_EQ(1200, pref->fitnessValues[1]);
  EXPECT_TRUE(changed);
  // Without clips a day is shorter: the same ticks use up more.
  pref->animationOn = 0;
  int32_t t = 1000 + kDayTicksClips / 10;
  body->DoIdleEvent(t + kDayTicksNoClips / 10, changed, 0);
  EXPECT_NEAR(2760 - 240, body->food, 1e-9);
  EXPECT_NEAR(1200 - 300, body->liquid, 1e-9);
  EXPECT_FALSE(body->dead);
}

TEST_F(BodyFixture, AnEmptyStockIsDeathOnce) {
  bool changed = false;
  // A stock of exactly 0.7 counts as death.
  pref->fitnessLimits[1] = 0;
  body->liquid = 0.7;
  body->DoIdleEvent(10, changed, 1);
  EXPECT_TRUE(body->DoIdleEvent(2510, changed, 1));
  EXPECT_TRUE(body->dead);
  EXPECT_TRUE(body->deathReported);
  EXPECT_FALSE(body->DoIdleEvent(10000, changed, 1));
  // Starving counts a death in the preferences.
  EXPECT_EQ(1, pref->cemeteryState);
}

TEST_F(BodyFixture, BuyingPaysTheTenthsAndFillsUpToTheTop) {
  pref->fitnessValues[1] = 2800;
  body->liquid = 2800;
  EXPECT_TRUE(body->EatSomeThink(200, 500, 335));
  EXPECT_EQ(3000, body->liquid);
  EXPECT_EQ(3000, pref->fitnessValues[1]);
  EXPECT_EQ(3335, pref->fitnessValues[0]);
  EXPECT_EQ(980, pref->capitalTenths);
  // Nine hundredths or less cost nothing.
  EXPECT_TRUE(body->EatSomeThink(9, 0, 0));
  EXPECT_EQ(980, pref->capitalTenths);
  // Food stops at 6000.
  EXPECT_TRUE(body->EatSomeThink(0, 0, 5000));
  EXPECT_EQ(6000, body->food);
  // What the capital cannot pay is not bought.
  pref->capitalTenths = 3;
  EXPECT_FALSE(body->EatSomeThink(50, 100, 100));
  EXPECT_EQ(3, pref->capitalTenths);
  EXPECT_EQ(6000, body->food);
}

TEST_F(BodyFixture, TheMenuHasItsPricesAndTextsInTheWindowsCharacterSet) {
  WandelDrinksAndNahrungInPCCode();
  EXPECT_STREQ("***", gNahrung[0].name);
  EXPECT_EQ(0, +gNahrung[0].price);
  EXPECT_STREQ("2 Hamburger", gNahrung[1].name);
  EXPECT_EQ(450, +gNahrung[1].price);
  EXPECT_STREQ("J\xe4gerschnitzel", gNahrung[4].name);
  EXPECT_STREQ("gro\xdf" "en Salat", gNahrung[13].name);
  EXPECT_STREQ("\xdc" "berbackene Fischpfanne", gNahrung[18].name);
  EXPECT_EQ(1450, +gNahrung[18].price);
  EXPECT_EQ(1252, +gNahrung[18].kcal);
  EXPECT_EQ(300, +gNahrung[18].ml);
  EXPECT_STREQ("Eierkuchen mit F\xfcllung", gNahrung[48].name);
  EXPECT_EQ(80, +gNahrung[48].ml);
  EXPECT_STREQ("Milch", gDrinks[1].name);
  EXPECT_STREQ("Vitaminsto\xdf", gDrinks[22].name);
  EXPECT_EQ(300, +gDrinks[22].price);
  EXPECT_EQ(131, +gDrinks[22].kcal);
  EXPECT_STREQ("Longdrink Lumumba", gDrinks[25].name);
  EXPECT_EQ(450, +gDrinks[25].price);
  // Recipes for rows 18 to 25 only.
  EXPECT_STREQ("", gDrinks[17].recipe);
  for (int i = 18; i < kDrinkRows; ++i) EXPECT_GT(std::strlen(gDrinks[i].recipe), 10u) << i;
  for (int i = 1; i < kNahrungRows; ++i) EXPECT_GT(+gNahrung[i].price, 0) << i;
  for (int i = 1; i < kDrinkRows; ++i) EXPECT_GT(+gDrinks[i].ml, 0) << i;
}

TEST_F(BodyFixture, EachPurchaseOfTheRestaurantStandsAlone) {
  WandelDrinksAndNahrungInPCCode();
  // Row 0 buys nothing.
  EXPECT_FALSE(BuyDrink(*body, 0));
  EXPECT_FALSE(BuyDish(*body, 0));
  EXPECT_EQ(1000, pref->capitalTenths);
  // A capital of 4.00: the milk for 2.00 is bought, the hamburgers for 4.50 not.
  pref->capitalTenths = 40;
  EXPECT_TRUE(BuyDrink(*body, 1));
  EXPECT_FALSE(BuyDish(*body, 1));
  EXPECT_EQ(20, pref->capitalTenths);
  EXPECT_EQ(2000, pref->fitnessValues[1]);
  EXPECT_EQ(3335, pref->fitnessValues[0]);
}

TEST_F(BodyFixture, TheCemeteryCountsStarvationUpAndOtherDeathsDown) {
  // The third starvation asks; Cancel keeps the story and the count at 3.
  pref->cemeteryState = 2;
  sink.Answer(IDOK);      // note 804
  sink.Answer(IDCANCEL);  // question 805
  EXPECT_FALSE(CemeteryAfterDeath(*pref, kDeathStarved));
  EXPECT_EQ(3, pref->cemeteryState);
  EXPECT_EQ(2u, sink.boxes.size());
  EXPECT_EQ(2, pref->storyMode);
  // The fourth asks nothing.
  sink.Clear();
  EXPECT_FALSE(CemeteryAfterDeath(*pref, kDeathStarved));
  EXPECT_EQ(4, pref->cemeteryState);
  EXPECT_TRUE(sink.boxes.empty());
  // OK at the third switches the story off.
  pref->cemeteryState = 2;
  gPlayMitStory = 1;
  EXPECT_TRUE(CemeteryAfterDeath(*pref, kDeathStarved));
  EXPECT_EQ(1, pref->storyMode);
  EXPECT_EQ(0, gPlayMitStory);
  // The doorman lowers the count by 2, not below -2.
  pref->cemeteryState = 1;
  CemeteryAfterDeath(*pref, kDeathDoorman);
  EXPECT_EQ(-1, pref->cemeteryState);
  CemeteryAfterDeath(*pref, kDeathBroke);
  EXPECT_EQ(-2, pref->cemeteryState);
}
