// What the picture generator draws: the card series of the three card sets,
// the program's own bitmaps and the pictures of the first town library.
// Every picture has a resource number, a size and a drawing recipe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cardgen {

// Suits in deck order: 0 Karo/Schellen, 1 Herz, 2 Pik/Gruen, 3 Kreuz/Eichel.
// Ranks in deck order: 0 = 7, 1 = 8, 2 = 9, 3 = 10, 4 = Bube/Unter,
// 5 = Dame/Ober, 6 = Koenig, 7 = Ass/Sau.
enum Rank { kSeven, kEight, kNine, kTen, kBube, kDame, kKoenig, kAss };

// What picture n of a series shows.
struct CardFace {
  enum Kind { kCard, kBack, kBlank, kSuitSign, kAltBack } kind = kCard;
  int suit = 0;     // kCard, kSuitSign
  int rank = 0;     // kCard
  int variant = 0;  // kAltBack: which colour
};

// Picture n (0-based) of every series: pictures 0..31 show the cards 1..32 in
// deck order (picture n shows card n + 1), picture 32 the back; the sets with
// 54 pictures add a blank face (33), the four suit signs (34..37) and sixteen
// backs in other colours (38..53).
CardFace PictureFace(int n);

// The card code 1..32 that picture n shows, 0 for the back and the extras.
int PictureCard(int n);

// One series of card pictures: resource numbers base + n.
struct Series {
  int base;
  int width;
  int height;
};
// The five series in the order 1000, 1100, 1200, 2000, 2200.
const std::vector<Series>& CardSeries();
const Series* FindSeries(int base);

// One card-set library.
struct Deck {
  const char* fileName;  // "Lunedeck.dll"
  const char* stem;      // "lunedeck": folder and script names of the generator
  const char* displayName;
  int deckNumber;
  bool bavarian;  // old German suits: string 2621 is set
  int pictures;   // pictures per series
  int style;      // drawing style 0, 1, 2
};
const std::vector<Deck>& Decks();

// A picture of the program or of the town library: what to draw, at which size.
struct Picture {
  int id;      // resource number as stored in the library or program
  int width;
  int height;
  int kind;    // drawing recipe (Scenes.cpp)
  int arg;     // recipe argument (room, class, state ...)
  int arg2;
  bool eightBit;     // written with the 256-colour palette
  const char* text;  // caption drawn into the picture, may be empty
};

// Drawing recipes of program and town pictures.
enum PictureKind {
  kPalette,      // 1050: the colour table of the program palette
  kBanner,       // title pictures (version, about, intro, hints, podium)
  kExtraCard,    // 1035..1040, 2035..2040: arg = which
  kPanel,        // a framed panel with a caption
  kMarkerBase,   // 3010
  kMarkerArrow,  // 3011..3013: arg = 0 left, 1 down, 2 right
  kSuitIcon,     // 3020..3023: arg = suit
  kSeatMark,     // 3040, 3041: the letter in text
  kFelt,         // 3042: plain table without a room
  kClock,        // 3095
  kInfoLine,     // 3096..3098
  kOrnament,     // decorations beside the hand and in dialogs: arg = motif
  kSpeaker,      // 101
  kRoom,         // table background: arg = real room 0..5, arg2 = class + 4 * empty seats
  kTrickPile,    // room parts 0..3: arg = part
  kSeatHand,     // room parts 40..51: arg = 0 left, 1 right, 2 left of room 5, 3 across; arg2 = state
  kBubble,       // 1500..1503: arg = wide, arg2 = tail on the right
  kSkatOnTable,  // the face-down skat
  kTownRoom,     // the anteroom hall, 1402 + offset: arg = anteroom size 0..3
  kTownSide,     // the reception board right of it, 1403 + offset: text = its sign
  kTownStrip,    // the counter below the hall, 1404 + offset
  kScene,        // the winner podium
  kStory,        // the story's dialog pictures: arg = StoryMotif
  kIntro,        // 11419: the town at dusk
  kStrengthChart,  // 1450..1452: the comparison of playing strengths, arg = game (Skat, Doppelkopf, Schafkopf)
};

// What a story picture shows (kStory).
enum StoryMotif {
  kHungerPlate,    // 1400: a laid plate
  kThirstGlass,    // 1401: a jug and a glass of water
  kBarFrame,       // 1405: the frame of the food and liquid bars
  kRestaurant,     // 1406: a laid table in the restaurant
  kDrinksBar,      // 1407: the bar with bottles and glasses
  kCemetery,       // 1409: the cemetery with a fresh grave
  kGravestone,     // 1410, 1411: the stone on that grave (arg2 0 German, 1 English place)
  kEntrance,       // 1480: the lit card room behind an arch
  kCashBox,        // 1481: the cash box with the stake
  kDoorClosed,     // 1482: the room's door, shut, with its doorman
  kDoorOpen,       // 1483: the same door, open
  kDoormanBubble,  // 1484: the doorman's empty speech bubble
  kFight,          // 1485: the doorman's fist, with a shout
  kClosedSign,     // 1497: a "closed" sign
};

// Anteroom sizes 0..3 go with the picture offsets 0, 20, 40, 60 and the
// screen-size classes 1, 0, 2, 3. The hall (1402) and the counter below it
// (1404) share the width left of the reception board (1403), which runs the
// whole window height; the board's buttons start 73 pixels from its left
// edge, the bars 12 pixels from it.
struct AnteroomSize {
  int sizeClass;
  int boardWidth;    // 1403
  int counterHeight; // 1404
};
AnteroomSize AnteroomOfSize(int k);

// Where the story dialogs put the smaller pictures over the larger ones:
// the gravestone over the cemetery (German and English), the doorman's
// bubble over the door picture.
struct Spot {
  int x, y;
};
constexpr Spot kGravestoneAt{227, 136};
constexpr Spot kGravestoneAtEnglish{195, 135};
constexpr Spot kBubbleAt{190, 40};
std::vector<Picture> ProgramPictures();
// fourSeats: the library of the four-player programs, whose rooms seat a
// player across the table too (room pictures arg2 + 8, across hands 41..50).
std::vector<Picture> TownPictures(bool fourSeats = false);

// Room names of the first town library: German for strings 1000..1005,
// English for 1010..1015.
extern const char* const kRoomNames[6];
extern const char* const kRoomNamesEnglish[6];

// Screen-size classes: wanted window size.
struct ClassSize {
  int width;
  int height;
};
ClassSize WindowOfClass(int sizeClass);

}  // namespace cardgen
