// The solo layers of the computer-player chain between the card player and
// the game players: the soloist's play in the solo without trumps
// (DoppelPlayKnochenmann) and in the solos with trumps (DoppelPlay8Trumps),
// and the defenders' play against them (DopMitPlayKnochenmann with the
// Essener discard plan, DopMitPlay8Trumps with the trump following the
// normal game shares). Every chooser works for the deciding seat aktPerson
// and plays its card through the card player; the phase entries always
// leave a card of the seat in the trick when it holds one.
#pragma once

#include "aicore/DoppelPlayBasisProc.h"

class DoppelPlayKnochenmann : public DoppelPlayBasisProc {
 public:
  DoppelPlayKnochenmann() = default;

  // --- soloist of the solo without trumps
  void SoloBeginGameKno();
  void SoloMiddleGameKno() { SoloBeginGameKno(); }
  void SoloEndGameKno() { SoloBeginGameKno(); }
  void SoloFirstCardKno();
  void SoloBedienenKno(int16_t high);
  void SoloAbwerfenKno(int16_t high);

 protected:
  // The deciding seat has put a card into the trick.
  bool Chose() const {
    return aktPerson >= 0 && aktPerson < 4 && aktStich[aktPerson] != 0;
  }
  // The lowest card of the highest-numbered group the seat holds.
  bool PlayLowestOfLastGroup(int16_t seat);
  // The card a tactic would choose, tried in record-only mode (0 none); its
  // place and reason are left in virtuellIndex and virtuellGrund.
  template <typename F>
  int16_t TrialCard(int16_t seat, F tactic) {
    SetPlayVirtual();
    tactic();
    int16_t c = (seat >= 0 && seat < 4) ? aktStich[seat] : 0;
    SetPlayReal(seat);
    return c;
  }
  // Plays the card of the last trial.
  bool PlayTrialCard(int16_t seat) {
    Ausspielen(seat, virtuellIndex, virtuellGrund);
    return Chose();
  }
  // a beats b in the running game (an equal card never beats).
  bool Beats(int16_t a, int16_t b) { return a > 0 && b > 0 && a != b && IsFirstCardHigher(a, b); }
  int16_t LedCard() const {
    return (ausspieler >= 0 && ausspieler < 4) ? aktStich[ausspieler] : 0;
  }
  int16_t HandPlace(int16_t seat, int i) const {
    return (seat >= 0 && seat < 4 && i >= 0 && i < 12) ? place[seat].hand[i] : 0;
  }
  int16_t GroupOf(int16_t card) {
    return card > 0 ? GetCardFarbe(static_cast<DopKarten>(card)) : static_cast<int16_t>(-1);
  }
};

class DoppelPlay8Trumps : public DoppelPlayKnochenmann {
 public:
  DoppelPlay8Trumps() = default;

  // --- soloist of the solos with trumps (8, 16 and 24 trumps)
  void SoloBeginGame8Tr();
  void SoloMiddleGame8Tr() { SoloBeginGame8Tr(); }
  void SoloEndGame8Tr();
  void SoloBeginGame16Tr() { SoloBeginGame8Tr(); }
  void SoloMiddleGame16Tr() { SoloBeginGame8Tr(); }
  void SoloEndGame16Tr() { SoloEndGame8Tr(); }
  void SoloBeginGame24Tr() { SoloBeginGame8Tr(); }
  void SoloMiddleGame24Tr() { SoloBeginGame8Tr(); }
  void SoloEndGame24Tr() { SoloEndGame8Tr(); }
  void SoloFirstCard8Tr();
  void SoloFirstCardEndgame8Tr();
  void SoloBedienen8Tr(int16_t high);
  void SoloBedEndGame8Tr(int16_t high);
  void SoloAbwerfen8Tr(int16_t high);
  // The end-phase discard of the soloist; the argument is the trick's high card.
  virtual void SoloAbwerfenEndG8Tr(int16_t high);
};

class DopMitPlayKnochenmann : public DoppelPlay8Trumps {
 public:
  DopMitPlayKnochenmann() = default;

  // --- defenders against the solo without trumps
  void MitBeginGameKno();
  void MitMiddleGameKno() { MitBeginGameKno(); }
  void MitEndGameKno() { MitBeginGameKno(); }
  void MSoloFirstCardKno();
  void MSoloBedienenKno(int16_t led);
  void MSoloAbwerfenKno(int16_t high);
  bool MAbwurfNachEssenerSysKno(int16_t seat);
  bool PlayAbwerfCardWithAsInfo(int16_t seat, int16_t high);

  // --- the Essener discard plan (abwurfSequenz: 6 entries, 0 ends it, 255 played)
  static constexpr int kPlanSize = 6;
  static constexpr DopKarten kPlanGespielt = 255;
  void CalcShowAsArt(int16_t seat, int16_t* show, int16_t* singles);
  void CalcAbwerfCard(int16_t seat, int16_t* free, unsigned char withTens);
  int16_t CalcEndeFarbe(int16_t seat, int16_t* free, int16_t* show, int16_t singles,
                        unsigned char withTens, int16_t* end);
  void CalcAbwurfSequenz(int16_t seat);
  int16_t GetEndeMarkeIndex(int16_t seat);
  void RecalcAbwurfSequenz(int16_t seat);

 private:
  // Plan entries; an index outside the six reads as 0 and is never written.
  DopKarten PlanAt(int16_t seat, int i) const {
    return (seat >= 0 && seat < 4 && i >= 0 && i < kPlanSize) ? abwurfSequenz[seat][i] : 0;
  }
  void SetPlanAt(int16_t seat, int i, int16_t card) {
    if (seat >= 0 && seat < 4 && i >= 0 && i < kPlanSize)
      abwurfSequenz[seat][i] = static_cast<DopKarten>(card);
  }
  void RemovePlanEntry(int16_t seat, int i);
};

class DopMitPlay8Trumps : public DopMitPlayKnochenmann {
 public:
  DopMitPlay8Trumps() = default;
  // Slots of the end-game choosers of the Doppelkopf player; the core plays nothing.
  virtual bool PlayCardByRest2(int16_t, int16_t, unsigned char) { return false; }
  virtual bool PlayCardByMoreRest2End(int16_t, int16_t, unsigned char) { return false; }

  // --- defenders against the solos with trumps; trump following and
  // discarding of the normal game
  void MitBeginGame8Tr();
  void MitMiddleGame8Tr() { MitBeginGame8Tr(); }
  void MitEndGame8Tr() { MitBeginGame8Tr(); }
  void MitBeginGame16Tr() { MitBeginGame8Tr(); }
  void MitMiddleGame16Tr() { MitBeginGame8Tr(); }
  void MitEndGame16Tr() { MitBeginGame8Tr(); }
  void MitBeginGame24Tr();
  void MitMiddleGame24Tr() { MitBeginGame24Tr(); }
  void MitEndGame24Tr() { MitBeginGame24Tr(); }
  void MSoloFirstCard8Tr();
  void MSoloBedienen8Tr(int16_t led);
  void MTrumpfBedienen(int16_t led);
  void MTrumpfIsOur(int16_t high, unsigned char flag);
  void MTrumpfUebernehmen(int16_t high);
  void MTrumpfUebernehmenAndGegAfterMe(int16_t high);
  void MSoloAbwerfen8Tr(int16_t high);
  void BedienenEndGame24Tr(int16_t led, int16_t high);
  void AbwerfenEndGame24Tr(int16_t high);

 private:
  bool MSoloAbwerfen8TrMiddle(int16_t high);
  bool MSoloAbwerfen8TrLast(int16_t high);
};
