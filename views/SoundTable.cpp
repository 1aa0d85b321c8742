/*
 * Builds two lookup tables from sound number to spoken German words or an effect's name, and
 * answers queries on them by binary search. Each table is filled on first use, kept in a
 * function-local static and not changed afterwards, so the pointers handed out stay good while the
 * program runs. A Doppelkopf lookup tries its own small table and then falls back to the shared
 * one. Bid entries are generated from the list of bid values, with their text composed by the
 * number speller; the other entries are written out by hand or in blocks of suits.
 */
#include "views/SoundTable.h"

#include <algorithm>

// VoicedSoundNumber indexes this by voice, so the order has to match the speaker order. Number
// 1517 becomes 11517 in voice 0, stays 1517 in voice 3 and becomes 3517 in voice 5. The table's
// numbers run from 1017 to 1789, less than a thousand apart, so the ranges of two voices cannot
// overlap.
const int32_t kSoundVoiceBase[kSoundVoiceCount] = {11000, 12000, 13000, 1000, 2000, 3000};

namespace {

// The position in this array is the offset added to a block's first number, and the German array
// below runs in parallel: index 0 is Karo here and Schellen there. Reordering either one would
// give existing numbers different words.
const char* const kFrenchSuits[4] = {"Karo", "Herz", "Pik", "Kreuz"};
// The old German suit names as the screen writes them.
const char* const kGermanSuits[4] = {"Schellen", "Rot", "Grün", "Eicheln"};

void Speech(std::vector<SoundEntry>& t, int number, const std::string& words) {
  t.push_back({static_cast<int16_t>(number), SoundKind::Speech, words});
}
// The text holds a name here, not words, so a reader of the table must look at the kind before
// using it.
void Effect(std::vector<SoundEntry>& t, int number, const char* name) {
  t.push_back({static_cast<int16_t>(number), SoundKind::Effect, name});
}
// Four numbers from `first`, one per suit: French suits, then (when `german`
// is given) the old German suits from first + 4.
void PerSuit(std::vector<SoundEntry>& t, int first, const std::string& before, const std::string& after,
             bool german = true) {
  // PerSuit(t, 1607, "", "-Solo") writes Karo-Solo at 1607 to Kreuz-Solo at 1610, then
  // Schellen-Solo at 1611 to Eicheln-Solo at 1614. The next free number after a full block is
  // therefore first + 8.
  for (int s = 0; s < 4; ++s) Speech(t, first + s, before + kFrenchSuits[s] + after);
  if (german)
    for (int s = 0; s < 4; ++s) Speech(t, first + 4 + s, before + kGermanSuits[s] + after);
}

// Each number may be added only once: the sort does not keep the order of equal numbers, so a
// lookup could return either entry. Gaps between numbers are fine and simply yield null.
std::vector<SoundEntry> Build() {
  std::vector<SoundEntry> t;
  // Bids: the value + 1000.
  for (int16_t v : SpokenBidValues()) {
    std::string w = GermanNumberWords(v);
    // Only the first letter is raised, as in "Achtzehn" for 18. The arithmetic relies on that
    // letter being a plain a to z, which holds for the words of every listed bid.
    w[0] = static_cast<char>(w[0] - 'a' + 'A');
    Speech(t, 1000 + v, w);
  }

  // Table effects and remarks (numbers 1400-1513 play without a voice when no
  // seat speaks them).
  Effect(t, 1400, "trick2");
  Speech(t, 1401, "Der hat gesessen!");
  Speech(t, 1402, "Na bitte!");
  Speech(t, 1403, "So spielt man Skat!");
  Effect(t, 1404, "win2");
  Effect(t, 1405, "alarm2");
  const char* const jingles[] = {"jingle1", "jingle2", "jingle3", "jingle4", "jingle5", "jingle6"};
  for (int i = 0; i < 6; ++i) Effect(t, 1410 + i, jingles[i]);
  // 1416 has no entry, so the jingles resume at 1417 and cannot simply extend the loop above.
  Effect(t, 1417, "jingle7");
  Effect(t, 1418, "jingle8");
  Effect(t, 1419, "jingle9");
  Effect(t, 1420, "card2");
  Effect(t, 1421, "card3");
  Effect(t, 1422, "shuffle2");
  Speech(t, 1425, "Willkommen in der Stadt!");
  Speech(t, 1426, "Welcome to the town!");  // the English program's welcome
  Effect(t, 1430, "murmur");
  const char* const murmurs[] = {"murmur2", "murmur3", "murmur4", "murmur5", "murmur6"};
  for (int i = 0; i < 5; ++i) Effect(t, 1431 + i, murmurs[i]);
  Effect(t, 1436, "win3");
  Speech(t, 1437, "Nicht bedient! Die restlichen Stiche gehen an die Gegenspieler.");
  Effect(t, 1438, "fanfare");
  Effect(t, 1500, "chime");
  Effect(t, 1501, "shuffle");
  Speech(t, 1502, "Falsch bedient!");
  Effect(t, 1503, "card");
  Effect(t, 1504, "loss");
  Effect(t, 1505, "win");
  Effect(t, 1506, "trick");
  Speech(t, 1507, "Schon wieder neu geben?");
  Effect(t, 1508, "fanfare2");
  Speech(t, 1509, "Bitte spielen Sie aus!");
  Effect(t, 1510, "alarm");
  Speech(t, 1511, "Das war wohl nichts!");
  Speech(t, 1512, "Gewonnen!");
  Effect(t, 1513, "fanfare3");
  Speech(t, 1514, "Da war mehr drin!");
  Speech(t, 1515, "Nicht bedient!");

  // Bidding and the Skat games.
  Speech(t, 1516, "Habe ich.");
  Speech(t, 1517, "Ich passe.");
  // French suits only: the German half would land on 1522 to 1525, which hold Hand to Ouvert.
  // Those suits sit at 1534 instead.
  PerSuit(t, 1518, "", "", false);
  Speech(t, 1522, "Hand");
  Speech(t, 1523, "Schneider angesagt");
  Speech(t, 1524, "Schwarz");
  Speech(t, 1525, "Ouvert");
  Speech(t, 1526, "Null");
  Speech(t, 1527, "Null Hand");
  Speech(t, 1528, "Null ouvert");
  Speech(t, 1529, "Null ouvert Hand");
  Speech(t, 1530, "Kontra!");
  Speech(t, 1531, "Re!");
  Speech(t, 1532, "Grand");
  Speech(t, 1533, "Ramsch");
  for (int s = 0; s < 4; ++s) Speech(t, 1534 + s, kGermanSuits[s]);  // a suit game with old German cards
  // Different numbers may carry the same words: 1549, 1558 and 1562 all say "Passe." The number is
  // the key, so such entries must not be merged.
  Speech(t, 1549, "Passe.");
  Speech(t, 1550, "Ja.");
  Speech(t, 1552, "Hallo, Sie sind dran!");
  Speech(t, 1553, "Schlafen Sie?");
  Speech(t, 1556, "Weg.");
  Speech(t, 1557, "Ohne mich.");
  Speech(t, 1558, "Passe.");
  Speech(t, 1561, "Hab ich.");
  Speech(t, 1562, "Passe.");
  Speech(t, 1563, "Dann wird geramscht.");
  Speech(t, 1565, "Ich gebe auf! Habe mich überreizt.");
  Speech(t, 1566, "Überreizt. Ich gebe auf.");
  Speech(t, 1574, "Nein danke.");
  Speech(t, 1578, "Ja, habe ich.");
  Speech(t, 1579, "Mit.");
  Speech(t, 1580, "Bin dabei.");
  Speech(t, 1581, "Gehe mit.");
  Speech(t, 1582, "Wir warten auf Sie!");
  Speech(t, 1584, "Ich spiele");
  Speech(t, 1585, "Immer noch.");
  Speech(t, 1586, "Da passe ich.");
  Speech(t, 1587, "Zu hoch für mich.");
  Speech(t, 1592, "Zwo");
  Speech(t, 1593, "Drei");
  Speech(t, 1594, "Vier");
  Speech(t, 1595, "Sieben");
  Speech(t, 1597, "Das war ein fetter Stich!");
  Speech(t, 1599, "Aufwachen, bitte!");

  // Doppelkopf and Schafkopf.
  Speech(t, 1600, "Keine Neunzig");
  Speech(t, 1601, "Keine Sechzig");
  Speech(t, 1602, "Keine Dreißig");
  Speech(t, 1603, "Gesund");
  Speech(t, 1604, "Vorbehalt");
  Speech(t, 1605, "Ich spiele");
  Speech(t, 1606, "Ein Karo-Solo");
  PerSuit(t, 1607, "", "-Solo");
  Speech(t, 1615, "Wenz");
  Speech(t, 1616, "Geier");
  PerSuit(t, 1617, "", "-Wenz");
  PerSuit(t, 1625, "", "-Geier");
  Speech(t, 1633, "Fleischlos");
  Speech(t, 1634, "Buben-König");
  Speech(t, 1635, "Damen-Buben");
  Speech(t, 1636, "Buben-Damen");
  Speech(t, 1637, "Königssolo");
  Speech(t, 1638, "Damen-Buben-König");
  Speech(t, 1639, "Hochzeit");
  Speech(t, 1640, "Ja");
  Speech(t, 1641, "Nein");
  Speech(t, 1642, "Wenz");
  Speech(t, 1643, "Geier");
  Speech(t, 1644, "Unter-König");
  Speech(t, 1645, "Ober-Unter");
  Speech(t, 1646, "Unter-Ober");
  Speech(t, 1647, "Ober-Unter-König");
  Speech(t, 1648, "Trumpfarmut");
  Speech(t, 1650, "Sau!");
  Speech(t, 1651, "Supersau!");
  Speech(t, 1652, "Die Sau ist da!");
  Speech(t, 1653, "Ein Fleischloser");
  PerSuit(t, 1654, "Reines ", "-Solo");
  Speech(t, 1700, "Weiter");
  Speech(t, 1701, "Ich spiele");
  Speech(t, 1702, "Ich spiele auch");
  Speech(t, 1703, "Ich ziehe zurück");
  Speech(t, 1704, "Betteln");
  Speech(t, 1705, "Sie!");
  PerSuit(t, 1707, "", "-Solo Tout");
  Speech(t, 1715, "Wenz Tout");
  Speech(t, 1716, "Geier Tout");
  PerSuit(t, 1717, "", "-Wenz Tout");
  PerSuit(t, 1725, "", "-Geier Tout");
  Speech(t, 1733, "Buben-König Tout");
  Speech(t, 1734, "Damen-Buben Tout");
  Speech(t, 1735, "Buben-Damen Tout");
  Speech(t, 1736, "Königssolo Tout");
  Speech(t, 1737, "Damen-Buben-König Tout");
  Speech(t, 1738, "Wenz Tout");
  Speech(t, 1739, "Geier Tout");
  Speech(t, 1740, "Unter-König Tout");
  Speech(t, 1741, "Ober-Unter Tout");
  Speech(t, 1742, "Unter-Ober Tout");
  Speech(t, 1743, "Ober-Unter-König Tout");
  // Ends at 1747 because 1748 to 1751 hold the German suits without "Tout"; a full PerSuit block
  // would collide with them.
  for (int s = 0; s < 4; ++s) Speech(t, 1744 + s, std::string("Reines ") + kFrenchSuits[s] + "-Solo Tout");
  for (int s = 0; s < 4; ++s) Speech(t, 1748 + s, std::string("Reines ") + kGermanSuits[s] + "-Solo");
  Speech(t, 1752, "Wenz");
  Speech(t, 1753, "Geier");
  // PerSuit always writes the French suits first, so a block with German suits alone needs its own
  // loop.
  for (int s = 0; s < 4; ++s) Speech(t, 1754 + s, std::string(kGermanSuits[s]) + "-Wenz");
  for (int s = 0; s < 4; ++s) Speech(t, 1758 + s, std::string(kGermanSuits[s]) + "-Geier");
  Speech(t, 1762, "Unter-König");
  Speech(t, 1763, "Ober-Unter");
  Speech(t, 1764, "Unter-Ober");
  Speech(t, 1765, "Ober-Unter-König");
  for (int s = 0; s < 4; ++s) Speech(t, 1770 + s, std::string("Ich spiele auf die ") + kFrenchSuits[s] + "-Sau");
  // The German half starts 8 above the French one, not 4 as in PerSuit; 1774 to 1777 have no
  // entry.
  for (int s = 0; s < 4; ++s) Speech(t, 1778 + s, std::string("Ich spiele auf die ") + kGermanSuits[s] + "-Sau");
  Speech(t, 1782, "Stock");
  Speech(t, 1784, "Supra!");
  Speech(t, 1785, "Und Supra!");
  Speech(t, 1786, "Resupra!");
  Speech(t, 1789, "Leaster");
  // Find needs ascending numbers. Sorting here means a new entry can be added anywhere above.
  std::sort(t.begin(), t.end(), [](const SoundEntry& a, const SoundEntry& b) { return a.number < b.number; });
  return t;
}

// Doppelkopf's names of the games that Schafkopf calls Wenz and Geier, as the
// Doppelkopf table writes them (with either card set).
std::vector<SoundEntry> BuildDoko() {
  // This table is not sorted afterwards, so the calls below must stay in ascending number order
  // for Find to work.
  std::vector<SoundEntry> t;
  Speech(t, 1615, "Buben-Solo");
  Speech(t, 1616, "Damen-Solo");
  // Replaces the shared "-Wenz" words number for number: 1617 is Karo-Buben-Solo here and
  // Karo-Wenz in the shared table.
  PerSuit(t, 1617, "", "-Buben-Solo");
  PerSuit(t, 1625, "", "-Damen-Solo");
  Speech(t, 1642, "Buben-Solo");
  Speech(t, 1643, "Damen-Solo");
  return t;
}

// Requires a table sorted by number. The result points into that table, so the table must outlive
// it.
const SoundEntry* Find(const std::vector<SoundEntry>& t, int16_t number) {
  auto it = std::lower_bound(t.begin(), t.end(), number,
                             [](const SoundEntry& e, int16_t n) { return e.number < n; });
  // The search stops at the first number not below the one asked for, so 1416 lands on 1417 and
  // must be rejected. A number above the last entry gives end, which may not be dereferenced.
  return it != t.end() && it->number == number ? &*it : nullptr;
}

}  // namespace

const std::vector<SoundEntry>& DokoSoundWords() {
  static const std::vector<SoundEntry> table = BuildDoko();
  return table;
}

const SoundEntry* FindDokoSound(int16_t number) {
  // 1615 gives "Buben-Solo" from the own table, while 1516 is not there and gives the shared "Habe
  // ich."
  const SoundEntry* own = Find(DokoSoundWords(), number);
  return own != nullptr ? own : FindSound(number);
}

// Build makes an entry for each value here, so a new bid needs no other edit in the table. Values
// must stay below 400, since the hand-written numbers start at 1400; the highest now is 360,
// giving 1360.
const std::vector<int16_t>& SpokenBidValues() {
  static const std::vector<int16_t> values = {
      17,  18,  20,  22,  23,  24,  27,  30,  33,  35,  36,  40,  44,  45,  46,  48,  50,  54,  55,  59,
      60,  63,  66,  70,  72,  77,  80,  81,  84,  88,  90,  96,  99,  100, 108, 110, 117, 120, 121, 126,
      130, 132, 135, 140, 143, 144, 150, 153, 154, 156, 160, 162, 165, 168, 170, 176, 180, 187, 192, 198,
      204, 210, 216, 240, 252, 264, 270, 288, 300, 324, 360};
  return values;
}

const std::vector<SoundEntry>& SoundTable() {
  static const std::vector<SoundEntry> table = Build();
  return table;
}

const SoundEntry* FindSound(int16_t number) { return Find(SoundTable(), number); }

// Works from the hundreds down: 264 gives "zweihundert", leaves 64, and ends as
// "zweihundertvierundsechzig".
std::string GermanNumberWords(int value) {
  static const char* const kOnes[20] = {"null",   "eins",     "zwei",     "drei",     "vier",
                                        "fünf",   "sechs",    "sieben",   "acht",     "neun",
                                        "zehn",   "elf",      "zwölf",    "dreizehn", "vierzehn",
                                        "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn"};
  // The first two places are empty because values below 20 are taken from kOnes and never get
  // here.
  static const char* const kTens[10] = {"",        "",        "zwanzig", "dreißig", "vierzig",
                                        "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};
  if (value < 0) return "minus " + GermanNumberWords(-value);
  std::string w;
  if (value >= 100) {
    const int h = value / 100;
    // One hundred takes "ein", not the "eins" of kOnes, so 100 reads "einhundert".
    w = (h == 1 ? std::string("ein") : GermanNumberWords(h)) + "hundert";
    value %= 100;
    // Stops here so that 200 does not end in "null".
    if (value == 0) return w;
  }
  if (value < 20) {
    if (value == 0 && w.empty()) return kOnes[0];
    return w + kOnes[value];
  }
  const int ones = value % 10;
  if (ones == 0) return w + kTens[value / 10];
  // German puts the ones before the tens, and a one loses its s: 121 becomes
  // "einhunderteinundzwanzig".
  return w + (ones == 1 ? std::string("ein") : kOnes[ones]) + "und" + kTens[value / 10];
}
