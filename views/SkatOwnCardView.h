// The Skat card table: the mode machine that drives a Skat game through the
// game module, the bidding dialogue with the computer seats, skat and
// declaration, Kontra and Re, the trick cycle, drawing and pacing, mouse,
// keys, menus and the idle step.
#pragma once

#include <cstdint>

#include "skat/base/SkatKarten.h"
#include "skat/module/PlayModul.h"
#include "views/PictManager.h"
#include "views/SkatView.h"
#include "views/SkatWhoPlayCardView.h"

class PlayModul;
class SkatFile;

// Dialog items of the Skat table.
enum : int16_t {
  kItemNeuausteilen = 201,
  kItemHoeher = 202,
  kItemPasse = 203,
  kItemRzwList = 204,
  kItemWeiter = 205,
  kItemDruecken = 206,
  kItemHand = 207,
  kItemOffen = 208,
  kItemSchneider = 209,
  kItemSchwarz = 210,
  kItemSpielList = 211,
  kItemAufnehmen = 212,
  kItemLiegen = 213,
  kItemHabeIch = 214,
  kItemBeginn = 215,
};

// Key codes of the table (the arrows as the platform translates them).
enum : int16_t { kKeyLeft = 28, kKeyRight = 29, kKeyUp = 30, kKeyDown = 31 };

class SkatOwnCardView : public OwnCardBasisView {
 public:
  // --- overridden operations of the bases ---
  void Free() override;
  void InitCardRect(bool classZero) override;
  void GetWishRect(tagRECT& r) override { SkatView::GetWishRect(r); }
  void SetSelection(int16_t card) override;
  void Draw(const tagRECT& r) override;
  void DrawCard(int16_t card, const tagRECT& r) override;
  void DoClickRightMouseKey() override;
  void DoClickThirdMouseKey() override;
  void DoMouseDown(Point p, bool doubleClick) override;
  void DoKeyDown(int16_t c) override;
  void DoDlogItemClick(int16_t item) override;
  void EspSayRestCardSure(bool sure, int16_t seat) override;
  void SpielAufgabe(int16_t seat, bool wrongCard, bool silent) override;
  void CheckAndSetWndTitle() override;
  void SetViewModus(ViewModus mode, bool restore) override;
  void DoSetupMenus() override;
  void ChgPreference() override;
  void HideAllItems(bool flag) override;
  void DrawInfoZeile() override;
  int16_t GetRightInfoZeilAbstand() override;
  tagRECT DrawPersonInfo(tagRECT& r) override;
  int16_t GetPlayRoom() override { return playRoom; }
  int16_t FindHitPart(Point p) override;
  int32_t GetObjectTyp() override { return ObjectCode('s', 'k', 'a', 't'); }
  bool ShouldSave() override { return modus != kModWait; }
  void GetVarRectArea(tagRECT& r) override;
  void SetPlayRoom(int16_t room) override;
  void ShowWinnerWithDlog() override;
  void EndStich() override;
  void Vorschlag() override;
  void DoScreenSort(bool toggle) override;
  void ReplayGame(bool ask) override;
  void MenschSagtKontraRe() override;
  void SetViewModusAfterAufheben(ViewModus mode) override { afterAufhebenMode = mode; }
  void DrawFitness() override;
  void DoIdleEvent(int32_t now, bool flag) override;
  void GoToReception() override;
  bool IsOpenEndGame() override;
  void SetLigaPokalWinner(int16_t place) override;
  void ServerSendWinner(int16_t declarer, int16_t result, int16_t v1, int16_t v2, int16_t v3, int16_t v4,
                        int16_t v5, int16_t bock) override;
  void ServerSendNewAusspieler(int16_t seat) override;
  void ServerSendPlayCard(int16_t seat, int16_t card) override;
  void ServerSendCanPlayCard() override;
  void ServerSendPaarungsEnde() override;
  void SayNextRzwFromClient(int16_t seat, int16_t value) override;
  void AnswerNextRzwFromClient(int16_t seat, bool passed) override;
  void ServerSendSpielart(int16_t game, int16_t skat1, int16_t skat2, int16_t declarer) override;
  void ServerSagtKontraRe(int16_t seat) override;

  // --- operations this class adds, in slot order ---
  virtual void InitOwnCard(PlayModul* module, SkatDisplayPref* preferences, HWND window, SkatFile* file,
                           bool keep, TownVorraum* reception, bool newClock);
  virtual void InitRzwPopupMenu();
  virtual void InitFullCardRect(tagRECT cardRect);
  virtual int16_t FullOffset(int32_t cardWidth);
  virtual double GetZoom();
  virtual void SetPopArtText();
  virtual void InitReizStatus();
  virtual void DrawOneRZWPlace(const tagRECT& r, int16_t seat);
  virtual void ClearSkatChoose(bool redraw);
  virtual void SetSpielArt(int16_t spielart);
  virtual int16_t GetSpielArt();
  // The table's combo boxes, whichever window is the current port.
  int16_t ComboValue(int32_t id);
  void SetComboValue(int32_t id, int16_t value);
  virtual void BeginStich(bool drawAll);
  virtual bool DoPlayOneCard(int16_t card, bool& goOn);
  virtual void SaveChooseSkat(int16_t card, const tagRECT& r);
  virtual void DoDoubleClick(Point p, int16_t place, bool doubleClick);
  virtual void DoCardMove(Point p, int16_t place);
  virtual void DrawPlayCards(bool draw);
  virtual void DrawRoundTable(bool flag);
  virtual void ResetScreenSort() { DoScreenSort(false); }

  // --- the modes of the table, one each (no slots); SetViewModus switches ---
  void EnterWait(bool restore);
  void EnterReizen(ViewModus prev, bool restore);
  void EnterSkat();
  bool EnterPlay(bool restore);
  void EnterEnd(ViewModus mode, bool restore);
  void EnterVorraum();

  // --- bidding (no slots) ---
  int16_t UserSayRZW(int16_t value);
  int16_t WhoIsEsp();
  void DoSimulateComputerRZWTask(int16_t sayer, int16_t answerer);
  void SayNextRzwFromSimuPers(int16_t seat);
  void AnswerNextRzwFromSimuPers(int16_t seat, int16_t value);
  void RZWItemMenschSay();
  void RZWItemMenschListen();
  void RZWItemMenschWait(bool wait);
  // The player holds towards `seat` at the server and waits for its next word.
  void HoldAtServer(int16_t seat);
  void ShowAfterPasseItem();
  void EnableAfterPasseEvent();
  void DrawRzwSayValue(int16_t value, int16_t seat);
  void DrawRzwIPasse(int16_t seat);
  void DrawRzwIHave(int16_t seat);
  void DrawReizStatusOne(int16_t seat);
  void DrawReizStatus();
  void DrawHighRzw();
  void DrawSkat();
  void SpeakerSayRzw(int16_t value, int16_t seat);
  void SpeakerSaySpielart();
  bool CanSayKontraRe();
  // The human may claim the remaining tricks now (command 706).
  bool CanClaimRest();
  void PlayMissedGameSound();

  // --- drawing (no slots) ---
  int16_t GetRightCardPlaceAbstand();
  void GetPlayerPlace(tagRECT& r, int16_t seat);
  void DrawOwnCards(const SkatKarten* cards);
  void DrawFillFreeCardArea();
  void DrawSkatCards();
  void DrawSoloChoose();
  void GetSoloChooseWndRect(tagRECT& r);
  void MoveItemsToTable();
  void DrawExtInfoByPlay();
  void DrawSpielart(int16_t x, int16_t y);
  int16_t GetSpielartIndexForTxt(int16_t kind);
  void DrawOneGameEnd();
  void DrawPaarEnd();
  void DrawCalculationRows(int32_t xc, int32_t y0);
  // The game the settlement panel shows: the declared one, or after a give-up
  // before the declaration the one that was booked.
  void SetPanelGame();
  void CountDealtMatadors(int32_t* count, bool* mit);
  static constexpr uint8_t kPanelUnknown = 0xFE;
  uint8_t panelClass = 0;
  int16_t panelTrump = 0;
  int16_t panelNullVariant = 0;
  bool panelOuvert = false;
  bool panelHand = false;
  bool panelUndeclared = false;
  // Where the turn indicator goes: centred between the trick places of seats 1 and 2.
  tagRECT WhoPlaysRect();
  // The trumps of the running game played so far and its trump count.
  void CountTrumps(int16_t* played, int16_t* total);
  void DrawRestControls() {}

  // The room the small size keeps at the right edge for the town's fitness
  // bar (0 in the other sizes and outside the town).
  int16_t FitnessBarMargin() const;

  // --- input (no slots) ---
  // While the skat is chosen: the selected card joins the cards to be put
  // down when fewer than two are chosen and it is not one of them.
  bool ChooseSelectedForSkat();
  int16_t GetCardPlace();
  int16_t GetPredCardPlace(bool rowJump);
  int16_t GetSuccCardPlace(bool rowJump);
  bool IsKeyInMode(int16_t code);
  int16_t TranslateKey(int16_t c);
  int16_t FindHitSkatCards(Point p);
  int16_t GetSuccFrom(int16_t place);

  // --- helpers ---
  int16_t WhoIsEspRaw();
  void DoBidItemClick(int16_t item);
  void SayHumanValue(int16_t value);
  void HandleClaim(int16_t seat);
  void GiveUpForClaim(int16_t loser);
  bool UnderServer();
  // The command "Karten neu austeilen" (F2): a table of its own deals anew;
  // under a server it does what "Neuausteilen" does where that is offered
  // (asks the server for the next deal) and nothing elsewhere.
  void DealAnew();
  // A partner left the club's table during its game or between games: the
  // game is over without a result; the table waits, empty, for the next deal
  // of a new table.
  void ClubTableLeft();
  // The player's own word of the running bidding, told again by the server
  // to a table that comes back (14 hold, 16 or 17 pass, else a bid): the
  // table stands as after the player's button, and tells the server nothing.
  void RetellOwnBid(int16_t value);
  unsigned char retelling = 0;
  bool ItemEnabled(int16_t item) { return IsXEnableControlMac(wnd, item) != 0; }
  void PressItem(int16_t item) { DoDlogItemClick(item); }
  void PressWeiterIfPending();
  int16_t CardAtPlace(int16_t place);
  void Say(int16_t seat, const char* text);
  void Wait(uint32_t ticks);
  int16_t Dealer();
  void LoadTexts();
  const char* Rzw(int i) const { return rzwTexts[i]; }
  PlayModul* Skat() { return skatModul; }

  // --- fields, in order ---
  PicHandle gameEndPict = nullptr;
  SkatFile* recordFile = nullptr;
  ViewModus modus = kModWait;
  tagRECT cardRects[15] = {};   // 1..10 hand, 11, 12 skat, 13, 14 full-size
  tagRECT visRects[11] = {};    // visible part of the hand places
  tagRECT trickRects[3] = {};   // trick places of seat 1, seat 0, seat 2
  tagRECT selCardRect{};
  unsigned char grandSort = 1;
  unsigned char gaveUp = 0;
  char rzwTexts[6][256] = {};
  unsigned char passed[3] = {};
  unsigned char waitsToBid[3] = {};
  unsigned char humanSays = 0;
  unsigned char humanListens = 0;
  int16_t skatChoice[2] = {};
  tagRECT skatChoiceRect[2] = {};
  unsigned char weiterOn = 0;
  int32_t bidComboId = kItemRzwList;
  int32_t gameComboId = kItemSpielList;
  int16_t bidTabCount = 0;
  unsigned char trickDirty[3] = {};
  unsigned char canPlay = 1;
  unsigned char dealDrawn = 0;
  unsigned char bidShown = 1;
  SkatWhoPlayCardView* whoPlays = nullptr;
  PicHandle seatPicts[4] = {};
  PicHandle pict3007 = nullptr;
  PicHandle pict1508 = nullptr;
  unsigned char playedShown[3] = {};
  unsigned char bockGame = 0;
  char restTexts[2][256] = {};
  tagRECT itemRects[15] = {};

  // Not in the record of the table: the module as the Skat module, the story
  // room, the mode to return to after a picked-up game, the human's said bid
  // and the bid pop-up's entry count.
  PlayModul* skatModul = nullptr;
  int16_t playRoom = 0;
  ViewModus afterAufhebenMode = 0;
  int16_t humanBid = 0;
  int16_t rzwMenuCount = 0;
  int16_t espResult = -2;          // the last result of WhoIsEsp
  int16_t gameListCount = 0;       // entries of the game list
  char gameListTexts[10][33] = {};
  unsigned char itemsMoved = 0;
  int16_t drawDepth = 0;
  // The deal came from a remote server, which tells the skat only to its
  // declarer: until it has, the skat cannot be taken up.
  unsigned char skatFromServer = 0;
  // The deal is a finished game the server tells again (the table comes back
  // after a lost connection): the player plays no card in it.
  unsigned char dealToldAgain = 0;
  // The running game is being told to the table again: no card until the
  // server says the table may play.
  unsigned char awaitServerGo = 0;
};

// What the Skat module tells the table (a claim checked by the module, a
// redraw, a changed document); the shell installs it as gSkatModulHooks.
class SkatTableModulHooks : public SkatModulHooks {
 public:
  explicit SkatTableModulHooks(SkatOwnCardView* table) : view(table) {}
  void ViewEspSayRestCardSure(bool sure, int16_t seat) override {
    if (view) view->EspSayRestCardSure(sure, seat);
  }
  void ViewForceRedraw() override {
    if (view) view->ForceRedraw();
  }
  void DokChanged() override;
  bool GermanSuitNames() override { return gAltDeutschKarte != 0; }
  SkatOwnCardView* view;
};

// Whether a dialog item is visible and enabled.
inline bool IsEnableControl(HWND window, int16_t item) { return IsXEnableControlMac(window, item) != 0; }
