// Life cycle, rule switches, strength tests and the simple game-shape slots of
// the computer-player root class.
#include "aicore/DopToolkitObj.h"

#include <cstring>

namespace {

// Overwrites the raw bytes, so it suits plain data only. The reference parameter keeps an array's
// full size; a pointer passed here would have only itself cleared.
template <typename T>
void Zero(T& field) {
  std::memset(&field, 0, sizeof(field));
}

// The element type is deduced from both arguments, which is why callers write int16_t(-1): a bare
// -1 is an int and would not compile against an int16_t row.
template <typename T, size_t N>
void Fill(T (&row)[N], T value) {
  for (size_t i = 0; i < N; ++i) row[i] = value;
}

}  // namespace

DopToolkitObj::DopToolkitObj() {
  // The fields start cleared so that a copy or a query before InitToolbox
  // never reads indeterminate values; InitToolbox then sets them up.
  logAktiv = 0;
  spielNr = 0;
  spielLimit = -1;
  auswertungAktiv = 0;
  Zero(schaetzung);
  Zero(vorbehaltInfo);
  ansageCount = 0;
  ClearDealRecords();
  Zero(place);
  Zero(abwurfSequenz);
  Zero(pflichtsoloGespielt);
  Zero(reserve);
  dopPref = nullptr;
  for (auto& h : logHandle) h = nullptr;
  Zero(checkPlace);
  // Seat 0 is a real seat, so an empty seat entry has to be -1 and cannot come from Zero.
  Fill(meinPartner, int16_t(-1));
  partnerHoehereTruempfe = -1;
  Fill(meineGegner, int16_t(-1));
  Fill(reListe, int16_t(-1));
  Fill(kontraListe, int16_t(-1));
  gegnerAnzahl = 0;
  partnerKannStich = 0;
  gegnerKannStich = 1;
  warteStart = 0;
  wartePerson = -1;
  warteErkannt = 0;
  letzteKarteZeit = 0;
  warteZweit = 0;
  spielVirtuell = 0;
  virtuellIndex = virtuellGrund = -1;
  Fill(antwortPerson, int16_t(-1));
  sauPerson = -1;
  superSauPerson = -1;
  Zero(alteStiche);
  hiiOhnePerson = -1;
  parteiRekursion = 0;
}

// Disposes the blocks through logHandle and clears the seat's second pointer to the same block. A
// copied object still holds the old addresses afterwards, so the blocks must be released through
// one object only, when no copy uses them any more.
void DopToolkitObj::Free() {
  for (int s = 0; s < 4; ++s) {
    if (logHandle[s]) DisposeHandle(reinterpret_cast<char*>(logHandle[s]));
    logHandle[s] = nullptr;
    place[s].reasonLog = nullptr;
  }
  FreePlaylibRsrc();
  TObject::Free();
}

// ---------------------------------------------------------------------------
// Preference block access

int16_t DopToolkitObj::DopPrefWord(int offset, int16_t fallback) const {
  // The whole word must fit in the block: with 1112 bytes, offset 1110 is the last one read and
  // 1111 gives the fallback.
  if (!dopPref || offset < 0 || offset + 2 > dop_pref::kSize) return fallback;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(dopPref) + offset;
  // Joining the bytes low first makes the result independent of the host's byte order and of
  // alignment. Going through uint16_t restores the sign: FF FF becomes -1.
  return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
}

int32_t DopToolkitObj::DopPrefLong(int offset, int32_t fallback) const {
  if (!dopPref || offset < 0 || offset + 4 > dop_pref::kSize) return fallback;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(dopPref) + offset;
  // Each byte is widened to unsigned before the shift, because a top byte of 128 or more would
  // otherwise be shifted into the sign bit of an int.
  uint32_t v = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
               (uint32_t(b[3]) << 24);
  return static_cast<int32_t>(v);
}

int16_t DopToolkitObj::PrefvOhne9Cards() { return DopPrefWord(dop_pref::kOhne9); }
unsigned char DopToolkitObj::PrefvPfliSoli() {
  return static_cast<unsigned char>(DopPrefWord(dop_pref::kPflichtsoli));
}
int16_t DopToolkitObj::PrefvCountPlfiSoli() { return DopPrefWord(dop_pref::kPflichtsoliCount, 1); }
unsigned char DopToolkitObj::PrefvKarlchenFangen() {
  return static_cast<unsigned char>(DopPrefWord(dop_pref::kKarlchenFangen));
}
// The fallback of 1 leaves this rule switched on while no preference block is set, whereas a
// switch without an explicit fallback reads as off.
unsigned char DopToolkitObj::PrefvFuchsFangen() {
  return static_cast<unsigned char>(DopPrefWord(dop_pref::kFuchsFangen, 1));
}
unsigned char DopToolkitObj::Prefv2DolleSticht() {
  return static_cast<unsigned char>(DopPrefWord(dop_pref::kZweiteDulle));
}
unsigned char DopToolkitObj::PrefvKrBimLastStich() {
  return static_cast<unsigned char>(DopPrefWord(dop_pref::kKarlchenLastStich, 1));
}
unsigned char DopToolkitObj::PrefvFuchsLastStich() {
  return static_cast<unsigned char>(DopPrefWord(dop_pref::kFuchsLastStich));
}
int16_t DopToolkitObj::PrefvSolistFirst() { return DopPrefWord(dop_pref::kSolistFirst); }

// Without a preference block the answer is card code 3, the Karo 9.
int16_t DopToolkitObj::GetSuperSauCard() { return DopPrefWord(dop_pref::kSpecialCard, 3); }

int16_t DopToolkitObj::GetTauschTrumpLimit() {
  // The value comes from the preference file and bounds a list of three.
  int16_t limit = DopPrefWord(dop_pref::kTauschTrumpLimit, 3);
  if (limit < 0) return 0;
  if (limit > 3) return 3;
  return limit;
}

// ---------------------------------------------------------------------------
// Strength

static int16_t StaerkeOf(DopToolkitObj* o) {
  // With no valid deciding seat the strength counts as 0, so every test built on it answers no.
  if (o->aktPerson < 0 || o->aktPerson > 3) return 0;
  return o->place[o->aktPerson].staerke;
}

// The thresholds 6, 11 and 16 are each the first level of a style group (code / 5 = 1, 2, 3), and
// the tests are cumulative: code 12 passes the first two and fails the third.
unsigned char DopToolkitObj::IamMindExpert() { return StaerkeOf(this) >= 6; }
unsigned char DopToolkitObj::IamMindEssenerExpert() { return StaerkeOf(this) >= 11; }
unsigned char DopToolkitObj::IamMindEssenerExpert(DoppelPlayerPlace* p) {
  return p && p->staerke >= 11;
}
unsigned char DopToolkitObj::IamMindProfi() { return StaerkeOf(this) >= 16; }
unsigned char DopToolkitObj::IamMindProfi(DoppelPlayerPlace* p) { return p && p->staerke >= 16; }

// ---------------------------------------------------------------------------
// Life cycle

void DopToolkitObj::InitToolbox() {
  IObject();
  // Set just before the loop, so a log is requested for each seat. The loop overwrites logHandle
  // without disposing what it held, so a second call needs a Free before it.
  logAktiv = 1;
  hochzeitKlaerStich = 0;
  spielNr = 0;
  spielLimit = -1;
  auswertungAktiv = 0;
  spielVirtuell = 0;
  virtuellIndex = virtuellGrund = -1;
  for (int s = 0; s < 4; ++s) {
    place[s].reasonLog = nullptr;
    if (logAktiv) {
      char* h = NewHandle(kReasonLogSize);
      if (!h) {
        // A failed allocation is reported and setup goes on with a null log for this seat;
        // ResetSeatForDeal checks for that.
        MacSys_Error(MemError());
      } else {
        std::memset(h, 0, kReasonLogSize);
      }
      logHandle[s] = reinterpret_cast<DopReasonLog*>(h);
      place[s].reasonLog = logHandle[s];
    }
    schaetzung[s].reserve[0] = schaetzung[s].reserve[1] = 0;
    antwortPerson[s] = -1;
    place[s].langfristIndex = -1;
  }
  Fill(meinPartner, int16_t(-1));
  Fill(meineGegner, int16_t(-1));
  Fill(reListe, int16_t(-1));
  Fill(kontraListe, int16_t(-1));
  gegnerAnzahl = 0;
  partnerKannStich = 0;
  gegnerKannStich = 1;
  hiiOhnePerson = -1;
  Zero(reserve);
  reZeitpunkt = keine90ReZeitpunkt = kontraZeitpunkt = keine90KontraZeitpunkt = 0;
  abfragePerson = abfragePerson2 = -1;
  for (int s = 0; s < 4; ++s) {
    DoppelPlayerPlace& p = place[s];
    p.istComputer = 0;
    p.echterComputer = 0;
    // Clears the convention block by member position, from kvAssoloAsse up to but not including
    // geplantMehr. A member inserted between them is cleared too; the log pointer behind them must
    // stay outside the range, since it was set in the loop above.
    std::memset(&p.kvAssoloAsse, 0,
                offsetof(DoppelPlayerPlace, geplantMehr) - offsetof(DoppelPlayerPlace, kvAssoloAsse));
    p.geplantMehr = -1;
  }
  InitLangfristStrat();
}

void DopToolkitObj::HII_InitPlayTime() {}

// The records of one deal as a deal starts: a normal game with Karo as the
// trump suit, no soloist and no parties named, no trick, card or
// announcement yet.
void DopToolkitObj::ClearDealRecords() {
  // The count belonging to this list, ansageCount, is not reset here; both callers set it to 0
  // themselves before the call.
  Zero(ansage);
  solistPerson = -1;
  // The trump table is compared with this descriptor on each use, so a changed game needs no
  // explicit invalidation.
  trumpfInfo = {kFarbeKaro, dopNormal};
  ausspieler = 0;
  Fill(rePerson, int16_t(-1));
  Fill(kontraPerson, int16_t(-1));
  aktPerson = 0;
  Zero(stichAnzahl);
  Zero(augenAnzahl);
  Zero(aktStich);
  sonderpktCount = 0;
  Zero(sonderpkt);
  stichNr = 0;
  hochzeitKlaerStich = 0;
  Zero(stiche);
  Zero(playedCount);
  Zero(playedMask);
  Zero(fehlInfo);
  Zero(ansageStufe);
  Zero(hiiZeit);
  menschVorbehalt = 0;
  reZeitpunkt = keine90ReZeitpunkt = kontraZeitpunkt = keine90KontraZeitpunkt = 0;
  abfragePerson = abfragePerson2 = -1;
  Zero(vorbehalt);
  Zero(trumpfSignal);
}

void DopToolkitObj::InitForNewGame(unsigned char keepTricks) {
  if (keepTricks) {
    // Must run before ClearDealRecords, which wipes stiche.
    std::memcpy(alteStiche, stiche, sizeof(stiche));
  } else {
    Zero(alteStiche);
  }
  // The deal's records from the announcements to the seat records.
  Zero(vorbehaltInfo);
  ansageCount = 0;
  ClearDealRecords();
  Zero(abwurfSequenz);
  Zero(pflichtsoloGespielt);

  HII_InitPlayTime();

  warteStart = 0;
  wartePerson = -1;
  warteErkannt = 0;
  letzteKarteZeit = 0;
  warteZweit = 0;
  Zero(pflichtsoloGespielt);

  // Has to follow ClearDealRecords: the seat reset replaces some of its zeros, such as the
  // signalled cards, with -1 for none.
  for (int16_t s = 0; s < 4; ++s) ResetSeatForDeal(s);
}

// Expects a seat from 0 to 3 and does not check it.
void DopToolkitObj::ResetSeatForDeal(int16_t s) {
  DopSchaetzung& e = schaetzung[s];
  Zero(e.karten);
  Fill(e.minCount, int16_t(-1));
  Fill(e.maxCount, int16_t(-1));
  Fill(e.exactCount, int16_t(-1));
  // Starts from the Ass of each suit, the highest code in it: 8, 16, 24 and 32.
  for (int f = 0; f < 4; ++f) e.highCard[f] = static_cast<int16_t>(f * 8 + 8);
  e.highCard[4] = 0;
  // Drops only this seat's bit, for seat 2 the mask 4, so that a pending recalculation does not
  // replace the values just written.
  highCardStale_ = static_cast<uint8_t>(highCardStale_ & ~(1u << s));

  DoppelPlayerPlace& p = place[s];
  // Wipes everything in front of langfristIndex, including staerke, so the strength tests answer
  // no for this seat until its code is set again. The computer flags, most conventions and the log
  // pointer lie behind that point and survive the deal.
  std::memset(&p, 0, offsetof(DoppelPlayerPlace, langfristIndex));
  for (int i = 0; i < 4; ++i) p.partnerWkt[i] = (i == s) ? 100 : 0;
  if (logHandle[s]) {
    // The block normally has its size already; only a block that was resized
    // is set back, and then the seat record follows it wherever it moved.
    char* h = reinterpret_cast<char*>(logHandle[s]);
    if (GetHandleSize(h) != kReasonLogSize) {
      char* moved = SetHandleSize(h, kReasonLogSize);
      if (moved) logHandle[s] = reinterpret_cast<DopReasonLog*>(moved);
    }
    p.reasonLog = logHandle[s];
    // Resetting the count is enough to discard the old entries; their bytes stay in the block.
    logHandle[s]->count = 0;
    Zero(logHandle[s]->moveIndex);
  }
  p.langfristIndex = -1;
  Fill(p.langfristWert, int16_t(-1));
  Zero(p.asseGezeigt);
  Zero(p.asseSicher);
  p.asseZaehler = 0;
  p.asseModus = 0;
  p.geplantMehr = -1;
  vorbehalt[s] = 0;
  DopTrumpfSignal& t = trumpfSignal[s];
  for (auto& en : t.eintrag) en = {-1, 0, -1, 0};
  const int16_t tail[6] = {-1, 0, 0, 0, -1, 0};
  for (int i = 0; i < 6; ++i) t.rest[i] = tail[i];
  Zero(abwurfSequenz[s]);
}

// ---------------------------------------------------------------------------
// Game shape and seats

int16_t DopToolkitObj::GetMaxCardsPerPlayer() { return 12; }
// Leaving out the eight nines shrinks the deck from 48 to 40 cards, which gives 10 for each of
// four seats.
int16_t DopToolkitObj::GetAnfCountCards() { return PrefvOhne9Cards() ? 10 : 12; }
int16_t DopToolkitObj::GetLittlestFaCard() { return kRang9; }
int16_t DopToolkitObj::GetEndGameCardCount() { return PrefvOhne9Cards() ? 6 : 9; }

unsigned char DopToolkitObj::FirstPlayer(int16_t seat) {
  // The range check guards only the array access. An invalid seat still goes on to the later
  // tests, and the solist switch can answer yes for it.
  if (seat >= 0 && seat < 4 && place[seat].pflichtsoloOffen) return 1;
  if (seat == ausspieler) return 1;
  return PrefvSolistFirst() != 0;
}

Kartenspiele DopToolkitObj::GetGameTyp() { return kSpielDoppelkopf; }
int16_t DopToolkitObj::DC() { return 2; }
int16_t DopToolkitObj::GetAugenTrans(int16_t augen) { return augen; }
unsigned char DopToolkitObj::ThereAreDoubleCards() { return 1; }

int16_t DopToolkitObj::GetCountFehlEqual0(int16_t*, int16_t, int16_t, int16_t) { return 0; }
int16_t DopToolkitObj::GetPersonCountToHaveThis(int16_t) { return -1; }
// Writes none of its outputs at this level, so a caller has to initialise them beforehand.
void DopToolkitObj::GetErwSticheTruempfe(int16_t, int16_t*, int16_t*, int16_t*, int16_t*) {}
int16_t DopToolkitObj::GetErwTrumpfAugen(int16_t, int16_t, int16_t, int16_t) { return 0; }
unsigned char DopToolkitObj::IsSoloGame(DopTrumpfInfo) { return 0; }
int16_t DopToolkitObj::GetAugenImStich(unsigned char) { return 0; }
int16_t DopToolkitObj::GetMySitzpos(int16_t) { return -1; }
unsigned char DopToolkitObj::PlayTBedHighFarbeFirstThenLittle(int16_t, unsigned char) { return 0; }
unsigned char DopToolkitObj::InitLangfristStrat() { return 0; }
int16_t DopToolkitObj::WhoIsNewPlayer(int16_t) { return -1; }
void DopToolkitObj::LoadPlaylibRsrc() {}
void DopToolkitObj::FreePlaylibRsrc() {}


void DopToolkitObj::SetPlayVirtual() { spielVirtuell = 1; }
// Leaving the virtual mode also takes back the seat's card from the current trick; with a seat
// outside 0 to 3 only the mode changes.
void DopToolkitObj::SetPlayReal(int16_t seat) {
  spielVirtuell = 0;
  if (seat >= 0 && seat < 4) aktStich[seat] = 0;
}
