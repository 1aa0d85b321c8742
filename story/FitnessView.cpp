/*
 * Keeps two stocks, liquid and food, as doubles in memory and mirrors them as whole numbers in the
 * preferences. InitFitnessView has to come first, since it sets the preferences that TakeBody
 * loads from. DoIdleEvent then drains the stocks by elapsed ticks, warns when a bar gets low and
 * handles death, while EatSomeThink refills them against the capital.
 */
#include "story/FitnessView.h"

#include "platform/DrawPort.h"
#include "platform/Resources.h"
#include "skat/base/SkatDisplayPref.h"
#include "story/TarvikTownDlog.h"
#include "views/SkatViewHost.h"

FitnessView* gFitness = nullptr;

void FitnessView::Free() {
  if (barPict) ReleaseResource(barPict, 2);
  barPict = nullptr;
  if (gFitness == this) gFitness = nullptr;
  TObject::Free();
}

void FitnessView::InitFitnessView(SkatDisplayPref* preferences, HWND w) {
  pref = preferences;
  window = w;
  barPict = GetResource(kTypePICT, 1405);
  TakeBody();
  SetColor(&green, 0, 250, 0);
  SetColor(&blue, 0, 0, 250);
  SetColor(&orange, 252, 194, 14);
  SetColor(&red, 252, 0, 0);
}

// Zeroing lastTick makes the next DoIdleEvent merely take a start time, so ticks before the load
// cost nothing.
void FitnessView::TakeBody() {
  liquid = pref ? pref->fitnessValues[1] : 0;
  food = pref ? pref->fitnessValues[0] : 0;
  lastTick = 0;
  warnedRoom = -1;
  warningOpen = dead = deathReported = false;
}

// The casts drop the fraction, which lives on only in the doubles; the maxima of 3000 and 6000 fit
// in 16 bits.
void FitnessView::WriteBack() {
  if (pref == nullptr) return;
  pref->fitnessValues[1] = static_cast<int16_t>(liquid);
  pref->fitnessValues[0] = static_cast<int16_t>(food);
}

bool FitnessView::EatSomeThink(int32_t priceHundredths, int32_t ml, int32_t kcal) {
  // Integer division drops the last digit: 455 costs 45 tenths, just like 450. Spending down to
  // exactly 0 is allowed.
  if (pref == nullptr || pref->capitalTenths - priceHundredths / 10 < 0) return false;
  pref->capitalTenths -= priceHundredths / 10;
  liquid += ml;
  if (liquid > kMaxLiquid) liquid = kMaxLiquid;
  food += kcal;
  if (food > kMaxFood) food = kMaxFood;
  WriteBack();
  return true;
}

int32_t FitnessView::BarAreaHeight() const {
  if (barPict == nullptr) return 100;
  tagRECT f;
  GetPictFrame(barPict, &f);
  return (f.bottom - f.top) - 14;
}

void FitnessView::Draw(const tagRECT& r) {
  int32_t w = 25, h = 114;
  if (barPict) {
    tagRECT f;
    GetPictFrame(barPict, &f);
    w = f.right - f.left;
    h = f.bottom - f.top;
  }
  tagRECT p = {r.right - w, r.bottom - h, r.right, r.bottom};
  if (barPict) DrawPicture(barPict, &p);
  else FrameRect(&p);
  const int32_t H = h - 14;
  auto bar = [&](double stock, double full, int32_t from, const RGBColor& fullColor) {
    int32_t height = BarHeight(stock, full, H);
    // With H at 100 the limits are 12 and 25: food 1499 of 6000 gives height 24 and orange, 1500
    // gives 25 and the full colour.
    const RGBColor& c = height < H / 8 ? red : height < H / 4 ? orange : fullColor;
    RGBForeColor(&c);
    for (int32_t x = p.left + from; x <= p.left + from + 4; ++x) {
      MoveTo(static_cast<int16_t>(x), static_cast<int16_t>(p.bottom - 7));
      LineToWithForeColor(static_cast<int16_t>(x), static_cast<int16_t>(p.bottom - 7 - height));
    }
  };
  bar(food, kMaxFood, 6, green);
  bar(liquid, kMaxLiquid, 14, blue);
  RGBColor black;
  SetColor(&black, 0, 0, 0);
  RGBForeColor(&black);
}

void FitnessView::EraseDraw(const tagRECT& r) {
  int32_t w = 25, h = 114;
  if (barPict) {
    tagRECT f;
    GetPictFrame(barPict, &f);
    w = f.right - f.left;
    h = f.bottom - f.top;
  }
  // Must match the rectangle in Draw, anchored at the bottom right of r, or parts of the picture
  // stay behind.
  tagRECT p = {r.right - w, r.bottom - h, r.right, r.bottom};
  EraseRect(&p);
}

bool FitnessView::DoIdleEvent(int32_t now, bool& changed, int16_t room) {
  changed = false;
  if (pref == nullptr) return false;
  if (lastTick == 0) {
    lastTick = now;
    return false;
  }
  if (now - lastTick <= kFitnessStepTicks) return false;
  const int32_t H = BarAreaHeight();
  const int32_t liquidBar = BarHeight(liquid, kMaxLiquid, H);
  const int32_t foodBar = BarHeight(food, kMaxFood, H);
  const double elapsed = static_cast<double>(now - lastTick);
  const double day = pref->animationOn ? kDayTicksClips : kDayTicksNoClips;
  // The limit is the use per day: with clips on, 2700 ticks at a limit of 2000 take 2700 * 2000 /
  // 2160000 = 2.5.
  liquid -= elapsed * pref->fitnessLimits[1] / day;
  if (liquid < 0) liquid = 0;
  food -= elapsed * pref->fitnessLimits[0] / day;
  if (food < 0) food = 0;
  WriteBack();
  const double liquidH = liquid / kMaxLiquid * H, foodH = food / kMaxFood * H;
  changed = liquidH != liquidBar || foodH != foodBar;
  bool diedNow = false;
  if (changed && (liquidH <= 5 || foodH <= 5)) {
    if (room != warnedRoom) {
      warnedRoom = room;
      warningOpen = false;
    }
    if (!dead && !warningOpen) {
      // Held while the modal note is up, so a step arriving meanwhile from the same room opens no
      // second one.
      warningOpen = true;
      LiveNoteDlog(room, foodH <= 5);
      if ((room < 5 || room > 8) && (liquid <= kDeathStock || food <= kDeathStock) && pref->cemeteryState == 3) {
        if (Mac_NoteOK(1400, 206, "")) TownRestaurantDlog(pref);
      }
      warningOpen = false;
    }
  }
  // Tested again after the dialogs above, because a meal bought there can lift the stock over the
  // threshold and avert death.
  if ((liquid <= kDeathStock || food <= kDeathStock) && !dead) {
    // Set before the cemetery dialog so that death is handled once; TakeBody clears it.
    dead = true;
    ViewHost().DeleteAllMovieTasks();
    ViewHost().CloseToolWindows();
    CemeteryRoomDlog(room, kDeathStarved);
    deathReported = true;
    diedNow = true;
  }
  lastTick = now;
  return diedNow;
}
