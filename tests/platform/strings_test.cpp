/*
 * Checks the text side of the platform layer: numbered strings are loaded from the program, a
 * placeholder in them is filled in, and the result is shown in message boxes. The alert functions
 * join these steps, so one call with list 192 and index 4 runs through all of them. A recording
 * sink takes the place of real boxes and supplies the answers. These tests have no common fixture,
 * so the language flag they share must be set and put back by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"

namespace {

TEST(IndStrings, ListMap) {
  // Most lists have their own base number to which the index is added: list 192 starts at 900, so
  // index 4 gives 904, and list 1500 starts at 1800. Lists 2750 and -1 serve as their own base, so
  // -1 with index 1 gives 0.
  struct Case {
    int16_t list, index;
    uint16_t id;
  } cases[] = {
      {192, 4, 904},    {1400, 0, 600},   {1500, 2, 1802}, {1501, 1, 1601}, {1503, 7, 2307},
      {1504, 0, 4500},  {1600, 5, 1005},  {1601, 59, 3059}, {1700, 3, 1303}, {2750, 3, 2753},
      {-1, 1, 0},  // computed in 16 bits
  };
  for (const Case& c : cases) EXPECT_EQ(IndStringId(c.list, c.index), c.id) << c.list << "," << c.index;
}

TEST(IndStrings, LoadsTextAndGivesEmptyForMissingIds) {
  char buf[kIndStringSize];
  GetIndString(buf, 192, 4);
  EXPECT_STREQ(buf, "Programierungsfehler: ^1");
  // The buffer is filled first, so an empty result proves that the call wrote to it.
  std::memset(buf, 'x', sizeof buf);
  GetIndString(buf, 30000, 1);
  EXPECT_STREQ(buf, "");
}

TEST(InsertMsg, Placeholders) {
  // An empty or null argument puts two blanks in place of the placeholder, so "a ^1 b" ends with
  // four blanks between the letters. One call replaces one placeholder at most.
  struct Case {
    const char* text;
    char digit;
    const char* argument;
    const char* expected;
  } cases[] = {
      {"Programierungsfehler: ^1", '1', "File not open", "Programierungsfehler: File not open"},
      {"Programierungsfehler: ^1", '1', "", "Programierungsfehler:   "},
      {"a ^1 b", '1', nullptr, "a    b"},
      {"^2 vor ^1", '1', "X", "^2 vor ^1"},  // only the first caret is examined
      {"^2 vor ^1", '2', "Y", "Y vor ^1"},
      {"kein Platzhalter", '1', "X", "kein Platzhalter"},
      {"^1^1", '1', "ab", "ab^1"},
  };
  for (const Case& c : cases) {
    char buf[256];
    std::strcpy(buf, c.text);
    MacInsertMsg(c.digit, buf, c.argument);
    EXPECT_STREQ(buf, c.expected) << c.text;
  }
}

TEST(InsertMsg, NeverWritesPastTheBuffer) {
  // The last four bytes lie beyond the limit of 16 given to the call and act as a guard. The
  // result keeps "ab" and 13 digits, 15 characters plus the closing zero, and the "cd" behind the
  // placeholder is dropped.
  char buf[16 + 4];
  std::memset(buf, '#', sizeof buf);
  std::strcpy(buf, "ab^1cd");
  MacInsertMsg('1', buf, "0123456789012345678901234567890", 16);
  EXPECT_EQ(std::strlen(buf), 15u);
  EXPECT_STREQ(buf, "ab0123456789012");
  EXPECT_EQ(buf[16], '#');
}

TEST(Alerts, CaptionsButtonsAndAnswers) {
  ScopedRecordingSink sink;
  gEnglischVers = 0;
  Mac_Stop(192, 4, "File not open");
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].caption, "Stop");
  EXPECT_EQ(sink.boxes[0].text, "Programierungsfehler: File not open");
  EXPECT_EQ(sink.boxes[0].icon, BoxIcon::Error);
  EXPECT_EQ(sink.boxes[0].owner, ghWndMain);

  Mac_Note(192, 4, "");
  EXPECT_EQ(sink.boxes[1].caption, "Hinweis");
  EXPECT_EQ(sink.boxes[1].text, "Programierungsfehler:   ");

  // The answer must be set before the call, because the box returns at once.
  sink.Answer(IDCANCEL);
  EXPECT_FALSE(Mac_NoteOK(192, 4, "x"));
  EXPECT_EQ(sink.boxes[2].caption, "Frage");
  EXPECT_EQ(sink.boxes[2].buttons, BoxButtons::OkCancel);
  sink.Answer(IDOK);
  EXPECT_TRUE(Mac_NoteOK(192, 4, "x"));

  sink.Answer(IDNO);
  EXPECT_EQ(Mac_Note3Answ(192, 4, "x"), IDNO);
  EXPECT_EQ(sink.boxes.back().buttons, BoxButtons::YesNoCancel);

  gEnglischVers = 1;
  Mac_Note(192, 4, "x");
  EXPECT_EQ(sink.boxes.back().caption, "Note");
  Mac_NoteOK(192, 4, "x");
  EXPECT_EQ(sink.boxes.back().caption, "Question");
  // Later tests in this program expect the German captions.
  gEnglischVers = 0;

  Mac_StopWnd(nullptr, 192, 4, "w");
  EXPECT_TRUE(sink.boxes.back().systemModal);
}

TEST(Alerts, DiagnosticBoxes) {
  ScopedRecordingSink sink;
  // TestStr puts a blank of its own between text and number, which gives two blanks here. Long
  // output is cut to 127 characters.
  TestStr("Pict fehlt: ", 1403);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].caption, "Test ausgabe");
  EXPECT_EQ(sink.boxes[0].text, "Pict fehlt:  1403");
  EXPECT_TRUE(sink.boxes[0].systemModal);

  std::string longText(300, 'x');
  TestStr(longText.c_str(), 7);
  EXPECT_EQ(sink.boxes[1].text.size(), 127u);

  // Error 0 means that nothing failed, so no box appears.
  PCSys_Error(0);
  EXPECT_EQ(sink.boxes.size(), 2u);
  PCSys_Error(2);
  EXPECT_EQ(sink.boxes.back().caption, "GetLastError");
  EXPECT_FALSE(sink.boxes.back().text.empty());
  ShowPCSystemError();
  EXPECT_EQ(sink.boxes.back().caption, "Fehler/Error");
}

TEST(SmallStrings, Conversions) {
  char buf[32];
  NumToString(-1234, buf);
  EXPECT_STREQ(buf, "-1234");
  int32_t v = 99;
  StringToNum("  42", &v);
  EXPECT_EQ(v, 42);
  // Text without a number leaves the target as it was, so the 42 from the call before remains.
  StringToNum("keine Zahl", &v);
  EXPECT_EQ(v, 42);
  std::strcpy(buf, "ab");
  InsertCharInStr(buf, 'c');
  EXPECT_STREQ(buf, "abc");
  std::strcpy(buf, "Hans_im_Glueck_");
  UnderlineToBlank(buf);
  EXPECT_STREQ(buf, "Hans im Glueck ");
}

}  // namespace
