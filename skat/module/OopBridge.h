// The module's side of the bridge to the object computer player: the
// module's state handed over as a plain table (SkatOopTable), the object
// player's card handed back. The object player follows the table by itself,
// so every card of the table - human, rule-based engine, network - reaches
// it, and a card it chose that the table did not keep is taken back.
#pragma once

#include <cstdint>

#include "skat/module/PlayModul.h"
#include "skat/oop/SkatOOPLink.h"

class SkatOOPBridge : public SkatObjectPlayer {
 public:
  SkatOOPBridge() = default;
  ~SkatOOPBridge() override = default;

  // Creates the object player with the preferences and the Doppelkopf block.
  bool Init(SkatDisplayPref* pref, char* dopPref) { return link.Init(pref, dopPref); }

  // The seat's card in deck order, or false when the object player chose none.
  bool ChooseCard(PlayModul* m, int16_t seat, bool declarer, uint8_t& card,
                  unsigned char& claim) override;
  // Whether the seat takes all remaining tricks (the object player's answer).
  bool GetAllRestCard(PlayModul* m, int16_t seat) override;
  bool DeclarerNoCardsMore(PlayModul* m, int16_t seat) override;

  // The module's state as the object player reads it.
  static void FillTable(const PlayModul* m, SkatOopTable& t);

  SkatOOPLink link;
};

// The object player of a Skat module, for the styles that select it.
SkatObjectPlayer* CreateSkatObjectPlayer(SkatDisplayPref* pref);

// The link of the module's own object player; null while the module has
// none (or a player of another kind is plugged in).
SkatOOPLink* OopLinkOf(const PlayModul* m);

// The module's object player copied into `to`'s (CopyThisDataTo).
void OopCopyTo(const PlayModul* from, PlayModul* to);

// A new deal for the object player (before the module clears the last one):
// it forgets the last deal, except that a deal played again keeps the
// record of its last playing.
void OopNewDeal(PlayModul* m, bool replay);

// The seat's card of trick trickNo in the last playing of this deal (deck
// order), 0 when there is none.
uint8_t OopOldTrickCard(const PlayModul* m, int16_t trickNo, int16_t seat);

// The expected tricks and Augen of the statistics (while the module keeps
// statistics): the trick about to start is played on trial with every seat
// a computer seat (seat 0 with the hint style), what seat 0 or its defence
// partner would have taken is counted, and the module is put back as it was.
void CalcErwValue(PlayModul* m);

// The professional bid of styles 14 and above: the object player chooses
// the game for espPlace's twelve cards, the rule-based Null check may take
// Null instead, and the module values it (espPlace's reizwert, compressed);
// a choice the object player was unsure of bids at most 18. Without an
// object player the rule-based valuation stands.
void ProfiMakeRZWandSpielart(PlaySkatType* work, PlayModul* m, bool withRamsch, int16_t style,
                             int16_t seat);

// The push of a computer declarer with style above 13 (espPlace holds the ten
// cards and the skat, work->bid the bid reached): the object player fixes the
// game - a Hand game keeps the skat (skatState 1); a game short of the bid is
// looked for again, with the Null choice, a bolder risk or the bid game;
// failing all, the declarer gives up as overbid (game class 255, skatState
// 7) - and the two cards for the skat are chosen (skat slots, first two trick
// slots, their Augen counted for the declarer). Without an object player the
// rule-based push stands.
void ProfiSkatDruecken(PlaySkatType* work, PlayModul* m, bool withRamsch, int16_t style,
                       int16_t seat);
