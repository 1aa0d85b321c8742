#include "tools/cardgen/Catalogue.h"

namespace cardgen {

CardFace PictureFace(int n) {
  CardFace f;
  if (n >= 0 && n < 32) {
    f.kind = CardFace::kCard;
    f.suit = n / 8;
    f.rank = n % 8;
  } else if (n == 32) {
    f.kind = CardFace::kBack;
  } else if (n == 33) {
    f.kind = CardFace::kBlank;
  } else if (n >= 34 && n < 38) {
    f.kind = CardFace::kSuitSign;
    f.suit = n - 34;
  } else {
    f.kind = CardFace::kAltBack;
    f.variant = n - 38;
  }
  return f;
}

int PictureCard(int n) { return (n >= 0 && n < 32) ? n + 1 : 0; }

const std::vector<Series>& CardSeries() {
  // 1000 normal card, 1100 small card, 1200 large card of the small room,
  // 2000 card of the normal rooms, 2200 large card of the normal rooms.
  // Five hand columns of (width + 1) fit between the hand's left edge and the
  // skat places in every room size; the large cards are at least 100 (small
  // room) and 112 pixels wide and more than 40 pixels taller than wide.
  static const std::vector<Series> s = {
      {1000, 40, 60}, {1100, 32, 48}, {1200, 100, 150}, {2000, 40, 60}, {2200, 112, 168}};
  return s;
}

const Series* FindSeries(int base) {
  for (const Series& s : CardSeries())
    if (s.base == base) return &s;
  return nullptr;
}

const std::vector<Deck>& Decks() {
  static const std::vector<Deck> d = {
      {"Lunedeck.dll", "lunedeck", "Lunedeck (franz. Bild, neu)", 16, false, 33, 0},
      {"Sorrudeck.dll", "sorrudeck", "Sorrudeck (franz. Bild)", 17, false, 54, 1},
      {"Tolvadeck.dll", "tolvadeck", "Tolvadeck (deutsches Bild)", 18, true, 54, 2},
  };
  return d;
}

const char* const kRoomNames[6] = {"Stammtisch", "Vereinsheim", "Salon",
                                   "Spielbank", "Turniersaal", "Clubhaus"};
const char* const kRoomNamesEnglish[6] = {"Regulars' table", "Club rooms", "Salon",
                                          "Casino", "Tournament hall", "Club house"};

AnteroomSize AnteroomOfSize(int k) {
  static const AnteroomSize s[4] = {{1, 180, 60}, {0, 190, 76}, {2, 210, 100}, {3, 240, 120}};
  return s[k < 0 || k > 3 ? 0 : k];
}

ClassSize WindowOfClass(int c) {
  switch (c) {
    case 0: return {792, 556};
    case 2: return {1016, 724};
    case 3: return {1272, 916};
    default: return {636, 436};
  }
}

namespace {

Picture P(int id, int w, int h, int kind, int arg = 0, int arg2 = 0, const char* text = "",
          bool eight = false) {
  return Picture{id, w, h, kind, arg, arg2, eight, text};
}

// Room-part sizes (width, height) by class 1, 0, 2 for the parts drawn from
// the town library: trick-pile marks 0..3 and seat pictures 40..51.
struct WH {
  int w, h;
};
const WH kPileSize[3][4] = {
    {{33, 13}, {26, 16}, {25, 30}, {21, 12}},  // class 1
    {{40, 15}, {35, 19}, {30, 13}, {28, 14}},  // class 0
    {{54, 22}, {52, 28}, {39, 15}, {35, 19}},  // class 2
};
const WH kLeftSeat0[3] = {{26, 31}, {25, 37}, {48, 54}};   // part 40
const WH kLeftSeat[3] = {{26, 31}, {31, 37}, {48, 52}};    // parts 43, 46, 49
const WH kRightSeat0[3] = {{29, 23}, {43, 26}, {37, 34}};  // part 42
const WH kRightSeat[3] = {{29, 23}, {43, 26}, {40, 36}};   // parts 45, 48, 51
const WH kAcrossSeat[3] = {{37, 29}, {45, 34}, {60, 45}};  // parts 41, 44, 47, 50
const WH kSkatSize[3] = {{31, 13}, {39, 12}, {48, 15}};

}  // namespace

std::vector<Picture> ProgramPictures() {
  std::vector<Picture> v;
  v.push_back(P(1050, 16, 16, kPalette, 0, 0, "", true));
  v.push_back(P(1006, 320, 100, kBanner, 0, 0, "Kartolan"));
  for (int i = 0; i < 6; ++i) {
    v.push_back(P(1035 + i, 40, 60, kExtraCard, i));
    v.push_back(P(2035 + i, 40, 60, kExtraCard, i));
  }
  v.push_back(P(3007, 180, 170, kPanel, 1));
  v.push_back(P(3010, 100, 28, kMarkerBase));
  v.push_back(P(3011, 14, 14, kMarkerArrow, 0));
  v.push_back(P(3012, 14, 12, kMarkerArrow, 1));
  v.push_back(P(3013, 14, 14, kMarkerArrow, 2));
  for (int s = 0; s < 4; ++s) v.push_back(P(3020 + s, 14, 14, kSuitIcon, s));
  v.push_back(P(3040, 20, 20, kSeatMark, 0, 0, "V"));
  v.push_back(P(3041, 20, 20, kSeatMark, 1, 0, "G"));
  v.push_back(P(3042, 1272, 916, kFelt, 0, 0, "", true));
  v.push_back(P(3095, 64, 18, kClock));
  v.push_back(P(3096, 636, 20, kInfoLine));
  v.push_back(P(3097, 792, 20, kInfoLine));
  v.push_back(P(3098, 1272, 22, kInfoLine));
  // The suit columns beside the hand (French, old-German) fit the hand's two
  // rows of normal cards (2 x 60 + 1 pixels).
  v.push_back(P(3210, 110, 118, kOrnament, 0));
  v.push_back(P(3212, 110, 118, kOrnament, 5));
  v.push_back(P(3211, 120, 90, kOrnament, 1));
  v.push_back(P(3006, 64, 64, kOrnament, 2));
  v.push_back(P(3026, 96, 72, kOrnament, 3));
  v.push_back(P(3027, 96, 72, kOrnament, 4));
  v.push_back(P(100, 240, 120, kBanner, 1, 0, "Kartolan Skat"));
  v.push_back(P(101, 24, 24, kSpeaker));
  v.push_back(P(3014, 360, 220, kBanner, 2, 0, "Tipps zum Start"));
  v.push_back(P(3030, 400, 260, kScene, 0, 0, "Siegerehrung"));
  v.push_back(P(11419, 480, 320, kIntro, 0, 0, "Kartolan"));
  v.push_back(P(1450, 200, 140, kStrengthChart, 0, 0, "Skat"));
  v.push_back(P(1451, 200, 140, kStrengthChart, 1, 0, "Doppelkopf"));
  v.push_back(P(1452, 200, 140, kStrengthChart, 2, 0, "Schafkopf"));
  v.push_back(P(3060, 470, 430, kPanel, 0, 0, "Statistik"));
  v.push_back(P(3103, 470, 480, kPanel, 0, 0, "Statistik"));
  v.push_back(P(3104, 220, 150, kPanel, 1, 0, "Sonderpunkte"));
  v.push_back(P(3105, 220, 150, kPanel, 1, 0, "Spieler"));
  v.push_back(P(3106, 220, 150, kPanel, 1, 0, "Punktewertung"));
  v.push_back(P(3108, 220, 150, kPanel, 1, 0, "Punktewertung"));
  v.push_back(P(3204, 220, 40, kPanel, 1, 0, ""));
  v.push_back(P(3205, 220, 80, kPanel, 1, 0, ""));
  v.push_back(P(3206, 220, 150, kPanel, 1, 0, ""));
  return v;
}

std::vector<Picture> TownPictures(bool fourSeats) {
  std::vector<Picture> v;
  const int kClasses[3] = {1, 0, 2};  // the order of the L offsets 20, 40, 60
  for (int ci = 0; ci < 3; ++ci) {
    const int c = kClasses[ci];
    const int L = 20 * (ci + 1);
    const ClassSize win = WindowOfClass(c);
    // Table backgrounds: N for the waiting modes, N + 3 during a game.
    for (int r = 0; r <= 5; ++r) {
      const int n = r > 4 ? 1300 + L : 1500 + L + 100 * r;
      const int seats = fourSeats ? 8 : 0;
      v.push_back(P(10000 + n, win.width, win.height, kRoom, r, c + seats, "", true));
      v.push_back(P(10000 + n + 3, win.width, win.height, kRoom, r, c + 4 + seats, "", true));
    }
    // Trick-pile marks: parts 0, 1, 2, 3 at L + 1517, 1514, 1515, 1516.
    const int pileId[4] = {1517, 1514, 1515, 1516};
    for (int part = 0; part < 4; ++part)
      v.push_back(P(10000 + L + pileId[part], kPileSize[ci][part].w, kPileSize[ci][part].h,
                    kTrickPile, part, c));
    // Seat pictures in four states (0, 1, 2, 3 and more cards in hand).
    const int left0 = 900 + 3 * ci, right0 = 902 + 3 * ci;
    v.push_back(P(10000 + left0, kLeftSeat0[ci].w, kLeftSeat0[ci].h, kSeatHand, 0, 0));
    v.push_back(P(10000 + right0, kRightSeat0[ci].w, kRightSeat0[ci].h, kSeatHand, 1, 0));
    const int leftIds[3] = {1511, 1508, 1505}, rightIds[3] = {1513, 1510, 1507};
    for (int st = 1; st <= 3; ++st) {
      v.push_back(P(10000 + L + leftIds[st - 1], kLeftSeat[ci].w, kLeftSeat[ci].h, kSeatHand, 0, st));
      v.push_back(P(10000 + L + rightIds[st - 1], kRightSeat[ci].w, kRightSeat[ci].h, kSeatHand, 1, st));
    }
    // The player across the table of the four-player rooms.
    if (fourSeats) {
      v.push_back(P(10000 + 901 + 3 * ci, kAcrossSeat[ci].w, kAcrossSeat[ci].h, kSeatHand, 3, 0));
      const int acrossIds[3] = {1512, 1509, 1506};
      for (int st = 1; st <= 3; ++st)
        v.push_back(P(10000 + L + acrossIds[st - 1], kAcrossSeat[ci].w, kAcrossSeat[ci].h, kSeatHand, 3, st));
    }
    // The left seat of the fifth room has pictures of its own.
    v.push_back(P(10000 + 1309 + 3 * ci, kLeftSeat0[ci].w, kLeftSeat0[ci].h, kSeatHand, 2, 0));
    const int room5Ids[3] = {1312, 1311, 1310};
    for (int st = 1; st <= 3; ++st)
      v.push_back(P(10000 + L + room5Ids[st - 1], kLeftSeat[ci].w, kLeftSeat[ci].h, kSeatHand, 2, st));
    // The face-down skat on the table.
    v.push_back(P(10000 + 1518 + L, kSkatSize[ci].w, kSkatSize[ci].h, kSkatOnTable, c));
  }
  // Speech bubbles and panels shared by all classes.
  v.push_back(P(11500, 72, 29, kBubble, 0, 0));
  v.push_back(P(11501, 72, 29, kBubble, 0, 1));
  v.push_back(P(11502, 112, 29, kBubble, 1, 0));
  v.push_back(P(11503, 112, 29, kBubble, 1, 1));
  v.push_back(P(11504, 560, 230, kPanel, 3));
  v.push_back(P(11505, 230, 200, kPanel, 4));
  // The question panel and the game-choice panel of the four-player tables.
  v.push_back(P(11506, 260, 64, kPanel, 3));
  v.push_back(P(11507, 260, 98, kPanel, 3));
  v.push_back(P(11508, 250, 190, kPanel, 3));
  // The town anteroom by size 0..3 (offsets 0, 20, 40, 60): the hall at the
  // top left, the counter below it, the reception board right of both. The
  // English build reads the boards of sizes 0..2 at a further + 10000; size 3
  // keeps one board, so its sign says nothing in either language.
  for (int k = 0; k < 4; ++k) {
    const AnteroomSize a = AnteroomOfSize(k);
    const ClassSize win = WindowOfClass(a.sizeClass);
    const int off = 20 * k, hallW = win.width - a.boardWidth;
    v.push_back(P(11402 + off, hallW, win.height - a.counterHeight, kTownRoom, k));
    v.push_back(P(11404 + off, hallW, a.counterHeight, kTownStrip, k));
    v.push_back(P(11403 + off, a.boardWidth, win.height, kTownSide, k, 0, k < 3 ? "Empfang" : ""));
    if (k < 3) v.push_back(P(21403 + off, a.boardWidth, win.height, kTownSide, k, 0, "Reception"));
  }
  // The story's dialogs. Pictures shown in both languages carry no words.
  v.push_back(P(11400, 120, 100, kStory, kHungerPlate));
  v.push_back(P(11401, 120, 100, kStory, kThirstGlass));
  v.push_back(P(11405, 24, 150, kStory, kBarFrame));
  v.push_back(P(11406, 200, 150, kStory, kRestaurant));
  v.push_back(P(11407, 200, 150, kStory, kDrinksBar));
  v.push_back(P(11409, 460, 300, kStory, kCemetery));
  v.push_back(P(11410, 120, 130, kStory, kGravestone, 0, "Ruhe in Frieden"));
  v.push_back(P(11411, 184, 132, kStory, kGravestone, 1, "Rest in Peace"));
  v.push_back(P(11480, 160, 120, kStory, kEntrance));
  v.push_back(P(11481, 160, 120, kStory, kCashBox));
  v.push_back(P(11482, 280, 200, kStory, kDoorClosed));
  v.push_back(P(11483, 280, 200, kStory, kDoorOpen));
  v.push_back(P(11484, 84, 36, kStory, kDoormanBubble));
  v.push_back(P(11485, 200, 150, kStory, kFight, 0, "Hinaus!"));
  v.push_back(P(21485, 200, 150, kStory, kFight, 0, "Get out!"));
  v.push_back(P(11497, 200, 100, kStory, kClosedSign, 0, "Geschlossen"));
  v.push_back(P(21497, 200, 100, kStory, kClosedSign, 0, "Closed"));
  return v;
}

}  // namespace cardgen
