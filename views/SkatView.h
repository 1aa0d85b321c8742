// The root of every picture-drawing view (SkatView) and the common base of the
// card tables (OwnCardBasisView): room, table pictures, info window, info line
// with the playing-time clock, idle and wake-up timers, the money of a game and
// the operations through which the server reaches a table.
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"

class PlayModulBasis;
class SkatDisplayPref;
class TownVorraum;
class FitnessView;

typedef char* PicHandle;
typedef unsigned char ViewModus;  // ViewDisplayMod of a table view

enum : unsigned char {
  kModWait = 0,
  kModReizen = 1,
  kModSkat = 2,
  kModPlay = 3,
  kModEnd = 4,
  kModExchange = 6,
  kModVorraum = 7,
  kModDealing = 8,
  kModStoryEnd = 9,
  kModWinner = 10,
};

constexpr int kRoomPartCount = 53;

// Packs four letters into a 32-bit object code, the first in the high byte.
constexpr int32_t ObjectCode(char a, char b, char c, char d) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

class SkatView : public TObject {
 public:
  // --- virtual operations in slot order ---
  virtual void InitSkatView(PlayModulBasis* module, SkatDisplayPref* preferences, HWND window,
                            TownVorraum* reception);
  virtual char* GetSpielweiseText(char* buffer, int16_t style);
  virtual void InitCardRect(bool flag) { (void)flag; }
  virtual void GetWishRect(tagRECT& r);
  virtual void ClearSelection() { selCard = -1; }
  virtual void SetSelection(int16_t card) { selCard = card; }
  virtual void ForceRedraw();
  virtual void ForceErase(const tagRECT& r);
  virtual bool PrintDraw(const tagRECT&, int16_t) { return false; }
  virtual void Draw(const tagRECT&) {}
  virtual void DrawIconCard(int16_t card, const tagRECT& r);
  virtual void DrawCard(int16_t card, const tagRECT& r);
  // The part of `r` that the picture of `card` covers as DrawCard draws it
  // there (a picture may be smaller than its place); `r` without a picture.
  tagRECT CardPictureRect(int16_t card, const tagRECT& r) const;
  // The picture slot of a card of the table: picture n shows card n + 1 and
  // picture 32 the back (card 33); -1 for cards without a picture.
  static int16_t PictureSlot(int16_t card) {
    return card >= 1 && card <= 32 ? static_cast<int16_t>(card - 1) : card == 33 ? 32 : -1;
  }
  virtual void DoClickRightMouseKey() {}
  virtual void DoClickThirdMouseKey() {}
  virtual void DoMouseDown(Point, bool) {}
  virtual void DoKeyDown(int16_t) {}
  virtual void DoDlogItemClick(int16_t) {}
  virtual void ForceClientUpdate() {}
  virtual void EspSayRestCardSure(bool sure, int16_t seat);
  virtual void SpielAufgabe(int16_t, bool, bool) {}
  virtual void CheckAndSetWndTitle() {}
  virtual void SetViewModus(ViewModus, bool) {}
  virtual void DoSetupMenus() {}
  virtual void ChgPreference() {}
  virtual void DoChangeCardsHand(int16_t) {}

  // --- non-virtual ---
  int16_t GetTaskBarHeight();
  void DisableDrawing();
  void EnableDrawing();

  PlayModulBasis* modul = nullptr;
  SkatDisplayPref* pref = nullptr;
  int16_t selCard = -1;
  unsigned char smallPictsOnly = 0;
  unsigned char fullPicts = 0;
  HWND wnd = nullptr;
  TownVorraum* vorraum = nullptr;
  tagRECT savedClip{};
  int32_t savedClipState = 0;
};

// The label index of a game word: 0..3 suits (18..21 old-German), 4 Grand,
// 5..8 Null, 16 Ramsch, 17 all passed, -1 anything else.
int16_t GetIndForSpielartText(int16_t spielart, bool altDeutsch);
// The clock text of a playing time ("%2ld:%2ld" or "%3ld:%2ld:%2ld", the tens of
// the seconds filled with "0").
void FormatPlayTime(int32_t seconds, char* out, size_t size);
// Cuts the zero-ended `text` (in a buffer of `size` bytes) to at most `width`
// pixels in the current font; a cut text ends in "...".
void CutTextToWidth(char* text, size_t size, int32_t width);
// The wanted window size of a screen-size class.
void WishSizeOfClass(int16_t roomSize, int32_t* width, int32_t* height);
// The stored rectangle of room part `part` for a screen-size class (empty for 3).
tagRECT RoomRect(int16_t part, int16_t roomSize);
// The eight virtual story rooms mapped to the six real ones.
int16_t Trans8VirtRoomsTo6RealRooms(int16_t room);
// The reminder interval for the given count of reminders already given; the
// count restarts at 0 above 10.
int32_t WakeUpInterval(int32_t interval, int16_t* wakeCount);

// The game-name texts (23 of 33 characters), filled by the Skat table.
extern char gSpielartText[23][33];

class OwnCardBasisView : public SkatView {
 public:
  void Free() override;

  virtual void InitOwnBasisView(PlayModulBasis* module, SkatDisplayPref* preferences, HWND window,
                                TownVorraum* reception);
  virtual int16_t GetSpielTyp() { return 0; }
  virtual void HideAllItems(bool) {}
  virtual void ChooseWinLoseSnd();
  virtual void DrawInfoZeile();
  virtual void InvalInfoZeile();
  virtual int16_t GetRightInfoZeilAbstand() { return 0; }
  virtual void DrawTable(const tagRECT& r, bool flag, ViewModus mode, const int16_t* states);
  virtual tagRECT DrawPersonInfo(tagRECT& r);
  virtual int16_t GetPlayRoom() { return 0; }
  virtual int16_t FindHitPart(Point p);
  virtual void BeginIdle() { idleStart = 0; }
  virtual void WaitIdle() { idleStart = -1; }
  virtual int32_t GetObjectTyp() { return ObjectCode('b', 'a', 's', 'i'); }
  virtual bool ShouldSave() { return false; }
  virtual void GetVarRectArea(tagRECT&) {}
  virtual void GetCardRectArea(tagRECT&) {}
  virtual int16_t GetPlayerCount() { return 3; }
  virtual int16_t GetPlayRoomPictID(int16_t variant);
  virtual void SetPlayRoom(int16_t) {}
  virtual void PushResFile32KBColor() {}
  virtual void PopResFile32KBColor() {}
  virtual void PushResFile32KBColorPart2() {}
  virtual void PopResFile32KBColorPart2() {}
  virtual void PushResFile256Color() {}
  virtual void PopResFile256Color() {}
  virtual bool FindFile256Color() { return false; }
  virtual void GetAreaFromRoomPart(int16_t part, tagRECT& r);
  virtual int16_t GetKartenspiel() { return 0; }
  virtual void ForceRedrawOwnCard();
  virtual void ForceRedrawAll(bool whole);
  virtual void ShowWinnerWithDlog() {}
  virtual void EndStich() {}
  virtual void Vorschlag();
  virtual void DoScreenSort(bool) {}
  virtual void ReplayGame(bool) {}
  virtual void MenschSagtKontraRe() {}
  virtual void SetViewModusAfterAufheben(ViewModus) {}
  virtual void DrawOwnButtons() {}
  virtual void DrawFitness() {}
  virtual void ResetWakeUpTime();
  virtual void DoSomething(int32_t tick) { wakeRef = tick; }
  virtual void CheckAndWakeUpTheHuman(int32_t now, int32_t interval, int16_t variants);
  virtual void DoIdleEvent(int32_t now, bool flag);
  virtual void GoToReception() {}
  virtual bool IsOpenEndGame() { return false; }
  virtual void SetLigaPokalWinner(int16_t) {}
  virtual void ServerSendWinner(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
  virtual void ServerSendNewAusspieler(int16_t) {}
  virtual void ServerSendPlayCard(int16_t, int16_t) {}
  virtual void ServerSendCanPlayCard() {}
  virtual void ServerSendPaarungsEnde() {}
  virtual void SayNextRzwFromClient(int16_t, int16_t) {}
  virtual void AnswerNextRzwFromClient(int16_t, bool) {}
  virtual void ServerSendSpielart(int16_t, int16_t, int16_t, int16_t) {}
  virtual void ServerSagtKontraRe(int16_t) {}
  virtual void ServerAnswerQuest(int16_t, int32_t, int16_t) {}

  // The base part of every table's mode change.
  void BaseSetViewModus(ViewModus mode, bool flag);

  // --- non-virtual ---
  void ResetRoomFromPref();
  void ReloadSpielTisch();
  void FreeRoomParts();
  tagRECT GetInfoZeileRect();
  void DrawUhrObj();
  int16_t GetTextOffsInfoZeile();
  void DrawExtAktTime(int32_t seconds, const tagRECT& r);
  void SetInfoTextSize();
  void SetTextSize();
  tagRECT DrawRoomPart(int16_t part);
  // Fills `area` with what the table shows under it in `mode` (the room
  // picture, grey beyond it), where a card or a panel went; white without a
  // room picture.
  void DrawTableUnder(const tagRECT& area, ViewModus mode);
  // The rows of `within` below the table picture `pict` (placed at `frame`):
  // the one or two rows the window keeps below the picture repeat its last
  // rows; a wider gap (the largest size) is the grey border.
  void FillBelowPicture(PicHandle pict, const tagRECT& frame, const tagRECT& within);
  void DrawRoomPartWithStr(int16_t part, const char* text, bool remember);
  void SaveRect(const tagRECT& r);
  void ClearSaveRect() { saveRectCount = 0; }
  void ShowInfoWndDraw(int16_t kind);
  void HideInfoWndDraw();
  tagRECT GetRectGameEndWnd(PicHandle picture);
  int16_t GetMovieRoom() { return Trans8VirtRoomsTo6RealRooms(GetPlayRoom()); }
  bool DoMischenEtcVideo(int16_t dealer);
  bool CanGoToReception(ViewModus mode);
  int32_t GetGewinnerw(int16_t ignored, int32_t stake);
  void SetFitness(FitnessView* f) { fitness = f; }
  void SetPlayAloneState(bool on) { playAlone = on ? 1 : 0; }
  void SetEinsatz(int16_t, int32_t) {}
  int16_t RoomSize() const;

  FitnessView* fitness = nullptr;
  PicHandle infoWndPict = nullptr;
  unsigned char infoWndShown = 0;
  tagRECT infoWndRect{};
  int16_t infoWndCorner = -1;
  int16_t infoWndKind = -1;
  PicHandle skatPict = nullptr;
  PicHandle tablePict = nullptr;
  PicHandle tablePict2 = nullptr;
  PicHandle infoLinePict = nullptr;
  PicHandle clockPict = nullptr;
  PicHandle vorhandPict = nullptr;
  PicHandle geberPict = nullptr;
  PicHandle extraPict1 = nullptr;
  int16_t extraPict1Id = 0;  // the picture extraPict1 holds
  PicHandle extraPict2 = nullptr;
  tagRECT infoLineRect{};
  tagRECT clockRect{};
  int32_t shownTime = 0;
  PicHandle roomParts[kRoomPartCount] = {};
  int16_t spieltag = -1;
  int32_t idleStart = -1;
  int32_t wakeRef = -1;
  int32_t lastMurmur = 0;
  int16_t wakeCount = 0;
  unsigned char offenWndOpen[3] = {};
  unsigned char waitServerResult = 0;
  unsigned char playAlone = 0;
  unsigned char paarungEnded = 1;
  int16_t saveRectCount = 0;
  tagRECT saveRects[10] = {};
};

inline bool RectEmpty(const tagRECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline tagRECT MakeRect(int32_t l, int32_t t, int32_t r, int32_t b) {
  tagRECT x;
  x.left = l;
  x.top = t;
  x.right = r;
  x.bottom = b;
  return x;
}
