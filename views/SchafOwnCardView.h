// The Schafkopf table on the four-player base: the play/pass question, the
// game choice with the game-type list, the call of an ace for the Rufspiel,
// trick play with the computer seats, announcements, the game line, the
// seats' plates, the game-end panel with the scoring table, the hint, the
// keys and the Schafkopf menu. Everything is drawn through the platform
// layer.
#pragma once

#include <cstdint>
#include <string>

#include "schafkopf/PlaySchafModul.h"
#include "views/DoppelOwnCardView.h"

// Dialog items of the Schafkopf table.
enum : int16_t {
  kSchItemSpiele = 130,    // "Ich spiele"
  kSchItemWeiter = 131,    // pass
  kSchItemGut = 133,       // withdraw from the bidding
  kSchItemKaro = 135,      // suit buttons 135..138 (Karo, Herz, Pik, Kreuz)
  kSchItemKreuz = 138,
  kSchItemPopup = 139,     // game-type list
  kSchItemOk = 140,        // confirm the game or the called ace
  kSchItemContinue = 141,  // continue after the questions
  kSchItemPflichtWeiter = 142,
  kSchItemJa = 143,
  kSchItemNein = 144,
  kSchItemStock = 145,
  kSchItemNoCall = 146,
  kSchItemHochzeit = 147,
  kSchItemFrageBox = 148,
  kSchItemWahlBox = 149,
  kSchItemJaNeinBox = 150,
};

// Phases of the questions as the table shows them.
enum : int16_t {
  kSchViewFrage = 1,     // play/pass question
  kSchViewRufen = 4,     // call of an ace
  kSchViewWahl = 8,      // game choice
  kSchViewPflicht = 2,   // compulsory-solo question
  kSchViewWeiter = 32,   // confirmation of the declared game
};

// The texts of the Schafkopf table (ids 5400 + index).
constexpr int16_t kSchTextList = 5400;
// The game-type list entries (ids 2750 + code, 30 more with old-German cards).
constexpr int16_t kSchPopupList = 2750;

// Menu commands of the Schafkopf table.
enum : int16_t {
  kSchCmdKontra = 301,
  kSchCmdRe = 302,
  kSchCmdSupra = 303,
  kSchCmdResupra = 304,
  kSchCmdVorschlag = 401,
  kSchCmdNewGame = 406,
  kSchCmdReplay = 407,
  kSchCmdAufgabe = 409,
  kSchCmdLastStich = 503,
  kSchCmdAllCards = 504,
  kSchCmdSpielstand = 505,
  kSchCmdResults = 508,
};

// ---- decisions of the game choice, free of the window ----

// Game-type list entries for the highest game named so far (0: none): "***"
// (code -1), the Rufspiel (code 2) when nothing was named and a call is
// possible, "Sie" (3) and the Tout forms (4..14) when Tout is allowed, the
// plain solos (15..25) and Betteln (26) of the allowed-game mask; only games
// that rank above the named one. Outside the bidding rule set the only entry
// is "Farbsolo" (15). Answers the number of codes written (at most 28).
int16_t SchafSpielartCodes(int16_t ruleSet, uint32_t highestGame, bool canCall, bool toutAllowed,
                           uint32_t allowedGames, int16_t* codes);
// The game of a list code with the checked suit (-1 none); false when the
// code names no game or needs a suit that is not given.
bool SchafSpielartOfCode(int16_t code, int16_t suit, int16_t rufTrumpf, DopTrumpfInfo* info);
// The list codes of games played in a suit.
bool SchafCodeNeedsSuit(int16_t code);
// The bidding rank of a list code's game (smaller is higher).
int16_t SchafCodeRank(int16_t code);

class SchafOwnCardView : public Own4PlayerCardView {
 public:
  void Free() override;
  void ChgPreference() override;
  void DrawExtInfoByPlay() override;
  void HideAllItems(bool flag) override;
  void SetViewModus(ViewModus mode, bool keepState) override;
  bool DoGameItemClick(int16_t code) override;
  void DoKeyDown(int16_t key) override;
  void DoClickRightMouseKey() override;
  void BeginStich() override;
  bool DoPlayOneCard(int16_t card, bool* redraw, bool sameAsPrevious) override;
  void HumanSaySomeThink(int16_t what) override;
  void DrawSpielAnsagen() override;
  void DrawZusInfoZeile() override;
  void DrawSpielart(int16_t, int16_t) override;
  tagRECT DrawPersonInfo(tagRECT& r) override;
  void DrawGameEndContent(OneGameEnd& panel) override;
  void DrawFillFreeCardArea() override;
  int16_t FullOffset(int32_t width) override;
  void DoSetupMenus() override;
  void Vorschlag() override;
  void SpielAufgabe(int16_t seat, bool byCheat, bool noQuestion) override;
  void ShowWinnerWithDlog() override;
  void ReplayGame(bool ask) override;
  int16_t GetSpielTyp() override { return 2; }
  int16_t GetKartenspiel() override { return 2; }

  // --- operations this class adds ---
  virtual void InitSchafOwnCard(PlaySchafModul* module, SkatDisplayPref* prefs, HWND window, SkatFile* file,
                                bool redrawAtStart, TownVorraum* town, bool resetPlayTime);
  // Fills the game-type list with the games above `highestGame`.
  virtual void SetSpielartMenu(uint32_t highestGame);
  // The list entry at 1-based `position` was chosen.
  void SelectMenuSpielart(int16_t position) override;
  virtual void SaySpielansage(int16_t seat, uint32_t game, int16_t calledSuit, int16_t suit = -1);
  virtual void SayAnyThink(int16_t count);
  virtual void ShowVorbehaltQuestion(bool enable);
  virtual void ShowSoloChoose();
  virtual void ShowCallPartner();
  // The compulsory-solo question: yes, no and continue.
  virtual void ShowPflichtsoloChoose();
  // The confirmation of the declared game ("Kann es weitergehen?").
  virtual void ShowESPBestAni(bool enable);
  virtual void DrawIteSpielart(int16_t seat);
  virtual int16_t GetSpielartTextInd(uint32_t word, bool* withSuit);
  virtual std::string GetSpielartPText(uint32_t word, int16_t suit, int16_t calledSuit);
  virtual bool GetSpielartFromDlog(DopTrumpfInfo* info);
  virtual bool GetRufartFromDlog(RufartTyp* call);
  virtual void DoSetupMenusBasis();

  // Orders the human's hand for the game: trumps from the highest, then the
  // suits (Kreuz, Pik, Herz, Karo) each from the highest card.
  void SortHand(const DopTrumpfInfo& game);
  // Writes a text into the speech bubble of a computer seat (on a plate above
  // its trick place without a room).
  void DrawSeatBubble(int16_t seat, const std::string& text);
  // Where the settlement panel `r` shows its tables: the players, the
  // scoring rows, the special points.
  void EndPanelTables(const tagRECT& r, tagRECT* players, tagRECT* score, tagRECT* special) const;
  // Puts the next-game button on the settlement panel clear of its tables.
  void PlaceNextGameButton() override;
  // Where a seat's answer is written: its speech bubble, or a plate in its
  // place (`plate` set) when the text is too long or there is no room.
  tagRECT SeatBubbleRect(int16_t seat, const std::string& text, bool* plate);
  // Where the answer shown for a computer seat stands (empty when none is
  // shown).
  tagRECT AnswerRect(int16_t seat);
  // Whether the human may make the announcement (0 Kontra, 1 Re, 8 Supra,
  // 9 Resupra) now.
  bool CanHumanSay(int16_t what);
  // A card the human may not play loses the game (the Schafkopf rule).
  bool WrongCardLoses() const;
  // The lines of the info box of the seat it was opened for.
  void DrawInfoBox(const tagRECT& r);
  // The text of a seat's answer in the questions ("" none).
  std::string AnswerText(int16_t seat);
  // The game code at the list's selection (-1 none).
  int16_t SelectedCode() const;
  // The checked suit button (-1 none).
  int16_t CheckedSuit();
  // The highest game named by the computer seats before the human (0 none).
  uint32_t HighestGameBeforeHuman() const;
  // Shows the answers of the computer seats from `from` up to (not
  // including) `to` in playing order.
  void WalkAnswers(int16_t from, int16_t to);
  // The human's answer is given: the seats after it answer, then continue.
  void FinishQuestions();
  // The human named its game or withdrew from the bidding: the seats after
  // it bid, then it calls its ace when it holds the bid with a Rufspiel,
  // else trick play starts.
  void FinishBid();
  // Starts trick play (or the redeal when all passed).
  void StartPlay();
  void PlayRestOfTrick();
  void ShowNewSays();
  std::string Text(int16_t index) const;

  PlaySchafModul* schaf = nullptr;
  int32_t soloPopupItem = kSchItemPopup;
  PicHandle endPanelPicts[3] = {};
  PicHandle leftDecorPict = nullptr;
  int16_t leftDecorId = 0;  // the picture leftDecorPict holds
  PicHandle rightDecorPict = nullptr;
  int16_t spielartMenuCodes[28] = {};
  int16_t spielartMenuCount = 0;
  int16_t spielartSelection = 0;
  // The question phase shown (kSchView*), 0 none.
  int16_t askPhase = 0;
  // Which seats' answers are shown in the question round.
  unsigned char answerShown[4] = {};
  // The human's game in the choice (before the call of the ace).
  DopTrumpfInfo humanGame = {};
  // The human chooses a solo: 1 the solo the series forces, 2 the
  // obligatory solo it claimed in the solo question.
  unsigned char mustPlaySolo = 0;
  // The human holds both partner cards of rule set 1 and chooses: an ace
  // to call, no call, or the Hochzeit.
  unsigned char partnerCardChoice = 0;
  // After the human's answer: the question round is decided and the solo
  // question or the confirmation follows, else the game starts.
  void AfterQuestions();
  // The deal was passed by all and is dealt again: no game to settle.
  unsigned char redealNoGame = 0;
};
