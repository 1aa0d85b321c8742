// Second class of the computer-player chain: the analysis of a running deal
// (per-decision view, game choice, parties, conventions, announcement rules,
// trick and card queries, expected tricks and points, announcement timing).
#pragma once

#include <cstdint>
#include <cstring>

#include "aicore/DopToolkitObj.h"

// Answers questions about the running deal for the layers above: who belongs to which party, what
// a seat may and should announce, and which cards are still out. The answers rest on shared state
// such as aktStich, place and playedMask, which the derived DoppelPlayBasisProc updates as cards
// are played, so a result holds only until the next card. For announcements, PrepareAnsage tests
// the permission and gathers the estimates in an AnsageBasis. Several slots have neutral bodies
// here that the derived class replaces. DopLangStrategie is needed only as a pointer type, and the
// header that defines it includes this one.
struct DopLangStrategie;

// Announcement kinds.
enum : int16_t {
  kAnsageKontra = 0,
  kAnsageRe = 1,
  // From here on a larger number is a stronger claim: the opponents stay below 90, 60 or 30
  // points, or with kAnsageSchwarz take no trick at all.
  kAnsageKeine90 = 2,
  kAnsageKeine60 = 3,
  kAnsageKeine30 = 4,
  kAnsageSchwarz = 5,
};

class DoppelCalcSpielart : public DopToolkitObj {
 public:
  DoppelCalcSpielart() { parteiRekursion = 0; }

  using DopToolkitObj::IsSoloGame;

  // --- slots of DopToolkitObj filled here
  int16_t GetCountFehlEqual0(int16_t* counts, int16_t excluded, int16_t unused,
                             int16_t seat) override;
  void GetErwSticheTruempfe(int16_t seat, int16_t* sure, int16_t* expected, int16_t* held,
                            int16_t* longest) override;
  int16_t GetErwTrumpfAugen(int16_t e, int16_t held, int16_t longest, int16_t seat) override;
  unsigned char IsSoloGame(DopTrumpfInfo info) override;
  int16_t GetAugenImStich(unsigned char all) override;
  unsigned char InitLangfristStrat() override { return 1; }
  // Load the opening-strategy libraries ('LIB ' 2000 normal games, 2001
  // weddings) into gLStratNormal and gLStratHochzeit, each only while still
  // unset; free them again. The libraries are shared by every object.
  void LoadPlaylibRsrc() override;
  void FreePlaylibRsrc() override;

  // --- slots added by this class, in order
  virtual void SortierungAllAuswertungCounts() {}
  virtual void CheckSolis(int16_t seat, DoppelPlayerPlace* place, unsigned char forced);
  // Ausspielen passes this result to both of its card replacement steps, so it is asked before the
  // seat's own card enters aktStich.
  virtual int16_t GetHighCardInTrick();
  virtual int16_t GetHighCardInTrickToServe();
  virtual int16_t GetCardcountInHand(int16_t seat, int16_t n);
  virtual bool CanItePlayerThisSay(int16_t seat, int16_t kind, bool* lastChance);
  virtual bool CanSayThisType(bool re, int16_t kind);
  virtual bool SetItePlayerThisSay(int16_t seat, int16_t kind);
  virtual bool CanISayAnythink(int16_t seat, int16_t* kind);
  // Ausspielen calls this before it settles the card, for human, computer and virtual play alike,
  // while the hand is still unchanged.
  virtual void CheckWaitAbfrage(int16_t seat);
  virtual void CheckAnsageKonvention(int16_t seat, int16_t kind);
  // Last step of Ausspielen: by then the card has left the hand and stands in aktStich, the counts
  // and playedMask. A virtual play does not get this far.
  virtual void CheckPlayKonvention(int16_t seat);
  // Hand and game come in as arguments, so a game other than the running one can be rated; the
  // overload with a seat takes neither.
  virtual void GetFehlfarbeInfo(DoppelPlayerPlace* place, DopTrumpfInfo info, int16_t* count,
                                int16_t* aces);
  virtual void GetFehlfarbeInfo(int16_t seat, int16_t* count, int16_t* aces);
  virtual void InterpretParteiWkt(bool re, int16_t* list);
  // Answers no at this level. DoppelPlayBasisProc overrides it, so code of this class reaches the
  // derived answer through the virtual call; the next slot works the same way.
  virtual bool CanGetMyPartnerThisTrick(int16_t /*card*/, unsigned char /*strict*/) { return false; }
  virtual bool CanGetMyGegnerThisTrick(int16_t /*card*/) { return false; }
  // This body writes nothing, so both arrays keep what the caller put in them unless a derived
  // class overrides it.
  virtual void GetTotsichereCardsOfMyPartei(int16_t /*seat*/, int16_t /*partner*/,
                                            int16_t* /*own*/, int16_t* /*partnerCount*/) {}
  virtual bool DidIHaveATotsicherCard(int16_t /*suit*/) { return false; }
  virtual bool IsSoloGame();
  virtual bool IsHochzeitNochOffen();
  virtual int16_t GetRestCardsByOther(int16_t suit);
  virtual int16_t GetAugenNotPlayed(int16_t suit, int16_t seat);
  virtual bool ShouldISayAnythink(int16_t seat, bool* wait);
  virtual unsigned char SeekLangfristStrat(int16_t /*seat*/, DopLangStrategie* /*lib*/,
                                           int16_t* /*recordOut*/, int16_t* /*bindings*/) {
    return 0;
  }
  // Null means that there is no opening library for the seat; DoppelPlayBasisProc overrides this
  // together with SeekLangfristStrat, which takes the pointer.
  virtual DopLangStrategie* GetLangFristLib(int16_t /*seat*/) { return nullptr; }
  virtual int16_t GetHighRzw() { return 0; }

  // --- game analysis state and game choice
  void InitTempVariablen(int16_t seat);
  void SetTypePtr(char* pref);

  // --- parties
  int16_t GetWktForPartner(int16_t seat, int16_t other);
  void AddWktForPartner(int16_t seat, int16_t other, int16_t delta);
  void SetNewWktForPartner(int16_t seat, int16_t other, int16_t value);
  bool SetPartnerZuord(int16_t seat, bool re);
  void GetPartei(bool re, int16_t* out);
  void GetMyPartner(int16_t* out);
  int16_t GetMyGegner(int16_t* out);
  void GetMyPartnerOhneWkt(int16_t* out, int16_t seat);
  bool IsPersonRePartei(int16_t seat);
  bool IsPersonKontraPartei(int16_t seat);
  bool IsPersonReParteiKlar(int16_t seat);
  bool IsPersonParteiKlar(int16_t seat);
  bool IsPersonParteiKlarWkt(int16_t seat);
  bool IsAllParteienKlar();
  int16_t GetPlayedAugen(int16_t seat);
  int16_t GetAllPlayedAugen();

  // --- conventions
  void SetPlayerKonvention(int16_t seat);
  bool IsNewAnsageStrategie(int16_t seat);
  static void SetPlayWithVarAtom(int16_t& counter, bool seen);
  void SetSayKonventionForHuman(int16_t seat, int16_t value);
  void HumanDoKeine90Abfrage(int16_t seat);
  void CheckAnsageKonventionAfterPlay(int16_t seat);
  int16_t GetShowAsseFromAssolo(int16_t seat, int16_t suit);
  bool HePlayWithShowAsByAssolo(int16_t seat);
  bool HePlayWithH10Abfrage(int16_t seat);
  bool HePlayWithStilleKontraAbfr(int16_t seat);
  bool HePlayWithForceNo90(int16_t seat);
  bool HePlayWithEinladNo90(int16_t seat);
  bool HePlayWithKrD1Stich(int16_t seat);
  bool HePlayWithH101Stich(int16_t seat);
  bool HePlayWithHzSpielKaAs10OnlyPlay(int16_t seat);
  bool HePlayWithHzSpielKaAs10(int16_t seat);
  bool HePlayWithHzSpielPiD(int16_t seat);
  bool HePlayWithHzSpielH10(int16_t seat);
  bool HePlayWithHzSpielH10orPiD(int16_t seat);
  bool HePlayWithHzSpielKrD(int16_t seat);

  // --- announcement rules
  bool CanAnswerToGegner(int16_t seat, int16_t count);
  void GetInfoFromPlayer(int16_t seat, int16_t* kind, int16_t* code);
  int16_t GetInfoFromPartner(int16_t seat);
  int16_t GetInfoFromMeInThisStich(int16_t seat);
  int16_t GetInfoFromPartei(bool re);
  int16_t AnsageShift(bool* fromTrick);

  // --- trick and card queries
  bool DidIHaveHigherCard(int16_t card);
  int16_t GetNotPlayedHigherCount(int16_t seat, int16_t card);
  int16_t GetRestCardBeforeIPlay();
  static int16_t GetFirstCardInd(const int16_t* counts, int16_t group);
  int16_t GetMyTrumpfCount(const DoppelPlayerPlace* place, DopTrumpfInfo info);
  bool HasAktGameTrumps();
  int16_t GetOnlyPlayedFarb(int16_t suit);
  int16_t GetPlayedTrumps();
  int16_t GetPlayedFarbe(int16_t group);
  // playedMask has one word per rank (card & 7) with two bits per suit: the low bit for one played
  // copy, both bits for two. In suit 2 the mask is 16 for one copy and 48 for both. Comparing with
  // the whole mask, not with nonzero, keeps one copy from passing as two.
  bool IsThisCardPlayed(int16_t card, bool both) const {
    if (card <= 0 || card > 32) return false;
    int mask = (both ? 3 : 1) << (2 * DopCardFarbe(card));
    return (playedMask[card & 7] & mask) == mask;
  }
  int16_t DidIPlayedFirstCard(int16_t seat);
  // CanHePlayThisCard lets a seat play anything it holds when this is false, and binds it to the
  // led group when it is true.
  bool CanIBedienen(int16_t seat);
  bool CanIAbwerfen(int16_t seat);
  static int16_t GetAugen(int16_t card);

  // --- expected tricks, points and losers
  double CalcVerlierer(int16_t seat, bool later);
  double GetVerlierer(int16_t seat);
  int16_t CalcFehlAbgeber(int16_t seat, int16_t* plainCards);
  // The counts are not const, unlike those of GetFirstCardInd, so a caller must not rely on
  // finding them unchanged.
  static int16_t CalcMeineStechAugen(int16_t* counts);
  int16_t GetErwAugen_Alternativ(int16_t seat);

  // --- announcement timing and dispatch
  int16_t CalcReAnsageZeitpt(int16_t seat, double losers, bool afterPlay);
  int16_t CalcReAnsageZeitptWithCheck(int16_t seat, double losers, bool afterPlay);
  bool ShouldISayReYet(int16_t seat, int16_t timing);
  bool ShouldISayAnswerYet(int16_t seat, int16_t kind, int16_t pattern);
  bool CheckBestSayTime(int16_t seat, int16_t* kind, bool now);
  int16_t ShouldISayStilleKonEtc(int16_t seat, int16_t timing);
  bool ShouldISayMoreCareful(int16_t seat);
  bool ShouldISayKeine90OfOtherKonRe(int16_t seat, int16_t points, int16_t trumps, bool* careful);
  static void SetWhatShouldISay(int16_t* kind, int16_t current, int16_t wanted);

  // --- Re and Kontra decisions of the basic strategy
  virtual bool ShouldISayReOrMore(int16_t seat, int16_t* kind);
  virtual bool ShouldISayKontraOrMore(int16_t seat, int16_t* kind);

  // --- alternative announcement strategy
  virtual bool ShouldISayReOrMore_Altern(int16_t seat, int16_t* kind, int16_t* reTiming,
                                         int16_t* pattern);
  virtual bool ShouldISayKontraOrMore_Altern(int16_t seat, int16_t* kind, int16_t* kontraTiming,
                                             int16_t* pattern);
  bool CalcNo90Request(int16_t seat, int16_t* pattern, int16_t timing);
  int16_t CalcMoreAsNo90ForRe(int16_t seat, int16_t level);
  int16_t CalcMoreAsNo90TrumpsStrong(int16_t seat, int16_t level);
  void SayMoreAlsKeine90InPlayCards(int16_t seat, bool flag);

  // --- announcements in solos
  virtual bool ShouldISayAsSolo(int16_t seat, int16_t* kind);
  virtual bool ShouldISayAgainstSolo(int16_t seat, int16_t* kind);

  // Helpers shared by the layers above.
  uint32_t MaskedWord() const { return trumpfInfo.spielart & 0x23FFF; }
  // A seat outside 0 to 3 gives false, so false alone does not prove that the seat is Kontra.
  bool IsSeatRe(int16_t seat) const { return seat >= 0 && seat < 4 && place[seat].istRe != 0; }
  int16_t StrengthLevel(int16_t seat) const;  // ((code - 1) mod 5) + 1
  // Works because 0 is the empty place and Ausspielen refuses to play card 0. The seat is not
  // checked and must be 0 to 3.
  bool HasPlayedInTrick(int16_t seat) const { return aktStich[seat] != 0; }
  int16_t CardsInTrick() const;
  bool IsTrickComplete() const;
  int16_t HandCountOf(int16_t seat, int16_t group) const;
  // Counts the copies of a card in the hand without a loop, by marking each place that differs and
  // subtracting the marks from sixteen.
  int16_t HeldCardCount(int16_t seat, int16_t card) const {
    // The card is narrowed to one byte below; without the upper bound, 257 would be searched for
    // as 1.
    if (seat < 0 || seat > 3 || card <= 0 || card > 255) return 0;
    PlaceDiff d = DiffPlaces(place[seat].hand, static_cast<uint8_t>(card));
    const uint64_t ones = 0x0101010101010101ull;
    // Each byte of lo and hi must carry no more than its top bit. Shifted down and added, a byte
    // holds 0 to 2, and the multiplication sums all eight into the top byte, where at most 16
    // arrives.
    int differing = static_cast<int>((((d.lo >> 7) + (d.hi >> 7)) * ones) >> 56);
    // Two copies in the hand leave 14 differing places, and 16 - 14 gives 2.
    return static_cast<int16_t>(16 - differing);
  }
  int16_t PlayedCopies(int16_t card) const {
    if (card <= 0 || card > 32) return 0;
    int bits = (playedMask[card & 7] >> (2 * DopCardFarbe(card))) & 3;
    // ActForAllVar leaves the pair at 0, 1 or 3, which gives 0, 1 or 2 copies.
    return static_cast<int16_t>((bits & 1) + (bits >> 1));
  }
 private:
  struct AnsageBasis;
  // CanISayAnythink, the trump estimate and the rating of the seat's hand;
  // false when the seat may announce nothing. fromLead: the winners counted
  // as when the seat leads.
  bool PrepareAnsage(int16_t seat, bool fromLead, AnsageBasis* basis);
  // Being static, it sees neither hand nor trick, so the estimates must be worked out beforehand
  // and passed in.
  static bool ConfirmAnsage(int16_t kind, bool careful, int16_t expected, int16_t held,
                            int16_t longest, bool re);
  // now(t) of the alternative strategy: the moment of timing class t, or at
  // once for a suggestion to a human seat.
  bool AltNow(int16_t seat, int16_t timing);
  bool AltReDecision(int16_t seat, int16_t* kind, int16_t* reTiming);
  bool AltKeine90Decision(int16_t seat, int16_t* kind, int16_t* pattern, bool re);
  bool AltKontraDecision(int16_t seat, int16_t* kind, int16_t* kontraTiming);
  bool AltKontraQueryAnswer(int16_t seat);
  bool WasLedInTricks(int16_t card);
  int16_t PartyPoints(const int16_t* seats, int n, int16_t* known);
};
