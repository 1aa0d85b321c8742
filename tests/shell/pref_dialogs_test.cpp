// The preference and rules dialogs, run through the headless dialog items with
// the templates of the program's resource script: what each item shows of
// the preference record, what OK writes back, the checks that keep a dialog
// open, and the layout of the templates themselves.
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/DialogItems.h"
#include "platform/headless/HeadlessUI.h"
#include "aicore/Kartenspiele.h"
#include "shell/PrefDialogs.h"
#include "shell/PrefFile.h"
#include "skat/base/FourPlayerPref.h"
#include "tests/shell/ShellFixture.h"
#include "views/PictManager.h"

namespace {

// ---------------------------------------------------------------------------
// The dialog templates of the resource script

struct Control {
  std::string keyword;
  std::string text;
  // A control with id -1 is not added to the headless dialog, since no procedure could address it,
  // but its rectangle still takes part in the layout test.
  int id = -1;
  tagRECT rect{};  // dialog units
  // Keywords without a kind of their own, GROUPBOX among them, stay Static.
  headless::ItemKind kind = headless::ItemKind::Static;
};
// One dialog of the script; width and height are in the same dialog units as the rectangles of its
// controls, so the two can be compared directly.
struct Template {
  int id = 0;
  int width = 0, height = 0;
  std::vector<Control> controls;
};

// Just these two symbolic names are understood. Another name makes std::stoi throw and so fails
// the test that reads the script, while "-1" is read as a normal number.
int IdOf(const std::string& token) {
  if (token == "IDOK") return IDOK;
  if (token == "IDCANCEL") return IDCANCEL;
  return std::stoi(token);
}

// The comma-separated fields of a control line; quoted texts keep their quotes out.
std::vector<std::string> Fields(const std::string& rest) {
  std::vector<std::string> out;
  std::string cur;
  // Inside quotes a comma is text, not a separator: "Ja, gern", 12, 10 gives the three fields Ja,
  // gern and 12 and 10.
  bool quoted = false;
  for (char c : rest) {
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (c == ',' && !quoted) {
      out.push_back(cur);
      cur.clear();
      continue;
    }
    // Blanks are dropped only before a field's first character, so those between the words of an
    // unquoted field remain.
    if (!quoted && (c == ' ' || c == '\t') && cur.empty()) continue;
    cur += c;
  }
  // The last field has no comma behind it and must be added here; an empty input therefore gives
  // one empty field.
  out.push_back(cur);
  // The carriage return is left over when a script with Windows line ends is read by std::getline
  // on a platform that keeps it.
  for (std::string& f : out)
    while (!f.empty() && (f.back() == ' ' || f.back() == '\r')) f.pop_back();
  return out;
}

// Walks through the script line by line. A DIALOGEX line opens a template, END closes it, and the
// lines between become controls of the open one. A script that cannot be opened gives a test
// failure and an empty map.
std::map<int, Template> ReadTemplates() {
  std::map<int, Template> all;
  std::ifstream in(KARTOLAN_DIALOGS_RC);
  EXPECT_TRUE(in.good()) << KARTOLAN_DIALOGS_RC;
  std::string line;
  // Null means outside a dialog. The pointer stays valid while further templates are added,
  // because std::map does not move its elements.
  Template* current = nullptr;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first.empty() || first.rfind("//", 0) == 0) continue;
    std::string second;
    // The cast is needed since std::isdigit is undefined for negative char values. The second word
    // is taken from the stream only after a number, so what is left in it then is the rectangle of
    // the dialog.
    if (std::isdigit(static_cast<unsigned char>(first[0])) && (words >> second) && second == "DIALOGEX") {
      std::string rest;
      std::getline(words, rest);
      std::vector<std::string> f = Fields(rest);
      current = &all[std::stoi(first)];
      current->id = std::stoi(first);
      // The fields are x, y, width and height; the position of the dialog plays no part in the
      // tests.
      current->width = std::stoi(f[2]);
      current->height = std::stoi(f[3]);
      continue;
    }
    // Skips the header lines of a dialog as well as whatever stands outside one, such as other
    // resources, which have no open template.
    if (current == nullptr || first == "BEGIN" || first == "STYLE" || first == "CAPTION" || first == "FONT")
      continue;
    if (first == "END") {
      current = nullptr;
      continue;
    }
    // Cuts from the original line and not from the word stream, so that the blanks inside quoted
    // texts survive for Fields.
    std::string rest = line.substr(line.find(first) + first.size());
    std::vector<std::string> f = Fields(rest);
    Control c;
    c.keyword = first;
    // Index of the field where x, y, width and height begin. It depends on the keyword, because
    // the fields before the rectangle differ in number.
    size_t at = 0;
    // These two have no text: the id is field 0 and the rectangle starts at field 1.
    if (first == "COMBOBOX" || first == "EDITTEXT") {
      c.id = IdOf(f[0]);
      at = 1;
    } else if (first == "CONTROL") {
      c.text = f[0];
      c.id = IdOf(f[1]);
      c.kind = headless::ItemKind::OwnerDraw;
      // A CONTROL line has text, id, class and style before its rectangle, hence field 4.
      at = 4;
    } else {
      c.text = f[0];
      c.id = IdOf(f[1]);
      // Text and id come first here, so the rectangle starts at field 2.
      at = 2;
    }
    int x = std::stoi(f[at]), y = std::stoi(f[at + 1]), w = std::stoi(f[at + 2]), h = std::stoi(f[at + 3]);
    if (first == "COMBOBOX") h = 12;  // the closed box; the rest is its list
    // The script gives width and height, the rectangle needs edges: 10, 20, 50, 12 becomes left
    // 10, top 20, right 60, bottom 32.
    c.rect = {x, y, x + w, y + h};
    if (first == "AUTOCHECKBOX") c.kind = headless::ItemKind::CheckBox;
    if (first == "AUTORADIOBUTTON" || first == "RADIOBUTTON") c.kind = headless::ItemKind::RadioButton;
    if (first == "COMBOBOX") c.kind = headless::ItemKind::ComboBox;
    if (first == "EDITTEXT") c.kind = headless::ItemKind::Edit;
    if (first == "PUSHBUTTON" || first == "DEFPUSHBUTTON") c.kind = headless::ItemKind::Button;
    current->controls.push_back(c);
  }
  return all;
}

// The script is read once, at the first call. The map then lives until the process ends, which
// RegisterTemplates relies on when it hands out pointers into it.
const std::map<int, Template>& Templates() {
  static const std::map<int, Template> all = ReadTemplates();
  return all;
}

void RegisterTemplates() {
  for (const auto& [id, t] : Templates()) {
    // The lambda runs later, when a dialog is opened, and needs a pointer that is still good then.
    // A structured binding such as t cannot be captured before C++20, so a plain pointer to the
    // map's element is used.
    const Template* tp = &t;
    headless::RegisterDialogTemplate(id, [tp](HWND dialog) {
      for (const Control& c : tp->controls)
        if (c.id != -1) headless::AddItem(dialog, c.id, c.kind, c.rect, c.text.c_str());
    });
  }
}

// ---------------------------------------------------------------------------

class PrefDialogs : public ShellTest {
 protected:
  // The preferences are loaded before anything else, since the tests read and write gSkatPref,
  // DopPref and SchPref without checking for null.
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(LoadPreference());
    owner = headless::NewWindow("main", {0, 0, 640, 480});
    ghWndMain = owner;
    RegisterTemplates();
    // Default hooks at the start, so a test sets only the ones it wants to watch or answer.
    gPrefDialogHooks = PrefDialogHooks();
  }
  void TearDown() override {
    // A test's hooks may lead to its local variables, as appliedAt does, so they must not outlive
    // the test.
    gPrefDialogHooks = PrefDialogHooks();
    gOpenGame = 0;
    gPlayMitStory = 0;
    ghWndMain = nullptr;
    // The windows go away after ghWndMain is cleared, so the global does not keep pointing to the
    // removed main window.
    headless::Reset();
    ShellTest::TearDown();
  }

  // Runs a dialog; `user` plays the user (it sees the dialog after its
  // set-up) and returns with the dialog still open or closed.
  bool Run(int16_t id, DLGPROC procedure, std::function<void(HWND)> user, LPARAM parameter = 0) {
    // The driver is called with the dialog while RunPrefDialog is still running, so `user` may
    // capture locals of the test by reference. The result is true after an accepted OK and false
    // after Cancel.
    headless::SetDialogDriver([user](HWND d) { user(d); });
    return RunPrefDialog(owner, id, procedure, parameter);
  }
  // Sends the command alone and does not touch the item's state. A test that picks a radio button
  // this way sets it with SetSchalter first.
  static void Press(HWND d, int16_t id) { headless::Send(d, WM_COMMAND, static_cast<WPARAM>(id), 0); }
  // The new state is set before the command is sent, because the procedure reads the switch when
  // it handles the command.
  static void Click(HWND d, int16_t id, bool on) {
    SetSchalter(d, id, on ? 1 : 0);
    Press(d, id);
  }
  // Tells inside a driver whether the last Press closed the dialog; this is how an accepted OK is
  // told from a refused one.
  static bool Ended(HWND d) { return headless::WindowOf(d)->ended; }
  // A missing item is reported as a failure, but the caller still gets a valid reference, to a
  // shared empty item, so the rest of the driver can run on instead of crashing.
  static headless::Item& ItemOf(HWND d, int16_t id) {
    headless::Item* item = headless::ItemOf(d, id);
    EXPECT_NE(item, nullptr) << id;
    static headless::Item none;
    return item != nullptr ? *item : none;
  }
  static std::string Text(HWND d, int16_t id) { return ItemOf(d, id).text; }
  // Writes the text directly into the item without sending a command, so the procedure meets it at
  // the next Press.
  static void SetText(HWND d, int16_t id, const std::string& text) { ItemOf(d, id).text = text; }
  // Looks through the boxes recorded since the last sink.Clear for a part of the text, so a test
  // need not repeat the full wording or know the order of the boxes.
  bool BoxSaid(const char* part) {
    for (const MessageBoxRequest& b : sink.boxes)
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }

  HWND owner = nullptr;
};

// ---------------------------------------------------------------------------
// Switches: each item shows its field and OK writes it back, both ways.

struct Switch {
  // One row of the switch table: where the switch is, and how to reach its field without naming
  // the field's type in the test.
  int16_t dialog;
  int16_t item;     // checked for `on`
  int16_t partner;  // the radio button checked for `off` (0: a check box)
  const char* name;
  // The stored values, which need not be 1 and 0: the story choice stores 2 or 1, and item 212
  // stores 24 against the 36 of its partner.
  int32_t on, off;
  int32_t (*get)(const SkatDisplayPref&);
  void (*set)(SkatDisplayPref&, int32_t);
};

// The lambdas capture nothing and so convert to the plain function pointers of Switch. The
// reference has to be removed from the type because decltype of an array element such as
// nameVoice[0] is a reference, while that of a simple member is not. The field's name becomes the
// text shown in a failure.
#define KSWITCH(dlg, item, partner, field, on, off)                                                  \
  Switch {                                                                                            \
    dlg, item, partner, #field, on, off, [](const SkatDisplayPref& p) -> int32_t { return p.field; }, \
        [](SkatDisplayPref& p, int32_t v) { p.field = static_cast<std::remove_reference_t<decltype(p.field)>>(v); }            \
  }

// A group of three buttons appears as two rows with a common partner: for the card size, 250 and
// 252 are both tested against the medium button 251.
const Switch kSwitches[] = {
    KSWITCH(1501, 256, 0, reduceByTaskbar, 1, 0),
    KSWITCH(1501, 260, 261, storyMode, 2, 1),
    KSWITCH(1501, 200, 0, smallCardsInWindows, 1, 0),
    KSWITCH(1501, 257, 0, animationOn, 1, 0),
    KSWITCH(1501, 203, 0, cardSortOn, 1, 0),
    KSWITCH(1501, 208, 0, suitOrderKreuzFirst, 1, 0),
    KSWITCH(1501, 204, 205, sortLeft, 1, 0),
    KSWITCH(1501, 210, 211, bubenInSequence, 1, 0),
    KSWITCH(1501, 212, 213, trumpsInSequence, 1, 0),
    KSWITCH(1501, 206, 207, karoLeft, 1, 0),
    KSWITCH(1501, 218, 0, collectPauseOn, 1, 0),
    KSWITCH(1501, 301, 302, oneClickPlay, 1, 0),
    KSWITCH(1501, 303, 0, showCardsOnGiveUp, 1, 0),
    KSWITCH(1501, 215, 0, keepStatistics, 1, 0),
    KSWITCH(1501, 250, 251, cardSize, kCardSizeSmall, kCardSizeMedium),
    KSWITCH(1501, 252, 251, cardSize, kCardSizeLarge, kCardSizeMedium),
    KSWITCH(1504, 202, 0, withLeistung, 1, 0),
    KSWITCH(1504, 203, 0, withRamsch, 1, 0),
    KSWITCH(1504, 204, 0, jungfrauWith0, 1, 0),
    KSWITCH(1504, 205, 0, augenAsLoss, 1, 0),
    KSWITCH(1504, 206, 0, withKontraRe, 1, 0),
    KSWITCH(1504, 207, 0, kontraReAlways, 1, 0),
    KSWITCH(1504, 208, 0, lostHandDouble, 1, 0),
    KSWITCH(1504, 209, 0, wrongCardLoses, 1, 0),
    KSWITCH(1504, 211, 210, grandValue24, 1, 0),
    KSWITCH(1504, 216, 215, schneiderAt91, 1, 0),
    KSWITCH(1504, 212, 214, grandOuvertValue, 24, 36),
    KSWITCH(1504, 213, 214, grandOuvertValue, 30, 36),
    KSWITCH(1504, 231, 0, nameVoice[0], 2, 5),
    KSWITCH(1505, 200, 0, soundOn, 1, 0),
    KSWITCH(1505, 202, 0, soundGroups[kSoundGreeting], 1, 0),
    KSWITCH(1505, 203, 0, soundGroups[kSoundBids], 1, 0),
    KSWITCH(1505, 204, 0, soundGroups[kSoundShuffle], 1, 0),
    KSWITCH(1505, 205, 0, soundGroups[kSoundStartPlay], 1, 0),
    KSWITCH(1505, 206, 0, soundGroups[kSoundPlayCard], 1, 0),
    KSWITCH(1505, 207, 0, soundGroups[kSoundSayings], 1, 0),
    KSWITCH(1505, 208, 0, soundGroups[kSoundFun], 1, 0),
    KSWITCH(1505, 209, 0, soundGroups[kSoundWon], 1, 0),
    KSWITCH(1505, 210, 0, soundGroups[kSoundLost], 1, 0),
    KSWITCH(1503, 117, 0, withPflichtsoli, 1, 0),
    KSWITCH(1503, 218, 220, timeLimitMode, 2, 1),
};

// The key dialog 1502 is not covered here and would fall to the sound procedure, so the Cancel
// test picks its procedure separately.
DLGPROC ProcedureOf(int16_t dialog) {
  switch (dialog) {
    case 1501: return DlgSkatScreenPref;
    case 1503: return DlgSkatMoreRulesPref;
    case 1504: return DlgSkatRulesPref;
    default: return DlgSkatSoundPref;
  }
}

TEST_F(PrefDialogs, EverySwitchShowsItsFieldAndOkWritesItBack) {
  // Runs a row in both directions. For toOn the field starts with its off value and the user
  // switches it on; the second pass goes the other way.
  for (const Switch& s : kSwitches) {
    for (bool toOn : {true, false}) {
      SCOPED_TRACE(std::string(s.name) + (toOn ? " on" : " off"));
      SkatDisplayPref& p = *gSkatPref;
      // What the switch depends on is on; everything else as the defaults.
      p.withRamsch = p.withKontraRe = p.cardSortOn = p.animationOn = 1;
      // Official rules would lock items such as 203 and 206 of the rules dialog, and a high room
      // motif would force the animation off, so both are kept out of the way.
      p.officialRules = 0;
      p.roomMotif = 1;
      // The compulsory solos of item 117 are open only when the series ends after a number of
      // games.
      p.seriesEndRule = kSpielEndeSpiele;
      // The further rules take the play mode from this global, and a league would lock the end
      // rules there.
      gLocalMode = kPlayModeTable;
      s.set(p, toOn ? s.off : s.on);
      // Stays false if the driver is not reached at all, so a dialog that fails to open cannot
      // pass as correct.
      bool shown = false;
      bool ok = Run(s.dialog, ProcedureOf(s.dialog), [&](HWND d) {
        // The dialog must still show the old value: when switching on, the item has to be
        // unchecked, when switching off, checked.
        shown = (Schalter(d, s.item) != 0) == !toOn;
        if (s.partner != 0) {
          EXPECT_EQ(Schalter(d, s.partner) != 0, toOn);
        }
        SetSchalter(d, s.item, toOn ? 1 : 0);
        // Both radio buttons are set by hand, so exactly one of the pair is checked when OK reads
        // them.
        if (s.partner != 0) SetSchalter(d, s.partner, toOn ? 0 : 1);
        Press(d, IDOK);
      });
      EXPECT_TRUE(ok);
      EXPECT_TRUE(shown);
      EXPECT_EQ(s.get(p), toOn ? s.on : s.off);
    }
  }
}

TEST_F(PrefDialogs, CancelLeavesEveryPreferenceAsItWas) {
  // Compares the complete stored image before and after, so a change in a field this test does not
  // name is noticed as well.
  std::vector<uint8_t> before(kSkatPrefImageSize), after(kSkatPrefImageSize);
  WriteSkatPrefImage(*gSkatPref, before.data());
  for (int16_t dialog : {1501, 1502, 1503, 1504, 1505}) {
    DLGPROC procedure = dialog == 1502 ? DlgSkatKeyPref : ProcedureOf(dialog);
    bool ok = Run(dialog, procedure, [&](HWND d) {
      // Turns over the check boxes only; radio buttons and texts keep what the dialog put there.
      for (const headless::Item& item : headless::WindowOf(d)->items)
        if (item.kind == headless::ItemKind::CheckBox) SetSchalter(d, static_cast<int16_t>(item.id), !item.checked);
      Press(d, IDCANCEL);
    });
    EXPECT_FALSE(ok) << dialog;
    EXPECT_FALSE(gDlogReturn);
  }
  WriteSkatPrefImage(*gSkatPref, after.data());
  EXPECT_EQ(before, after);
}

// ---------------------------------------------------------------------------
// Texts and numbers

TEST_F(PrefDialogs, NamesAndCurrencyAreCutToTheirFieldWidth) {
  // Filled up beforehand, so that a missing terminator or old text left behind would show.
  char small[8] = "xxxxxxx";
  StoreFieldText(small, sizeof small, "Kreuzbube");
  // Eight bytes hold seven characters and the terminator, so "Kreuzbube" loses its last two
  // letters.
  EXPECT_STREQ(small, "Kreuzbu");
  StoreFieldText(small, sizeof small, "");
  EXPECT_STREQ(small, "");

  const std::string longName(300, 'n');
  ASSERT_TRUE(Run(1504, DlgSkatRulesPref, [&](HWND d) {
    // Item 232 belongs to name 0, 221 to name 1 and 224 to name 3. Name 2 is not edited here and
    // must come through OK unchanged.
    EXPECT_EQ(Text(d, 232), gSkatPref->playerName[0]);
    EXPECT_EQ(Text(d, 221), "Dediro");
    EXPECT_EQ(Text(d, 224), gSkatPref->playerName[3]);
    SetText(d, 232, longName);
    SetText(d, 221, "Lena");
    SetText(d, 224, "Paul");
    Press(d, IDOK);
  }));
  EXPECT_EQ(std::strlen(gSkatPref->playerName[0]), static_cast<size_t>(kPrefNameSize - 1));
  EXPECT_STREQ(gSkatPref->playerName[1], "Lena");
  EXPECT_STREQ(gSkatPref->playerName[3], "Paul");
  EXPECT_STREQ(gSkatPref->playerName[2], "Vadaded") << "the unused name stays";

  ASSERT_TRUE(Run(1501, DlgSkatScreenPref, [&](HWND d) {
    EXPECT_EQ(Text(d, 262), "Pfennig");
    SetText(d, 262, std::string(400, 'e'));
    Press(d, IDOK);
  }));
  // strnlen stops at the end of the field. Without a terminator it would return the full size, one
  // more than expected, instead of reading on into the next field.
  EXPECT_EQ(strnlen(SchPref()->schCurrency, sizeof SchPref()->schCurrency), sizeof SchPref()->schCurrency - 1);
}

// The largest room size has no button of its own: OK keeps it, and a
// button picked from it is taken.
TEST_F(PrefDialogs, ScreenOkKeepsTheLargestRoomSize) {
  gSkatPref->cardSize = 3;
  ASSERT_TRUE(Run(1501, DlgSkatScreenPref, [&](HWND d) {
    // With none of the three buttons checked, OK has no new size to store and leaves the 3 in
    // place.
    for (int16_t id : {250, 251, 252}) EXPECT_EQ(Schalter(d, id), 0) << id;
    Press(d, IDOK);
  }));
  EXPECT_EQ(gSkatPref->cardSize, 3);
  ASSERT_TRUE(Run(1501, DlgSkatScreenPref, [&](HWND d) {
    SetSchalter(d, 250, 1);
    Press(d, IDOK);
  }));
  // Picking the small button replaces the size that has no button, so the special case does not
  // lock the user in.
  EXPECT_EQ(gSkatPref->cardSize, 1);
}

// The Doppelkopf program plays at the table: its story has no rooms, so the
// story choice is neither chosen nor open, and OK keeps the stored mode.
TEST_F(PrefDialogs, DoppelkopfOffersNoStory) {
  gSkatPref->storyMode = 2;
  // The fixture does not restore this flag, so the test keeps the old value and puts it back
  // itself.
  const unsigned char saved = gIsReroAbout;
  gIsReroAbout = 1;
  ASSERT_TRUE(Run(1501, DlgSkatScreenPref, [&](HWND d) {
    // The record says 2, the story, yet the dialog shows the table button as chosen. OK must
    // therefore not write the shown choice back.
    EXPECT_EQ(Schalter(d, 260), 0);
    EXPECT_EQ(Schalter(d, 261), 1);
    EXPECT_FALSE(ItemOf(d, 260).enabled);
    Press(d, IDOK);
  }));
  gIsReroAbout = saved;
  EXPECT_EQ(gSkatPref->storyMode, 2);
  // Skat keeps offering it.
  EXPECT_FALSE(Run(1501, DlgSkatScreenPref, [&](HWND d) {
    EXPECT_EQ(Schalter(d, 260), 1);
    EXPECT_TRUE(ItemOf(d, 260).enabled);
    Press(d, IDCANCEL);
  }));
}

// The sound dialog names the words of the program's own game.
TEST_F(PrefDialogs, SoundWordsAreThoseOfTheProgramsGame) {
  const unsigned char rero = gIsReroAbout, schaf = gIsSchaffAbout;
  struct Case {
    unsigned char rero, schaf;
    const char* words;
  };
  // One of the two flags is set in each case, and the text of item 203 has to follow it.
  for (const Case& c : {Case{1, 0, "Re, Kontra, keine 90,..."}, Case{0, 1, "Weiter, Ich spiele, Kontra,..."}}) {
    gIsReroAbout = c.rero;
    gIsSchaffAbout = c.schaf;
    EXPECT_FALSE(Run(1505, DlgSkatSoundPref, [&](HWND d) {
      EXPECT_EQ(Text(d, 203), c.words);
      Press(d, IDCANCEL);
    }));
  }
  gIsReroAbout = rero;
  gIsSchaffAbout = schaf;
}

TEST_F(PrefDialogs, PausesMustBeNumbersBeforeOkCloses) {
  gSkatPref->playPause = 10;
  gSkatPref->collectPause = 20;
  ASSERT_TRUE(Run(1501, DlgSkatScreenPref, [&](HWND d) {
    EXPECT_EQ(Text(d, 216), "10");
    EXPECT_EQ(Text(d, 217), "20");
    // Covers a word, an empty field, a negative number and one that is too large. The same dialog
    // stays open through all four tries, and each refusal adds exactly one beep.
    for (const char* bad : {"abc", "", "-3", "99999"}) {
      SetText(d, 216, bad);
      int beeps = sink.beeps;
      Press(d, IDOK);
      EXPECT_FALSE(Ended(d)) << bad;
      EXPECT_EQ(sink.beeps, beeps + 1) << bad;
    }
    // Blanks around a number are accepted: " 7 " is stored as 7.
    SetText(d, 216, " 7 ");
    SetText(d, 217, "35");
    Press(d, IDOK);
    EXPECT_TRUE(Ended(d));
  }));
  EXPECT_EQ(gSkatPref->playPause, 7);
  EXPECT_EQ(gSkatPref->collectPause, 35);
}

TEST_F(PrefDialogs, ScreenApplyAndOkApplyTheChangeAtOnce) {
  // The hook's lambda captures nothing and can reach only static data. Being static, the list
  // would keep entries from an earlier run in the same process, hence the clear.
  static std::vector<int> applied;
  applied.clear();
  gPrefDialogHooks.chgPreference = [](bool size, bool tiny, bool layout, bool mode) {
    // Notes a 1 only if size, tiny and layout are reported as changed and the mode is not; another
    // combination leaves a 0 that the comparison at the end finds.
    applied.push_back(size && tiny && layout && !mode ? 1 : 0);
  };
  gSkatPref->animationOn = 1;
  gSkatPref->animationSkips = 4;  // a bit the dialog does not show
  ASSERT_TRUE(Run(1501, DlgSkatScreenPref, [&](HWND d) {
    EXPECT_TRUE(IsOnlyXEnableControlMac(d, 258));
    // Item 258 follows the animation switch at once, before OK or Apply is pressed.
    Click(d, 257, false);
    EXPECT_FALSE(IsOnlyXEnableControlMac(d, 258)) << "the animation options need the animation";
    Click(d, 257, true);
    SetSchalter(d, 259, 1);
    // Item 214 applies the settings without closing, so the record can be checked while the dialog
    // is still open.
    Press(d, 214);
    EXPECT_FALSE(Ended(d));
    // Box 259 sets bit 2 and the hidden bit 4 has to survive: 4 | 2 is 6, where a plain overwrite
    // would leave 2.
    EXPECT_EQ(gSkatPref->animationSkips, 4 | 2);
    Click(d, 203, false);
    // With sorting off the choices of how to sort have no effect, so the whole group is locked.
    for (int16_t id : {204, 205, 206, 207, 208, 210, 211, 212, 213}) EXPECT_FALSE(IsOnlyXEnableControlMac(d, id)) << id;
    Press(d, IDOK);
  }));
  // Two calls in all, one from Apply and one from OK.
  EXPECT_EQ(applied, (std::vector<int>{1, 1}));
  EXPECT_EQ(gSkatPref->cardSortOn, 0);
}

TEST_F(PrefDialogs, MotifListAndHighMotifsTurnTheAnimationOff) {
  // The name at index 1 is empty and gets no entry, so "Markt" directly follows "Hafen" in the
  // list.
  gPrefDialogHooks.roomName = [](int index) -> const char* { return index == 0 ? "Hafen" : index == 2 ? "Markt" : ""; };
  gSkatPref->roomMotif = 8;
  gSkatPref->animationOn = 1;
  ASSERT_TRUE(Run(1501, DlgSkatScreenPref, [&](HWND d) {
    EXPECT_EQ(ItemOf(d, 304).entries,
              (std::vector<std::string>{"B\xFC" "cher", "Standard", "Bucht", "Wald", "Gebirge", "W\xFCste", "Hafen", "Markt"}));
    // List places count from 0 and motifs from 1: motif 8 is shown at place 7, and place 2 is
    // later stored as motif 3.
    EXPECT_EQ(ItemOf(d, 304).selection, 7);
    // The record has the animation on, but motif 8 rules it out, so the switch already comes up
    // unchecked.
    EXPECT_FALSE(Schalter(d, 257));
    ItemOf(d, 304).selection = 2;
    Press(d, IDOK);
  }));
  EXPECT_EQ(gSkatPref->roomMotif, 3);
  EXPECT_EQ(gSkatPref->animationOn, 0);
  ASSERT_TRUE(Run(1501, DlgSkatScreenPref, [&](HWND d) {
    // The user checks the animation and then takes place 6, which is motif 7; the motif wins when
    // OK stores the two.
    SetSchalter(d, 257, 1);
    ItemOf(d, 304).selection = 6;
    Press(d, IDOK);
  }));
  EXPECT_EQ(gSkatPref->roomMotif, 7);
  EXPECT_EQ(gSkatPref->animationOn, 0) << "a town motif turns the animation off";
}

// ---------------------------------------------------------------------------
// Keys

TEST_F(PrefDialogs, KeysTakeOneCharacterEachAndTheDefaultsComeBack) {
  // Thirteen keys for items 201 to 213. They are copied as bytes without a terminator, since the
  // field is an array of characters and not a text.
  std::memcpy(gSkatPref->ownKeys, "qwertzuiopasd", 13);
  ASSERT_TRUE(Run(1502, DlgSkatKeyPref, [&](HWND d) {
    EXPECT_EQ(Text(d, 201), "q");
    EXPECT_EQ(Text(d, 213), "d");
    // Fills the items with the default keys. The record is written only by OK, so the user can
    // still change single keys afterwards, as the next steps do.
    Press(d, 200);
    std::string keys;
    for (int16_t id = 201; id <= 213; ++id) keys += Text(d, id);
    EXPECT_EQ(keys, "4682phnaldb-+");
    SetText(d, 205, "xy");
    Press(d, IDOK);
    // Two characters in one field are refused with a note; the other texts stay in the dialog for
    // the next try.
    EXPECT_FALSE(Ended(d));
    EXPECT_TRUE(BoxSaid("maximal 1 Zeichen"));
    SetText(d, 205, "x");
    SetText(d, 213, "");
    Press(d, IDOK);
  }));
  // The emptied last key is stored as a zero byte. The length 13 has to be given, because a string
  // built from the literal alone would end before that byte.
  EXPECT_EQ(std::string(gSkatPref->ownKeys, 13), std::string("4682xhnaldb-\0", 13));
  EXPECT_EQ(gSkatPref->ownKeys[13], 0);
}

// ---------------------------------------------------------------------------
// Rules: styles, voices, the play mode and the league and cup fields

TEST_F(PrefDialogs, StyleCodesRoundTripThroughTheListsAlsoInAStoryRoom) {
  // The lists have twenty places. Going from place to code and back must lead to the same place,
  // or opening the dialog and pressing OK would change a style.
  for (int16_t c = 0; c < 20; ++c) {
    EXPECT_EQ(StyleListFromCode(StyleCodeFromList(c)), c);
    EXPECT_EQ(HintListFromCode(HintCodeFromList(c)), c);
  }
  // Codes are not list places: the style at place 5 has code 15, and below the voice at place 3
  // has code 5.
  EXPECT_EQ(StyleCodeFromList(5), 15);
  for (int16_t p = 0; p < 6; ++p) EXPECT_EQ(VoiceListFromCode(VoiceCodeFromList(p)), p);
  EXPECT_EQ(VoiceCodeFromList(3), 5);

  struct Room {
    int16_t room, first;
  };
  // A story room leaves out the weak styles at the front. Room 6 starts with place 4 and keeps 16
  // of the 20 entries, room 8 starts with place 12 and keeps 8.
  for (Room r : {Room{0, 0}, Room{6, 4}, Room{8, 12}}) {
    // Static because the hook's lambda captures nothing; it reads the value of the current pass.
    static int16_t room;
    room = r.room;
    gPrefDialogHooks.currentRoom = [] { return room; };
    gSkatPref->seatStyle[1] = 15;
    ASSERT_TRUE(Run(1504, DlgSkatRulesPref, [&](HWND d) {
      EXPECT_EQ(ItemOf(d, 223).entries.size(), static_cast<size_t>(20 - r.first));
      // The stored style is place 5 of the full list, so it appears at 5 - 4 = 1 in room 6. In
      // room 8 it is not offered, and no selection is expected.
      if (r.first <= 5) {
        EXPECT_EQ(ItemOf(d, 223).selection, 5 - r.first);
      }
      // In room 8 the difference is 5 - 12 = -7, so the first entry is taken instead.
      ItemOf(d, 223).selection = 5 - r.first < 0 ? 0 : 5 - r.first;
      ItemOf(d, 226).selection = 0;
      Press(d, IDOK);
    }));
    // The place in the shortened list has to be shifted back by `first` before it is turned into a
    // code; otherwise room 6 would store the style of place 1 in place of code 15.
    EXPECT_EQ(gSkatPref->seatStyle[1], r.first <= 5 ? 15 : StyleCodeFromList(r.first));
    EXPECT_EQ(gSkatPref->seatStyle[2], StyleCodeFromList(r.first));
    EXPECT_EQ(gSkatPref->seatStyle[0], StyleCodeFromList(r.first));
  }
}

TEST_F(PrefDialogs, VoicesThatDoNotSuitThePersonAreStoredWithANote) {
  ASSERT_TRUE(Run(1504, DlgSkatRulesPref, [&](HWND d) {
    EXPECT_EQ(ItemOf(d, 222).selection, 1);  // the default voice 2
    ItemOf(d, 222).selection = 4;            // "2.Mann"
    ItemOf(d, 225).selection = 0;            // "1.Frau"
    Press(d, IDOK);
  }));
  // Both voices are stored in spite of the notes, which only inform. Place 4 has code 6 and place
  // 0 has code 1.
  EXPECT_EQ(gSkatPref->nameVoice[1], 6);
  EXPECT_EQ(gSkatPref->nameVoice[3], 1);
  EXPECT_TRUE(BoxSaid("eine m\xE4nnliche Stimme einer weiblichen"));
  EXPECT_TRUE(BoxSaid("eine weibliche Stimme einer m\xE4nnlichen"));
}

TEST_F(PrefDialogs, ChoosingALeagueStoresTheNewModeAndSwitchesTheServerOn) {
  static int modeChanges;
  modeChanges = 0;
  // Counts only the calls that report a changed mode; calls for other changes add nothing.
  gPrefDialogHooks.chgPreference = [](bool, bool, bool, bool mode) { modeChanges += mode ? 1 : 0; };
  gSkatPref->playMode = kPlayModeTable;
  gSkatPref->serverMode = 0;
  gSkatPref->seriesEndRule = kSpielEndeSpiele;
  gPlayMitStory = 0;
  // The driver is set directly, without Run, because HandleSpielartMenu opens the dialog itself.
  headless::SetDialogDriver([&](HWND d) {
    EXPECT_FALSE(IsOnlyXEnableControlMac(d, kRulesTyp));
    SetSchalter(d, kRulesLiga, 1);
    Press(d, kRulesLiga);
    // The test sets only the league button; unchecking the table button is the work of the
    // procedure when it gets the command.
    EXPECT_FALSE(Schalter(d, kRulesPlayerTable));
    EXPECT_TRUE(IsOnlyXEnableControlMac(d, kRulesTyp));
    EXPECT_FALSE(IsOnlyXEnableControlMac(d, 223)) << "the seats' styles are the league's";
    EXPECT_FALSE(IsOnlyXEnableControlMac(d, 230)) << "the match days follow from the players";
    SetText(d, 228, "9");
    SetText(d, 229, "15");
    Press(d, IDOK);
  });
  HandleSpielartMenu(owner, 0, 0);
  EXPECT_EQ(gSkatPref->playMode, kPlayModeLiga) << "the new mode is kept";
  EXPECT_EQ(gSkatPref->serverMode, 1);
  // The mode came from the dialog with the server mode off, so the switch has to be noted for the
  // rest of the program too.
  EXPECT_TRUE(gChgServerMode);
  EXPECT_EQ(modeChanges, 1);
  EXPECT_EQ(gSkatPref->ligaPlayers, 9);
  // Nine players form 84 different trios, and three tables play at a time: 84 / 3 is 28 match
  // days.
  EXPECT_EQ(gSkatPref->ligaMatchDays, 28);
  // A league ends with its match days, so the end after a number of games is replaced although the
  // user did not touch it.
  EXPECT_EQ(gSkatPref->seriesEndRule, kSpielEndeNie);
  EXPECT_TRUE(BoxSaid("Servermodus"));

  // Back to learning mode: the server mode goes off, the mode is stored.
  sink.Clear();
  ASSERT_TRUE(Run(1504, DlgSkatRulesPref, [&](HWND d) {
    EXPECT_TRUE(Schalter(d, kRulesLiga));
    SetSchalter(d, kRulesLearn, 1);
    // Learning mode is the way back: it needs no server, so OK turns the server mode off again and
    // says so.
    Press(d, kRulesLearn);
    Press(d, IDOK);
  }));
  EXPECT_EQ(gSkatPref->playMode, kPlayModeLearn);
  EXPECT_EQ(gSkatPref->serverMode, 0);
  EXPECT_TRUE(BoxSaid("Lernmodus"));
}

TEST_F(PrefDialogs, LeagueAndCupFieldsAreCheckedBeforeOkCloses) {
  gPlayMitStory = 0;
  struct Case {
    int16_t kind;
    const char *players, *games, *days;
    const char* refusal;  // null: accepted
  };
  // The limits are tried from both sides. The long numbers, one with dots and one beyond 32 bits,
  // must be refused as too large and not be cut or wrapped into a value that fits; "zehn" must not
  // pass as a number either.
  const Case cases[] = {
      {kRulesLiga, "51", "15", "", "maximal 50 Personen"},
      {kRulesLiga, "3", "15", "", "maximal 50 Personen"},
      {kRulesLiga, "99999999", "15", "", "maximal 50 Personen"},
      {kRulesLiga, "99.999.999", "15", "", "maximal 50 Personen"},
      {kRulesLiga, "9999999999999", "15", "", "maximal 50 Personen"},
      {kRulesPokal, "", "15", "zehn", "maximal 10 Spieltage"},
      {kRulesLiga, "9", "1001", "", "maximal 1000 Runden"},
      {kRulesLiga, "9", "3", "", "maximal 1000 Runden"},
      {kRulesLiga, "9", "1000", "", nullptr},
      {kRulesPokal, "", "15", "11", "maximal 10 Spieltage"},
      {kRulesPokal, "", "15", "1", "maximal 10 Spieltage"},
      {kRulesPokal, "", "15", "5", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.players) + "/" + c.games + "/" + c.days);
    sink.Clear();
    // Back to the table for each case, because an accepted case stores its own mode and would
    // change the start of the next one.
    gSkatPref->playMode = kPlayModeTable;
    bool refusedFirst = false;
    bool ok = Run(1504, DlgSkatRulesPref, [&](HWND d) {
      SetSchalter(d, c.kind, 1);
      Press(d, c.kind);
      SetText(d, 228, c.players);
      SetText(d, 229, c.games);
      SetText(d, 230, c.days);
      Press(d, IDOK);
      // A refused OK leaves the dialog open. It is noted first and then closed with Cancel, which
      // must also keep the old play mode.
      refusedFirst = !Ended(d);
      if (refusedFirst) Press(d, IDCANCEL);
    });
    if (c.refusal != nullptr) {
      EXPECT_TRUE(refusedFirst);
      EXPECT_FALSE(ok);
      EXPECT_TRUE(BoxSaid(c.refusal));
      EXPECT_EQ(gSkatPref->playMode, kPlayModeTable);
    } else {
      EXPECT_TRUE(ok);
      // The accepted league case has 1000 games and the accepted cup case 15.
      EXPECT_EQ(gSkatPref->ligaGamesPerPairing, c.kind == kRulesLiga ? 1000 : 15);
    }
  }
  EXPECT_EQ(gSkatPref->playMode, kPlayModePokal);
  EXPECT_EQ(gSkatPref->ligaMatchDays, 5);
  // The players of a cup follow from its days: 5 days give 48, while 4 days give 24 in a test
  // further down, so one more day doubles the field.
  EXPECT_EQ(gSkatPref->ligaPlayers, 48);
  // Two players cannot form a table of three, so there is no match day.
  EXPECT_EQ(LeagueMatchDays(2), 0);
  // Fifty players form 19600 trios and fill 16 tables, with two players left over, which gives
  // 1225 days.
  EXPECT_EQ(LeagueMatchDays(50), 19600 / 16);
}

TEST_F(PrefDialogs, ChoosingACupWithUnusableDaysOffersTwentyFourPlayers) {
  // 28 days are possible in a league but too many for a cup, which allows at most 10.
  gSkatPref->ligaMatchDays = 28;
  ASSERT_FALSE(Run(1504, DlgSkatRulesPref, [&](HWND d) {
    SetSchalter(d, kRulesPokal, 1);
    Press(d, kRulesPokal);
    EXPECT_EQ(Text(d, 230), "");
    EXPECT_EQ(Text(d, 228), "24");
    // In a cup the days are entered and the players follow; in a league it is the other way round,
    // so the locked field changes with the kind.
    EXPECT_TRUE(IsOnlyXEnableControlMac(d, 230));
    EXPECT_FALSE(IsOnlyXEnableControlMac(d, 228));
    Press(d, IDCANCEL);
  }));
}

TEST_F(PrefDialogs, LeagueToCupDuringAGameSaysTheGameMustEndFirst) {
  gPlayMitStory = 0;
  gSkatPref->playMode = kPlayModeLiga;
  gSkatPref->serverMode = 1;
  // An open game does not stop the change: the new mode and its 24 players are stored, and the
  // note tells the user that the running game has to end first.
  gOpenGame = 1;
  headless::SetDialogDriver([&](HWND d) {
    SetSchalter(d, kRulesPokal, 1);
    Press(d, kRulesPokal);
    SetText(d, 230, "4");
    Press(d, IDOK);
  });
  HandleSpielartMenu(owner, 0, 0);
  EXPECT_EQ(gSkatPref->playMode, kPlayModePokal);
  EXPECT_EQ(gSkatPref->ligaPlayers, 24);
  EXPECT_TRUE(BoxSaid("zuerst das aktuelle Spiel beenden"));
}

TEST_F(PrefDialogs, OfficialRulesFixTheirRulesAndLockThem) {
  struct Expect {
    int16_t item;
    bool checked;
  };
  ASSERT_TRUE(Run(1504, DlgSkatRulesPref, [&](HWND d) {
    // Item 201 sets a whole group of rules at once. The list below holds the states it must
    // produce, whatever the boxes showed before.
    Click(d, 201, true);
    for (Expect e : {Expect{202, true}, Expect{203, false}, Expect{204, false}, Expect{206, false},
                     Expect{207, false}, Expect{208, true}, Expect{211, true}, Expect{212, true},
                     Expect{214, false}, Expect{215, true}})
      EXPECT_EQ(Schalter(d, e.item) != 0, e.checked) << e.item;
    // The comparison with 209 gives the expected state: this one item of the range stays open, the
    // others are locked.
    for (int16_t id = 202; id <= 216; ++id) EXPECT_EQ(IsOnlyXEnableControlMac(d, id) != 0, id == 209) << id;
    // Items 200 and 201 exclude each other. Choosing 200 clears 201 and brings in its own set,
    // with 214 in place of 212 and 208 off.
    Click(d, 200, true);
    EXPECT_FALSE(Schalter(d, 201));
    EXPECT_TRUE(Schalter(d, 214));
    EXPECT_FALSE(Schalter(d, 208));
    // Without fixed rules the items open again, but only as far as their own conditions allow: 204
    // depends on 203, which is still unchecked.
    Click(d, 200, false);
    EXPECT_TRUE(IsOnlyXEnableControlMac(d, 203));
    EXPECT_FALSE(IsOnlyXEnableControlMac(d, 204)) << "Ramsch is off";
    Click(d, 200, true);
    Press(d, IDOK);
  }));
  EXPECT_EQ(gSkatPref->officialRules, 1);
  EXPECT_EQ(gSkatPref->withRamsch, 0);
  // The value of item 214, which came with the rule set and was not chosen by the user.
  EXPECT_EQ(gSkatPref->grandOuvertValue, 36);
  EXPECT_EQ(gSkatPref->reserved1604[0], 0);
}

TEST_F(PrefDialogs, FurtherRulesOpenFromTheRulesDialogWithItsKind) {
  gSkatPref->playMode = kPlayModeTable;
  int16_t kindSeen = 0;
  // The same driver serves both dialogs and tells them apart by the title. Pressing kRulesMore
  // opens the second one inside the first, so the lower part runs before that Press returns.
  headless::SetDialogDriver([&](HWND d) {
    if (headless::WindowOf(d)->title == "#1504") {
      SetSchalter(d, kRulesLiga, 1);
      Press(d, kRulesLiga);
      Press(d, kRulesMore);
      EXPECT_FALSE(Ended(d));
      Press(d, IDCANCEL);
      return;
    }
    // The league is chosen in the outer dialog but not stored, so the inner one learns of it
    // through gLocalMode and not through playMode.
    kindSeen = gLocalMode;
    EXPECT_FALSE(IsOnlyXEnableControlMac(d, 211)) << "a league has no end rule";
    EXPECT_FALSE(IsOnlyXEnableControlMac(d, 217));
    Press(d, IDOK);
  });
  // The OK of the inner dialog does not close or confirm the outer one, which ends with Cancel and
  // so gives false.
  EXPECT_FALSE(RunPrefDialog(owner, 1504, DlgSkatRulesPref));
  EXPECT_EQ(kindSeen, kPlayModeLiga);
}

// ---------------------------------------------------------------------------
// Further rules

TEST_F(PrefDialogs, BockRoundsAreStoredAsBitsWithTheSwitchBit) {
  gSkatPref->bockRules = 0;
  gLocalMode = kPlayModeTable;
  ASSERT_TRUE(Run(1503, DlgSkatMoreRulesPref, [&](HWND d) {
    EXPECT_FALSE(IsOnlyXEnableControlMac(d, 202));
    // Item 201 is the main switch: it opens the single conditions and stands for the bit kBockOn.
    Click(d, 201, true);
    EXPECT_TRUE(IsOnlyXEnableControlMac(d, 202));
    SetSchalter(d, 203, 1);
    SetSchalter(d, 210, 1);
    SetSchalter(d, 209, 1);
    SetText(d, 208, "5");
    Press(d, IDOK);
  }));
  // The three checked conditions give one bit each, and the main switch adds its own.
  EXPECT_EQ(gSkatPref->bockRules, kBockOn | kBock60Augen | kBockDefendersSchneider | kBockKontraLostByDeclarer);
  EXPECT_EQ(gSkatPref->bockGames, 5);
  ASSERT_TRUE(Run(1503, DlgSkatMoreRulesPref, [&](HWND d) {
    EXPECT_TRUE(Schalter(d, 210));
    Click(d, 201, false);
    // Switching the rounds off also clears the conditions, so the stored value becomes 0 and not
    // just the old bits without kBockOn.
    EXPECT_FALSE(Schalter(d, 203));
    Press(d, IDOK);
  }));
  EXPECT_EQ(gSkatPref->bockRules, 0);
}

TEST_F(PrefDialogs, FurtherRulesRefuseNumbersOutOfTheirRange) {
  gLocalMode = kPlayModeTable;
  gSkatPref->seriesEndRule = kSpielEndeSpiele;
  struct Case {
    int16_t item;
    const char* text;
    const char* refusal;  // null: one beep
  };
  // One wrong number per case, the rest as the dialog shows it. A number with a wrong sign or size
  // gives a note, a text that is no number only a beep.
  const Case cases[] = {
      {215, "0", "muß negativ"},   {215, "12", "muß negativ"},  {219, "0", "muß positiv"},
      {216, "-1", "muß positiv"},  {208, "-2", "muß positiv"},  {120, "40", "mehr Plichtsoli"},
      {217, "zwei", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sink.Clear();
    bool refused = false;
    Run(1503, DlgSkatMoreRulesPref, [&](HWND d) {
      SetText(d, c.item, c.text);
      Press(d, IDOK);
      refused = !Ended(d);
      Press(d, IDCANCEL);
    });
    EXPECT_TRUE(refused);
    if (c.refusal != nullptr) {
      std::string text = c.refusal;
      // The literal holds the letter as two UTF-8 bytes, the recorded box as the single byte DF,
      // so the two are matched before the search.
      for (size_t at; (at = text.find("ß")) != std::string::npos;) text.replace(at, 2, "\xDF");
      EXPECT_TRUE(BoxSaid(text.c_str()));
    } else {
      EXPECT_EQ(sink.beeps, 1);
    }
  }
  ASSERT_TRUE(Run(1503, DlgSkatMoreRulesPref, [&](HWND d) {
    // Item 33 enters the limit itself, and the value it fills in must pass the check that refused
    // 0 and 12.
    Press(d, 33);
    EXPECT_EQ(Text(d, 215), "-501");
    SetSchalter(d, 212, 1);
    Press(d, 212);
    // The procedure clears the other end rule and with it the compulsory solos, which cannot be
    // kept without a fixed number of games.
    EXPECT_FALSE(Schalter(d, 214));
    EXPECT_FALSE(Schalter(d, 117)) << "compulsory solos need the end after a number of games";
    Press(d, IDOK);
  }));
  EXPECT_EQ(gSkatPref->seriesEndRule, kSpielEndeBierlachs);
  EXPECT_EQ(gSkatPref->bierlachsLimit, -501);
  EXPECT_EQ(gSkatPref->seriesGames, 24);
}

// ---------------------------------------------------------------------------
// Sound, about and the bid suggestion

TEST_F(PrefDialogs, SoundSamplesPlayWithTheSoundOnForTheMoment) {
  static std::vector<std::pair<int16_t, int32_t>> played;
  played.clear();
  // Stores the sound number together with soundOn as it is at the moment of playing, the only time
  // the change can be seen.
  gPrefDialogHooks.playSample = [](int16_t sound) { played.push_back({sound, gSkatPref->soundOn}); };
  gSkatPref->soundOn = 0;
  ASSERT_TRUE(Run(1505, DlgSkatSoundPref, [&](HWND d) {
    // The samples do not follow the order of the items: 143 plays 1509, and 145 and 146 play 1505
    // and 1504.
    for (int16_t id = 141; id <= 146; ++id) Press(d, id);
    SetSchalter(d, 203, 0);
    Press(d, IDOK);
  }));
  EXPECT_EQ(played, (std::vector<std::pair<int16_t, int32_t>>{
                        {1500, 1}, {1501, 1}, {1509, 1}, {1503, 1}, {1505, 1}, {1504, 1}}));
  // Playing a sample must leave no trace: the sound was off before and the user did not switch it
  // on.
  EXPECT_EQ(gSkatPref->soundOn, 0);
  EXPECT_EQ(DopPref()->reroSoundGroups[1], 0) << "the four-player announcements follow the bidding switch";
}

TEST_F(PrefDialogs, BidSuggestionShowsValueAndGame) {
  struct Case {
    int16_t value, spielart;
    const char *valueText, *gameText;
  };
  // A value of 17, below the lowest bid of 18, reads as a pass. Bits combine to a name, so 0x10
  // with 0x20 is "Grand Hand", and a bit without a name leaves the text empty.
  const Case cases[] = {{17, 0, "Passe", ""},           {18, 1, "18", "Karo"},
                        {23, 0x10 | 0x20, "23", "Grand Hand"}, {46, 0x800, "46", "Null Ouvert"},
                        {59, 0x1000, "59", "Null Ouvert Hand"}, {20, 0x4000, "20", ""}};
  // The dialog gets both numbers in one parameter, the value in the low word and the game in the
  // high word: 18 and 1 arrive as 0x00010012.
  for (const Case& c : cases) {
    ASSERT_TRUE(Run(
        1411, DlgSkatRzwVorschlag,
        [&](HWND d) {
          EXPECT_EQ(Text(d, 200), c.valueText);
          EXPECT_EQ(Text(d, 201), c.gameText);
          Press(d, IDOK);
        },
        MAKELPARAM(c.value, c.spielart)));
  }
  // An old-German card set: the suits by the names the info line gives them.
  const Case german[] = {{18, 1, "18", "Schellen"}, {20, 2 | 0x20, "20", "Rot Hand"}, {22, 4, "22", "Gr\xFCn"},
                         {24, 8, "24", "Eicheln"},  {24, 0x10, "24", "Grand"}};
  // The flag changes the names of the suits only; Grand and the addition Hand stay as they are.
  gAltDeutschKarte = 1;
  for (const Case& c : german) {
    ASSERT_TRUE(Run(
        1411, DlgSkatRzwVorschlag,
        [&](HWND d) {
          EXPECT_EQ(Text(d, 201), c.gameText);
          Press(d, IDOK);
        },
        MAKELPARAM(c.value, c.spielart)));
  }
  gAltDeutschKarte = 0;
  ASSERT_TRUE(Run(1500, DlgSkatAbout, [&](HWND d) { Press(d, IDOK); }));
}

// ---------------------------------------------------------------------------
// The templates: every item the procedures use is there, and none overlaps another.

bool Intersect(const tagRECT& a, const tagRECT& b) {
  // Strict comparisons, so controls that merely touch do not overlap: one ending at x = 10 and one
  // starting there are fine.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
// Shared edges count as inside, so a control may reach exactly to the border given.
bool Inside(const tagRECT& in, const tagRECT& out) {
  return in.left >= out.left && in.right <= out.right && in.top >= out.top && in.bottom <= out.bottom;
}

TEST_F(PrefDialogs, TemplatesHoldTheirItemsWithoutOverlaps) {
  const std::map<int, std::vector<int>> used = {
      {1500, {100, IDOK}},
      {1411, {200, 201, IDOK}},
      {1501, {200, 201, 202, 203, 204, 205, 206, 207, 208, 210, 211, 212, 213, 214, 215, 216, 217, 218, 250, 251,
              252, 256, 257, 258, 259, 260, 261, 262, 300, 301, 302, 303, 304, 305, 306, IDOK, IDCANCEL}},
      {1502, {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 400, IDOK, IDCANCEL}},
      {1503, {33, 117, 120, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217,
              218, 219, 220, IDOK, IDCANCEL}},
      {1504, {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219,
              220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, IDOK, IDCANCEL}},
      {1505, {141, 142, 143, 144, 145, 146, 200, 202, 203, 204, 205, 206, 207, 208, 209, 210, IDOK, IDCANCEL}},
      {1520, {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 220, 221, 222, 223,
              224, 225, 226, 227, 228, 229, 230, 231, 240, 241, 242, 243, 244, 260, IDOK, IDCANCEL}},
      {1521, {200, 201, 202, 203, 204, 205, 206, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227,
              228, 229, 230, 231, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 260, IDOK,
              IDCANCEL}},
  };
  for (const auto& [id, items] : used) {
    SCOPED_TRACE(id);
    ASSERT_EQ(Templates().count(id), 1u);
    const Template& t = Templates().at(id);
    for (int item : items) {
      int count = 0;
      // Adds 1 for a match. The count must be exactly 1: a missing item fails, and so does an id
      // used twice, which would leave open which control is meant.
      for (const Control& c : t.controls) count += c.id == item;
      EXPECT_EQ(count, 1) << "item " << item;
    }
    const tagRECT dialog{0, 0, t.width, t.height};
    for (size_t i = 0; i < t.controls.size(); ++i) {
      const Control& a = t.controls[i];
      // Asks for a margin of 4 dialog units on every side, not only that the control lies within
      // the dialog.
      EXPECT_TRUE(Inside(a.rect, tagRECT{4, 4, t.width - 4, t.height - 4})) << a.keyword << " " << a.text;
      (void)dialog;
      // Starts behind i, so a pair is compared once and no control with itself.
      for (size_t j = i + 1; j < t.controls.size(); ++j) {
        const Control& b = t.controls[j];
        bool boxA = a.keyword == "GROUPBOX", boxB = b.keyword == "GROUPBOX";
        if (boxA || boxB) {
          // A control lies wholly inside a group box or wholly outside it.
          const Control& box = boxA ? a : b;
          const Control& other = boxA ? b : a;
          // Two group boxes may not even be nested, since the inner one would intersect the outer
          // one.
          if (boxA && boxB)
            EXPECT_FALSE(Intersect(a.rect, b.rect)) << a.text << " / " << b.text;
          else
            EXPECT_TRUE(!Intersect(other.rect, box.rect) || Inside(other.rect, box.rect))
                << other.keyword << " " << other.id << " crosses " << box.text;
        } else {
          EXPECT_FALSE(Intersect(a.rect, b.rect)) << a.keyword << " " << a.id << " '" << a.text << "' / "
                                                  << b.keyword << " " << b.id << " '" << b.text << "'";
        }
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// League and cup styles

TEST_F(PrefDialogs, StyleBoxesAreTheMaskBitsAndAtLeastThreeMustBeChecked) {
  // Boxes 200-219 are bits 6-25; the bits below 6 are kept as they are.
  gArtenMask = 0x3F | (1 << 6) | (1 << 14) | (1 << 25);
  // The box number minus 194 is the bit: 200, 208 and 219 stand for bits 6, 14 and 25. Unchecking
  // 208 leaves two styles, one too few for OK.
  ASSERT_FALSE(Run(1410, DlgSkatPokalLigaArten, [&](HWND d) {
    EXPECT_TRUE(Schalter(d, 200));
    EXPECT_FALSE(Schalter(d, 201));
    EXPECT_TRUE(Schalter(d, 208));
    EXPECT_TRUE(Schalter(d, 219));
    SetSchalter(d, 208, 0);
    Press(d, IDOK);
    EXPECT_FALSE(Ended(d));
    Press(d, IDCANCEL);
  }));
  EXPECT_TRUE(BoxSaid("mindestens 3 Spielarten"));
  // Neither the refused OK nor the Cancel after it may change the mask.
  EXPECT_EQ(gArtenMask, 0x3F | (1 << 6) | (1 << 14) | (1 << 25));
  ASSERT_TRUE(Run(1410, DlgSkatPokalLigaArten, [&](HWND d) {
    // One style is exchanged for another, so the number stays at three and OK is accepted. Bit 6
    // goes, bit 7 comes, and the six low bits remain.
    SetSchalter(d, 201, 1);
    SetSchalter(d, 200, 0);
    Press(d, IDOK);
  }));
  EXPECT_EQ(gArtenMask, 0x3F | (1 << 7) | (1 << 14) | (1 << 25));
}

TEST_F(PrefDialogs, StoryRoomsKeepTheWeakStylesFixed) {
  struct Case {
    // The second number tells how many boxes from 200 on are locked: 4 locks 200 to 203, 12 locks
    // 200 to 211.
    int16_t room, locked;
  } cases[] = {{0, 0}, {5, 4}, {6, 4}, {7, 12}, {8, 12}, {9, 0}};
  for (const Case& c : cases) {
    static int16_t room;
    room = c.room;
    gPrefDialogHooks.currentRoom = [] { return room; };
    gArtenMask = 0x3C3C03F;
    Run(1410, DlgSkatPokalLigaArten, [&](HWND d) {
      // The right side is the expected state: open from the first box behind the locked ones. With
      // 0 the whole row is open.
      for (int16_t id = 200; id < 220; ++id) EXPECT_EQ(IsOnlyXEnableControlMac(d, id) != 0, id >= 200 + c.locked) << c.room << "/" << id;
      Press(d, IDCANCEL);
    });
  }
}

TEST_F(PrefDialogs, TheRulesDialogsTypButtonEditsTheLeagueOrTheCupMask) {
  // 219 chooses the league and 220 the cup; the third pass is the league again, ended with Cancel.
  for (int16_t kind : {int16_t(219), int16_t(220), int16_t(-219)}) {
    SCOPED_TRACE(kind);
    // A negative kind: the rules dialog is cancelled and keeps the masks.
    bool cancel = kind < 0;
    if (cancel) kind = static_cast<int16_t>(-kind);
    // This mask has the bit of box 208 but not that of box 200, so checking 200 in the style
    // dialog adds just bit 6.
    gSkatPref->ligaStyleMask = gSkatPref->pokalStyleMask = 0x3C3C03F;
    int calls = 0;
    headless::SetDialogDriver([&](HWND d) {
      // The first call is for the rules dialog. Item 227 opens the style dialog from inside it, so
      // the second call runs while the first is still at that Press.
      if (calls++ == 0) {
        Click(d, kind, true);
        // Both numbers are filled in, so the OK passes for a league, which needs the players, and
        // for a cup, which needs the days.
        SetText(d, 228, "6");
        SetText(d, 230, "4");
        Press(d, 227);
        Press(d, cancel ? IDCANCEL : IDOK);
      } else {
        EXPECT_TRUE(Schalter(d, 208));
        SetSchalter(d, 200, 1);
        Press(d, IDOK);
      }
    });
    RunPrefDialog(owner, 1504, DlgSkatRulesPref);
    EXPECT_EQ(calls, 2);
    int32_t changed = 0x3C3C03F | (1 << 6);
    // The OK of the style dialog alone is not enough: its mask reaches the record only with the OK
    // of the rules dialog, and only for the kind chosen there.
    EXPECT_EQ(gSkatPref->ligaStyleMask, kind == 219 && !cancel ? changed : 0x3C3C03F);
    EXPECT_EQ(gSkatPref->pokalStyleMask, kind == 220 && !cancel ? changed : 0x3C3C03F);
  }
}

// ---------------------------------------------------------------------------
// The rules of the four-player games

namespace {
// Checks one button of a group and unchecks the rest without sending a command, so the choice is
// noticed when OK reads the items.
void Choose(HWND d, std::initializer_list<int16_t> group, int16_t chosen) {
  for (int16_t id : group) SetSchalter(d, id, id == chosen ? 1 : 0);
}
}  // namespace

// "Spielweise" in the Doppelkopf and Schafkopf programs opens their own rules
// dialog; its OK changes the block's fields, the change is applied and the
// preference file keeps it.
TEST_F(PrefDialogs, FourPlayerRulesDialogsChangeTheirBlocksAndTheFileKeepsThem) {
  int applied = 0;
  static int* appliedAt = nullptr;
  // The hook captures nothing and reaches the local counter through this static pointer, which is
  // valid for the length of the test.
  appliedAt = &applied;
  gPrefDialogHooks.chgPreference = [](bool, bool, bool, bool) { ++*appliedAt; };
  // Copies of the blocks, not references: the originals change with OK, and the later checks
  // compare against the state before.
  const DoppelkopfPref dop = *DopPref();
  const SchafkopfPref sch = *SchPref();
  bool shown = false;
  headless::SetDialogDriver([&](HWND d) {
    shown = true;
    // The dialog shows the block.
    EXPECT_EQ(Schalter(d, 200) != 0, dop.reroRule4 != 0);
    EXPECT_EQ(Schalter(d, 203) != 0, dop.reroSau != 0);
    EXPECT_EQ(Text(d, 206), std::to_string(dop.reroRule38));
    EXPECT_EQ(Schalter(d, 221) != 0, (dop.reroSoloLimit & 4) != 0);
    // Switches are turned to the opposite of what they showed, so the test proves a change
    // whatever the default is.
    Click(d, 200, dop.reroRule4 == 0);
    Click(d, 201, dop.reroPflichtsoli == 0);
    SetText(d, 202, "2");
    Click(d, 203, dop.reroSau == 0);
    Click(d, 205, dop.reroOhne9 == 0);
    SetText(d, 206, "5");
    Click(d, 208, (dop.reroTrickRule & kDopBockAfterLostSolo) == 0);
    Click(d, 211, dop.reroFuchsFangen == 0);
    Click(d, 215, dop.reroSonderRule == 0);
    Click(d, 222, (dop.reroSoloLimit & 0x08) == 0);
    Choose(d, {240, 241, 242}, 242);
    SetText(d, 244, "24");
    Press(d, IDOK);
  });
  HandleSpielartMenu(owner, kDoppelkopf, 0);
  ASSERT_TRUE(shown);
  EXPECT_EQ(applied, 1);
  const DoppelkopfPref& d = *DopPref();
  EXPECT_EQ(d.reroRule4, dop.reroRule4 == 0 ? 1 : 0);
  EXPECT_EQ(d.reroPflichtsoli, dop.reroPflichtsoli == 0 ? 1 : 0);
  EXPECT_EQ(d.reroPflichtsoliCount, 2);
  EXPECT_EQ(d.reroSau, dop.reroSau == 0 ? 1 : 0);
  EXPECT_EQ(d.reroSuperSau, dop.reroSuperSau);
  EXPECT_EQ(d.reroOhne9, dop.reroOhne9 == 0 ? 1 : 0);
  EXPECT_EQ(d.reroRule38, 5);
  // Exclusive or turns over the one bit clicked and demands that the other bits of the field stay;
  // the solo limits below follow the same rule.
  EXPECT_EQ(d.reroTrickRule, dop.reroTrickRule ^ kDopBockAfterLostSolo);
  EXPECT_EQ(d.reroFuchsFangen, dop.reroFuchsFangen == 0 ? 1 : 0);
  EXPECT_EQ(d.reroSonderRule, dop.reroSonderRule == 0 ? 1 : 0);
  EXPECT_EQ(d.reroSoloLimit, dop.reroSoloLimit ^ 0x08);
  // The last of the three end-rule buttons stores 8, a code of its own and not its place in the
  // group.
  EXPECT_EQ(d.reroSeriesEndRule, 8);
  EXPECT_EQ(d.reroSeriesRounds, 24);
  // Data that the dialog does not show lies in the same block and must come through OK untouched.
  EXPECT_EQ(0, std::memcmp(d.reroStatistics, dop.reroStatistics, sizeof dop.reroStatistics));

  // Schafkopf: rule set, the all-pass rule, Laufende, Stock, short deck, a
  // tariff and an allowed game.
  shown = false;
  headless::SetDialogDriver([&](HWND w) {
    shown = true;
    // The buttons for the rule set start at 200, so the stored number is added to find the one
    // that has to be checked.
    EXPECT_EQ(Schalter(w, static_cast<int16_t>(200 + sch.schRuleSet)) != 0, true);
    EXPECT_EQ(Text(w, 223), std::to_string(sch.schTariffs[3]));
    Choose(w, {200, 201, 202}, 201);
    Choose(w, {203, 204, 205, 206}, 206);
    Click(w, 210, sch.reserved92[0] == 0);
    SetText(w, 211, "4");
    Click(w, 213, sch.schHomeRules[0] == 0);
    Click(w, 214, sch.reserved712 == 0);
    Click(w, 215, true);
    SetText(w, 216, "2");
    Click(w, 217, sch.schRule36 == 0);
    Click(w, 218, sch.schEntryOption == 0);
    SetText(w, 223, "60");
    SetText(w, 231, "90");
    Click(w, 246, (sch.schGameMask & 0x80) == 0);
    Press(w, IDOK);
  });
  HandleSpielartMenu(owner, kSchafkopf, 0);
  ASSERT_TRUE(shown);
  EXPECT_EQ(applied, 2);
  const SchafkopfPref& s = *SchPref();
  EXPECT_EQ(s.schRuleSet, 1);
  // Button 206 is the fourth of its group, counted from 0.
  EXPECT_EQ(s.reserved50, 3);
  EXPECT_EQ(s.reserved92[0], sch.reserved92[0] == 0 ? 1 : 0);
  EXPECT_EQ(s.schRule692, 4);
  EXPECT_EQ(s.schHomeRules[0], sch.schHomeRules[0] == 0 ? 1 : 0);
  EXPECT_EQ(s.reserved712, sch.reserved712 == 0 ? 1 : 0);
  EXPECT_EQ(s.reserved32[1], 1) << "compulsory solos";
  EXPECT_EQ(s.schRule38, 2);
  EXPECT_EQ(s.schRule36, sch.schRule36 == 0 ? 1 : 0);
  EXPECT_EQ(s.schEntryOption, sch.schEntryOption == 0 ? 1 : 0) << "a wrong card loses";
  EXPECT_EQ(s.schTariffs[3], 60);
  EXPECT_EQ(s.schTariffLast, 90);
  EXPECT_EQ(s.schGameMask, sch.schGameMask ^ 0x80);

  // The preference file keeps both blocks.
  const DoppelkopfPref dopSet = *DopPref();
  const SchafkopfPref schSet = *SchPref();
  // The blocks are copied before saving, so the values read back can be held against them byte for
  // byte.
  ASSERT_TRUE(SavePreference());
  // The next start reads the file into preferences of its own.
  gSkatPref->Free();
  // Cleared after Free so that nothing, TearDown included, can use the released object if the
  // following load fails.
  gSkatPref = nullptr;
  ASSERT_TRUE(LoadPreference());
  EXPECT_EQ(0, std::memcmp(DopPref(), &dopSet, sizeof dopSet));
  EXPECT_EQ(0, std::memcmp(SchPref(), &schSet, sizeof schSet));
}

// A number out of its range keeps the dialog open and the block as it was;
// Cancel changes nothing.
TEST_F(PrefDialogs, FourPlayerRulesRefuseNumbersOutOfRangeAndCancelKeepsTheBlock) {
  const SchafkopfPref sch = *SchPref();
  bool stayed = false;
  EXPECT_FALSE(Run(kDlgSchafRules, DlgSchafRulesPref, [&](HWND d) {
    // A valid change goes in together with the bad number. The block must stay as it was as a
    // whole, so OK may not store the valid part before it has checked the rest.
    Click(d, 213, sch.schHomeRules[0] == 0);
    SetText(d, 211, "0");  // Laufende from 1 on
    Press(d, IDOK);
    stayed = !Ended(d);
    Press(d, IDCANCEL);
  }));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(0, std::memcmp(SchPref(), &sch, sizeof sch));
  const DoppelkopfPref dop = *DopPref();
  EXPECT_FALSE(Run(kDlgReroRules, DlgReroRulesPref, [&](HWND d) {
    Click(d, 200, dop.reroRule4 == 0);
    Press(d, IDCANCEL);
  }));
  EXPECT_EQ(0, std::memcmp(DopPref(), &dop, sizeof dop));
}

// The allowed games carry the game list's names of the card set in use.
TEST_F(PrefDialogs, SchafkopfGamesAreNamedAsInTheGameList) {
  const unsigned char saved = gAltDeutschKarte;
  // The same four items are read once with each card set, since the flag has to be looked at when
  // the dialog is opened.
  for (unsigned char german : {0, 1}) {
    gAltDeutschKarte = german;
    std::vector<std::string> names;
    EXPECT_FALSE(Run(kDlgSchafRules, DlgSchafRulesPref, [&](HWND d) {
      for (int16_t id : {242, 243, 249, 251}) names.push_back(Text(d, id));
      Press(d, IDCANCEL);
    }));
    if (german)
      EXPECT_EQ(names, (std::vector<std::string>{"Wenzsolo", "Geiersolo", "Wenz-Geiersolo", "G-W-K-Solo"}));
    else
      EXPECT_EQ(names, (std::vector<std::string>{"Bubensolo", "Damensolo", "Buben-Damensolo", "D-B-K-Solo"}));
  }
  gAltDeutschKarte = saved;
}

// The four-player rules lead on to the table, league and cup settings, which
// every game keeps in the Skat rules dialog.
TEST_F(PrefDialogs, FourPlayerRulesLeadOnToTheTableLeagueAndCupSettings) {
  for (int16_t game : {kDoppelkopf, kSchafkopf}) {
    SCOPED_TRACE(game);
    int dialogs = 0;
    bool leagueShown = false;
    headless::SetDialogDriver([&](HWND w) {
      ++dialogs;
      // The first call is for the game's own rules, where item 260 leads on; the second call must
      // find the league button and the field for the players.
      if (dialogs == 1) {
        Press(w, 260);
        return;
      }
      leagueShown = headless::ItemOf(w, kRulesLiga) != nullptr && headless::ItemOf(w, 228) != nullptr;
      Press(w, IDCANCEL);
    });
    HandleSpielartMenu(owner, game, 0);
    // Exactly two: the way on opens one further dialog, and cancelling that one does not bring up
    // another.
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(leagueShown);
  }
}
