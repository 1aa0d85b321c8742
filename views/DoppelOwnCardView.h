// The four-player card tables: the table base shared by the four-player games
// (Own4PlayerCardView: the human's hand in two rows, the four trick places,
// the mode machine, trick drawing, card play by mouse and keys, the continue
// and next-game buttons, the base menu enabling) and the Doppelkopf table
// (DoppelOwnCardView: the reservation and solo questions, the game choice,
// trick play with the computer seats, announcements, the game line and the
// game-end panel). Everything is drawn through the platform layer.
#pragma once

#include <cstdint>
#include <string>

#include "doppelkopf/PlayDoppelModul.h"
#include "views/OneGameEnd.h"
#include "views/SkatView.h"
#include "views/SkatWhoPlayCardView.h"

class SkatFile;

// Dialog items of the four-player tables.
enum : int16_t {
  kItem4Weiter = 100,       // continue after the questions
  kItem4Gesund = 101,       // reservation question: healthy
  kItem4Vorbehalt = 102,    // reservation question: reservation
  kItem4VorbehaltBox = 103, // frame of the reservation panel
  kItem4SoloBox = 104,      // frame of the solo-choice panel
  kItem4Karo = 105,         // suit buttons 105..108
  kItem4Kreuz = 108,
  kItem4Spielen = 109,      // confirm the chosen game
  kItem4JaNeinWeiter = 110, // continue after a yes/no question
  kItem4Nein = 111,
  kItem4Ja = 112,
  kItem4JaNeinBox = 113,    // frame of the yes/no panel
  kItem4Info = 114,
  kItem4Stich = 115,        // collect the complete trick
  kItem4NextGame = 116,     // next game
  kItem4SoloPopup = 117,    // game-type choice
};

// The texts of the four-player tables (list of ids 5300 + index).
constexpr int16_t kText4List = 5300;
// The game-type choice entries (ids 2700 + index).
constexpr int16_t kText4Popup = 2700;

// Menu commands of the four-player tables.
enum : int16_t {
  kCmd4Vorschlag = 1201,
  kCmd4NewGame = 1204,
  kCmd4Replay = 1205,
  kCmd4Aufgabe = 1207,
  kCmd4Restkarten = 706,
  kCmd4Kontra = 1301,
  kCmd4Re = 1302,
  kCmd4Keine90 = 1303,
  kCmd4Keine60 = 1304,
  kCmd4Keine30 = 1305,
  kCmd4Schwarz = 1306,
  kCmd4Sau = 1308,
  kCmd4SuperSau = 1309,
  kCmd4LastStich = 1403,
  kCmd4Spielstand = 1405,
  kCmd4Results = 1407,
};

class Own4PlayerCardView : public OwnCardBasisView {
 public:
  // A game's name after "mit einem": "reines Kreuz-Solo" becomes "reinen
  // Kreuz-Solo".
  static std::string DativeGameName(const std::string& name);
  // --- overrides of the bases ---
  void Free() override;
  void InitCardRect(bool redraw) override;
  void Draw(const tagRECT& r) override;
  void DrawCard(int16_t card, const tagRECT& r) override;
  void DoClickRightMouseKey() override;
  void DoMouseDown(Point p, bool doubleClick) override;
  void DoKeyDown(int16_t key) override;
  void DoDlogItemClick(int16_t item) override;
  void SetViewModus(ViewModus mode, bool keepState) override;
  void DoSetupMenus() override;
  void HideAllItems(bool flag) override;
  int16_t GetRightInfoZeilAbstand() override;
  int16_t FindHitPart(Point p) override;
  bool ShouldSave() override { return viewMode != kModWait; }
  void GetVarRectArea(tagRECT& r) override;
  void GetCardRectArea(tagRECT& r) override;
  int16_t GetPlayerCount() override { return 4; }
  int16_t GetKartenspiel() override { return 1; }
  void EndStich() override;
  void ReplayGame(bool ask) override;
  void SetViewModusAfterAufheben(ViewModus mode) override { viewMode = mode; }
  bool IsOpenEndGame() override { return module4 != nullptr && module4->IsOpenEndGame(); }
  // The room's idle step, else the play time of the series.
  void DoIdleEvent(int32_t now, bool flag) override;

  // --- operations this class adds, in slot order ---
  virtual void InitOwnCard4Player(Modul4Player* module, SkatDisplayPref* prefs, HWND window, SkatFile* file,
                                  int16_t cardsPerHand, bool redrawAtStart, TownVorraum* town,
                                  bool resetPlayTime);
  virtual void InitFullCardRect();
  virtual int16_t FullOffset(int32_t width);
  virtual double GetZoom();
  // The cards of the running trick by seat and the seat that led it.
  virtual void GetAktStich(int16_t* cards, int16_t* leader);
  virtual void GetPlayerPlace(tagRECT& r, int16_t seat);
  virtual void HumanSaySomeThink(int16_t) {}
  virtual void BeginStich();
  virtual void DrawSpielAnsagen() {}
  virtual void DrawZusInfoZeile() {}
  virtual void DrawSpielart(int16_t, int16_t) {}
  virtual void DrawExtInfoByPlay();
  virtual void DrawOnePlayCard(int16_t seat, int16_t card, bool wait, bool withClip);
  virtual void DrawPlayCards();
  virtual void DrawOwnCards(const DopKarten* hand);
  // The game-end panel of the four-player tables: the shared panel with
  // the game's settlement (DrawGameEndContent); answers its place.
  tagRECT DrawOneGameEnd();
  virtual void DrawGameEndContent(OneGameEnd&) {}
  virtual void DrawFillFreeCardArea() {}
  virtual void DrawSelCardForTausch() {}
  // The one handler of the table's items: the game's own items first
  // (DoGameItemClick), then those every four-player table has.
  virtual void DoDlogX3DItemClick(int16_t code);
  // A game's own item; false when the item is not the game's.
  virtual bool DoGameItemClick(int16_t) { return false; }
  virtual void DoDoubleClick(Point p, int16_t place, bool play);
  virtual int16_t GetCardPlace();
  virtual int16_t GetPredCardPlace(bool otherRow);
  virtual int16_t GetSuccCardPlace(bool otherRow);
  virtual bool DoPlayOneCard(int16_t, bool* redraw, bool) {
    *redraw = false;
    return false;
  }
  // The entry at 1-based `position` of the game-type list was chosen.
  virtual void SelectMenuSpielart(int16_t) {}

  // --- not virtual ---
  void GetVorbehaltWndRect(tagRECT& r);
  void GetSoloChooseWndRect(tagRECT& r);
  void MoveItemBeforePlayCard();
  void PressItem(int16_t item) { DoDlogItemClick(item); }
  bool ItemEnabled(int16_t item) { return IsXEnableControlMac(wnd, item) != 0; }
  // The card at hand place `place` (1-based), 0 none.
  int16_t CardAtPlace(int16_t place) const;
  void Wait(uint32_t ticks);
  // The room picture with the table and the computer seats' hands.
  void DrawRoundTable();
  // At a game's end in a league or cup of the server: the row booked since
  // the deal goes to the server, or the deal went without a game or row.
  void Report4GameEnd();
  // Places the dialog items `ids` left to right in a row at (x, y); returns
  // the row's width.
  static int32_t PlaceItemRow(HWND w, const int16_t* ids, int n, int32_t x, int32_t y);
  // The name plate of computer seat `seat` (1..3) showing `line`: on the
  // seat's figure in the room, beside its trick place without a room.
  void DrawSeatPlate(int16_t seat, const char* line);
  // Selects the hinted card and frames it in the hand.
  void ShowHintCard(int16_t card);
  // Selects the card at hand place `place` (1-based) and frames it; the
  // previous selection's frame goes.
  void SelectHandPlace(int16_t place);
  // The arrow code (left, right, up, down) for one of the first four user
  // keys of `keys`, else `key` itself.
  static int16_t UserArrowKey(int16_t key, const char* keys);
  // The trick is complete: the collect button is enabled and the table waits
  // for it.
  void OfferTrickCollect();
  // Presses the item when it is enabled.
  void PressIfEnabled(int16_t item) {
    if (ItemEnabled(item)) PressItem(item);
  }

  // --- the pieces of the games' question panels ---
  // Moves a panel's frame item `box` 9 in from the panel's top left corner.
  void PlacePanelBox(int16_t box, const tagRECT& panel);
  // The question panel with only its frame `box` and the button `button` in
  // its bottom right corner, shown and enabled or not.
  void ShowPanelWithButton(int16_t box, int16_t button, bool enable);
  // Draws the question panel (with `choice` the game-choice panel) and its
  // question in the top line; answers the panel's place.
  tagRECT DrawQuestionPanel(bool choice, const std::string& question);
  // A seat's word on a plate above its trick place (the answer shown without
  // a room's speech bubble).
  void DrawPlateAboveTrick(int16_t seat, const std::string& text);
  // The four suit buttons from `firstItem`: all unchecked and enabled or
  // not; the clicked `item` checked and the others unchecked; the suit of
  // the checked one (-1 none).
  void ResetSuitButtons(int16_t firstItem, bool enable);
  // Places the next-game button on the game-end panel: centred, 12 pixels
  // above its bottom.
  virtual void PlaceNextGameButton();
  // The table's cloth in the room picture (empty without a room picture).
  tagRECT TableArea() const;
  // A computer seat's hand picture in the room (1 left, 2 across, 3 right).
  tagRECT SeatHandArea(int16_t seat);
  // Moves the four trick places onto the middle of the table, clear of the
  // seats' hands and above the human's hand band.
  void CentreTrickOnTable();
  // The four suit buttons from `firstItem` take the suit names of the card
  // set in use ("Karo" .. "Kreuz" or "Schellen" .. "Eicheln").
  void SetSuitButtonNames(int16_t firstItem);
  void CheckSuitButton(int16_t firstItem, int16_t item);
  int16_t CheckedSuitButton(int16_t firstItem);
  // The game-type list `popup` of `count` entries steps one entry down
  // (`next`) or up; false at its ends.
  bool StepChoiceList(int16_t popup, int16_t count, bool next);

  // --- the ends of the games' mode switches ---
  // A new deal: a deal played again takes the row its first play booked
  // back; no game is given up and no announcement said.
  void ResetForDeal(bool keepState);
  // The game-end panel: unless only shown again, the game is settled (with
  // `settle`) and a league or cup learns of it.
  void ShowGameEnd(ViewModus mode, bool keepState, bool settle);
  // A seat gives the game up (`byCheat`: the module knows it already).
  void GiveUpGame(int16_t seat, bool byCheat, bool noQuestion);
  // The announcements made since the last said one, up to `count`: `say`
  // speaks them (from the first new one to `count`), then the info line that
  // names them is drawn anew.
  template <class Say>
  void SayNewAnnouncements(int16_t count, Say say) {
    if (count > announcementsSaid) {
      say(announcementsSaid, count);
      InvalInfoZeile();
    }
    announcementsSaid = count;
  }
  // The "Bock" word at the info line's start while a Bock round runs.
  void DrawBockrunde(const std::string& word);
  // The name plates of the computer seats: in trick play with their card
  // points (`augen`), the declarer of a solo (`soloist`, -1 none) marked.
  void DrawSeatPlates(const int16_t* augen, int16_t soloist);
  // With the cards at full size: the band right of the last of `count`
  // hand places is cleared; false with the normal cards.
  bool ClearRightOfFullHand(int count);
  // The winner dialog for the series sums `sum` by seat: the seats in
  // `order` from the highest sum.
  static void OrderBySum(const int32_t* sum, int16_t* order);
  void CallWinnerDlogInOrder(const int16_t* order);

  Modul4Player* module4 = nullptr;
  int16_t handPlaceCount = 12;
  PicHandle gameEndPict = nullptr;
  PicHandle reservationPict = nullptr;
  PicHandle soloChoicePict = nullptr;
  SkatFile* recordFile = nullptr;
  ViewModus viewMode = kModWait;
  tagRECT handPlaces[12] = {};
  tagRECT handVisible[12] = {};
  tagRECT selectionFrame = {};
  tagRECT trickPlaces[4] = {};  // across, left, own, right
  unsigned char continueEnabled = 0;
  unsigned char zoomActive = 0;
  unsigned char playEnabled = 1;
  unsigned char showOwnCards = 1;
  SkatWhoPlayCardView* whoPlaysView = nullptr;
  // The game was given up (or lost by a wrong card): settled as such.
  unsigned char giveUpState = 0;
  // How many of the game's announcements have been said.
  int16_t announcementsSaid = 0;
  PicHandle clipPict = nullptr;
  PicHandle suitPicts[4] = {};
  unsigned char playSoundDone[4] = {};
  unsigned char trickShown[4] = {};  // the seats whose card of the trick was shown
  int32_t rowsAtDeal = 0;  // the result list's rows when the deal began
  // The clock second of the last idle step (0 none).
  uint32_t lastIdleSecond = 0;
};

class DoppelOwnCardView : public Own4PlayerCardView {
 public:
  void Free() override;
  void ChgPreference() override;
  void InitCardRect(bool redraw) override;
  void HideAllItems(bool flag) override;
  void SetViewModus(ViewModus mode, bool keepState) override;
  bool DoGameItemClick(int16_t code) override;
  void DoKeyDown(int16_t key) override;
  void DoClickRightMouseKey() override;
  void BeginStich() override;
  bool DoPlayOneCard(int16_t card, bool* redraw, bool sameAsPrevious) override;
  int16_t FindHitPart(Point p) override;
  void DoDoubleClick(Point p, int16_t place, bool play) override;
  void DrawSelCardForTausch() override;
  void HumanSaySomeThink(int16_t what) override;
  void DrawSpielAnsagen() override;
  void DrawZusInfoZeile() override;
  void DrawSpielart(int16_t, int16_t) override;
  tagRECT DrawPersonInfo(tagRECT& r) override;
  void DrawGameEndContent(OneGameEnd& panel) override;
  std::string SeatAnsagenText(int16_t seat) const;
  void DrawFillFreeCardArea() override;
  void DoSetupMenus() override;
  void Vorschlag() override;
  // The reason text of a suggested announcement (index of list 1600, 0
  // none): `code` 0 Kontra, 1 Re, 2 keine 90 and its timing class.
  static int16_t HintReasonText(int16_t code, DopSayKonventionTimes reason, bool hochzeit);
  void SpielAufgabe(int16_t seat, bool byCheat, bool noQuestion) override;
  void ShowWinnerWithDlog() override;
  int16_t GetSpielTyp() override { return 1; }

  // --- operations this class adds ---
  virtual void InitDoppelOwnCard(PlayDoppelModul* module, SkatDisplayPref* prefs, HWND window, SkatFile* file,
                                 bool redrawAtStart, TownVorraum* town, bool resetPlayTime);
  void SelectMenuSpielart(int16_t index) override;
  virtual void ShowVorbehaltQuestion(bool show);
  virtual void ShowPflichtsoloChoose();
  virtual void ShowLustsoloChoose();
  virtual void ShowSoloChoose(bool allowHochzeit);
  virtual void SetupSoloPopup(bool allowHochzeit);
  virtual void DrawIteSpielart(int16_t seat);
  virtual int16_t GetSpielartTextInd(uint32_t word, bool* withSuit);
  virtual void GetSpielartPText(char* buffer, size_t size, uint32_t word, int16_t suit);
  virtual bool GetSpielartFromDlog(DopTrumpfInfo* info);
  void DoSayNextAnsage(int16_t seat);
  // The human announces Sau (Supersau) with its Karo-As (Supersau card),
  // which is played at once.
  void HumanSaysSau(bool super);
  // Shows the hand sorted as the game of a sort-as command (1601..1624).
  virtual void HumanChgScreenSort(int16_t command);
  // The game of a sort-as command (false for other ids).
  static bool SortCommandGame(int16_t command, DopTrumpfInfo* game);
  // The walks of the computer seats' answers to the question of the current
  // phase: before the human answers (from the seat after the dealer while
  // the seats are computer seats) and after it (from seat 1 up to that
  // seat). Each answer is drawn and, with `sayIt`, spoken; a seat that plays
  // its solo ends the solo questions at once.
  virtual void BeginAniVorbehalt(bool sayIt);
  virtual void EndAniVorbehalt();
  virtual void BeginAniPflichtsoloChoose(bool sayIt);
  virtual void EndAniPflichtsoloChoose();
  virtual void BeginAniLustsoloChoose(bool sayIt);
  virtual void EndAniLustsoloChoose();
  virtual void SayAnswerOfVorbehalt(int16_t seat);
  virtual void SayAnswerOfPflicht(int16_t seat);
  virtual void SayAnswerOfSolo(int16_t seat);
  // One walk; true when a seat's answer ended the question.
  bool WalkAnswers(bool beforeHuman, bool sayIt);
  uint32_t QuestionPause() const;
  // Starts trick play after the questions.
  void StartPlay();
  // Plays the computer cards of the running trick after the human's card;
  // false when a claim ended the game.
  bool PlayRestOfTrick();
  // The computer seats' cards of the running trick, each drawn as it comes:
  // those before the human's turn (`beforeHuman`) or the rest after the
  // human's card; false when a claim ended the game.
  bool PlayComputerCards(bool beforeHuman);
  void ShowNewAnsagen();
  // The declared game spoken when play starts: in the declarer's voice, the
  // normal game in the general voice.
  void SaySpielansage();
  // The sound of a declared game word (0: none); `german` with old-German cards.
  static int16_t SpielansageSound(uint32_t word, int16_t suit, bool german);
  // Sau or Supersau said since the last card: its word in that seat's voice.
  void SaySauIfNew();
  int16_t saidSauSeat = -1, saidSuperSauSeat = -1;
  // The poverty exchange: the question to the human, the computer seats'
  // answers before (true) or after the human's, the step after the answers.
  virtual void ShowKartenTauschQuestion();
  void WalkExchangeAnswers(bool beforeHuman);
  void ArmutStep();
  // The note naming the seat that took the poverty cards.
  void TakerNote(int16_t taker, int16_t trumpsBack);
  // How many cards may be marked in the exchange, and whether `mark` (a
  // hand place 0..11 or a received card 12..15) may be marked next.
  int16_t ExchangeMarkCount() const;
  bool MayMarkForExchange(int16_t mark) const;
  // The card at an exchange mark (a hand place or a received card).
  int16_t CardOfMark(int16_t mark) const;
  // A computer seat's claim of the remaining tricks during trick play;
  // true when the game ended with it.
  bool HandleClaim(int16_t claimSeat);
  // A claim is noted: for a computer seat its cards are checked (a note
  // when they do not take every trick) and laid open.
  void SayRestCardSure(int16_t seat);
  // The first seat of the party other than `seat`'s, and whether the human
  // sits in that party.
  int16_t FirstOfOtherParty(int16_t seat, bool* humanAmong) const;
  // The human may claim the remaining tricks now, and its claim (command
  // 706): asked once more, checked, and the game ends when it holds.
  bool CanClaimRest();
  void HumanClaimsRest();

  PlayDoppelModul* doko = nullptr;
  int32_t soloPopupItem = kItem4SoloPopup;
  int16_t popupCodes[19] = {};
  int16_t popupCount = 0;
  int16_t popupSelection = 0;
  // The seats whose answer to the question on show the walk has drawn.
  unsigned char answerShown[4] = {};
  int16_t exchangeMarks[4] = {-1, -1, -1, -1};
  tagRECT exchangePlaces[4] = {};
  // The cards the taker received (the poverty seat's cards), shown while the
  // human exchanges.
  DopKarten receivedCards[4] = {};
  int16_t receivedCount = 0;
};
