// Hunger and thirst: the body of the player in the town. Two stocks, liquid
// (ml) and food (kcal), run down over playing time at the player's daily
// needs, are refilled in the restaurant and end the story when one runs out.
// The stocks live in the preferences and survive between runs.
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"

class SkatDisplayPref;

constexpr double kMaxLiquid = 3000;
constexpr double kMaxFood = 6000;
// A stock at or below this is death.
constexpr double kDeathStock = 0.7;
// Ticks of a day of play with and without clips.
constexpr int32_t kDayTicksClips = 2160000;
constexpr int32_t kDayTicksNoClips = 1512000;
// Consumption steps lie more than this many ticks apart.
constexpr int32_t kFitnessStepTicks = 2400;

class FitnessView : public TObject {
 public:
  void Free() override;

  void InitFitnessView(SkatDisplayPref* preferences, HWND window);
  // Takes the body stored in the preferences (a new one after a death).
  void TakeBody();
  // Buys something: false (nothing happens) when the capital in tenths would
  // fall below 0; else pays price / 10 tenths and fills the stocks.
  bool EatSomeThink(int32_t priceHundredths, int32_t ml, int32_t kcal);
  void Draw(const tagRECT& r);
  void EraseDraw(const tagRECT& r);
  // The consumption step; true when the player died in this step.
  bool DoIdleEvent(int32_t now, bool& changed, int16_t room);

  // The height of the bars inside a bar picture of height H + 14.
  static int32_t BarHeight(double stock, double full, int32_t H) {
    return static_cast<int32_t>(stock / full * H);
  }
  int32_t BarAreaHeight() const;

  double liquid = 0;
  double food = 0;
  int32_t lastTick = 0;
  int16_t warnedRoom = -1;
  bool warningOpen = false;
  bool dead = false;
  bool deathReported = false;
  RGBColor green{}, blue{}, orange{}, red{};
  SkatDisplayPref* pref = nullptr;
  HWND window = nullptr;
  char* barPict = nullptr;

 private:
  void WriteBack();
};

// The fitness view of the anteroom (null without the story mode).
extern FitnessView* gFitness;

// The modal note "Leib und Seele" (hunger or thirst); nothing in rooms 5 to 8.
void LiveNoteDlog(int16_t room, bool hunger);
