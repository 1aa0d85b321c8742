// The town's anteroom: the view that the card-table window shows in story
// mode before and between games (window slot 16 beside the table view in
// slot 0). Three pictures of the anteroom, the capital, the hunger and thirst
// bars, the room buttons, the restaurant, the rules and the choice of game.
#pragma once

#include <cstdint>

#include "views/SkatView.h"

class FitnessView;
struct DoppelkopfPref;
struct SchafkopfPref;

// Items of the card-table window used by the anteroom.
enum : int16_t {
  kTownFrame = 253,
  kTownCapital = 254,
  kTownFitnessFrame = 255,
  kTownText = 256,
  kTownLernen = 257,
  kTownFreizeit = 258,
  kTownClub = 259,
  kTownHoliday = 260,
  kTownSlumber = 261,
  kTownZocker = 262,
  kTownAbenteuer = 263,
  kTownDeath = 264,
  kTownRueckflug = 265,
  kTownMahlzeit = 266,
  kTownSkat = 267,
  kTownDoppelkopf = 268,
  kTownSchafkopf = 269,
  kTownRegeln = 270,
};

// The view slot of the anteroom (it shares the card-table window of slot 0).
constexpr int kTownSlot = 16;

// The room type a room button leads to (0: not a room).
int16_t RoomOfTownButton(int16_t item);

class TownVorraum : public OwnCardBasisView {
 public:
  void Free() override;
  void Draw(const tagRECT& r) override;
  void DoMouseDown(Point p, bool doubleClick) override;
  void DoKeyDown(int16_t) override {}
  void DoDlogItemClick(int16_t item) override;
  void DrawFitness() override;
  void DoIdleEvent(int32_t now, bool flag) override;

  void InitTownVorraum(SkatDisplayPref* preferences, DoppelkopfPref* dop, SchafkopfPref* sch, HWND window,
                       bool firstVisit);
  void SetPlayView(OwnCardBasisView* view);
  void SetWelcome(bool played);
  void ClearLastTimePlayWait();
  void HideTownItems();
  void ShowTownItems();
  void SetDeathState();
  void UpdateTextItems();
  void LoadPicture();
  void DrawRaum();
  void DrawDuration();
  void Set_mode3Pers(int16_t mode);
  void CheckPrefForRoom(int16_t roomType, bool singleTable);
  void CheckAndStartGame(int16_t roomType);
  // The button click proper (after the busy and port checks).
  void DoDlogX3DItemClick(int16_t item);

  DoppelkopfPref* dopPref = nullptr;
  SchafkopfPref* schPref = nullptr;
  OwnCardBasisView* gameView = nullptr;
  PicHandle pictures[3] = {};  // 1402, 1403, 1404 (+ offset)
  tagRECT pictFrames[3] = {};
  tagRECT fitnessFrame{};
  bool welcomePlayed = false;
  int32_t welcomeStamp = -1;
  int32_t nextScene = -1;
  bool busy = false;
  bool deathHandled = false;
  FitnessView* fitnessView = nullptr;

 private:
  void ReleasePictures();
};

// The anteroom of the card-table window (null when none is open).
extern TownVorraum* gTownVorraum;
