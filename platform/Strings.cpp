// Indexed strings, argument insertion and the message-box family.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/Backend.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"

// Loads numbered texts, fills in arguments and shows them in message boxes. For an alert,
// IndStringId turns list and index into a string number, GetIndString loads the text, MacInsertMsg
// puts the argument in, and ShowAlert hands a request to the current sink. A sink installed with
// SetMessageSink replaces the system's, so RecordingSink can answer boxes without a user.
// gEnglischVers selects the note and question captions at the time of each call.
HINSTANCE ghInst = nullptr;
HWND ghWndMain = nullptr;
unsigned char gEnglischVers = 0;

namespace {

constexpr size_t kAlertBodySize = 256;
constexpr size_t kTestBodySize = 128;

struct ListBase {
  int16_t list;
  uint16_t base;
};
// Lists with a base of their own. Any other list uses its number as the base: list 1400, index 3
// is string 603, while list 1000, index 281 is string 1281.
constexpr ListBase kListMap[] = {
    {192, 900},   {1400, 600},  {1500, 1800}, {1501, 1600}, {1503, 2300},
    {1504, 4500}, {1600, 1000}, {1601, 3000}, {1700, 1300},
};

// Null selects the system's sink. The pointer is not owned, so an installed sink must outlive its
// use here.
MessageSink* gInstalledSink = nullptr;

int ShowAlert(HWND owner, const char* caption, const char* text, BoxButtons buttons, BoxIcon icon,
              bool systemModal) {
  MessageBoxRequest r;
  r.owner = owner;
  r.caption = caption;
  r.text = text;
  r.buttons = buttons;
  r.icon = icon;
  r.systemModal = systemModal;
  return CurrentMessageSink().ShowBox(r);
}

// The indexed text with "^1" replaced by the argument, in an alert-sized buffer.
void AlertBody(char (&body)[kAlertBodySize], int16_t list, int16_t index, const char* argument) {
  GetIndString(body, list, index);
  MacInsertMsg('1', body, argument);
}

const char* NoteCaption() { return gEnglischVers ? "Note" : "Hinweis"; }
const char* QuestionCaption() { return gEnglischVers ? "Question" : "Frage"; }

}  // namespace

MessageSink& CurrentMessageSink() {
  return gInstalledSink != nullptr ? *gInstalledSink : backend::SystemMessageSink();
}

// Returns the sink that was installed before, so that a caller can put it back.
MessageSink* SetMessageSink(MessageSink* sink) {
  MessageSink* previous = gInstalledSink;
  gInstalledSink = sink;
  return previous;
}

int RecordingSink::ShowBox(const MessageBoxRequest& request) {
  boxes.push_back(request);
  // Prepared answers are used up in order, one for each box; after that every box is answered with
  // Yes or OK.
  if (!answers.empty()) {
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  return request.buttons == BoxButtons::YesNoCancel ? IDYES : IDOK;
}

uint16_t IndStringId(int16_t list, int16_t index) {
  uint16_t base = static_cast<uint16_t>(list);
  for (const ListBase& m : kListMap)
    if (m.list == list) base = m.base;
  return static_cast<uint16_t>(base + static_cast<uint16_t>(index));
}

void LoadProgramString(uint16_t id, char* buffer, size_t size) {
  if (size == 0) return;
  std::string text;
  if (!backend::ProgramString(id, &text)) text.clear();
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

void GetIndString(char* buffer, int16_t list, int16_t index) {
  // No size is passed in, so the buffer must have room for kIndStringSize bytes.
  LoadProgramString(IndStringId(list, index), buffer, kIndStringSize);
}

void GetIndString(unsigned char* buffer, int16_t list, int16_t index) {
  GetIndString(reinterpret_cast<char*>(buffer), list, index);
}

void MacInsertMsg(char digit, char* text, const char* argument, size_t capacity) {
  if (text == nullptr || capacity == 0) return;
  // Only the first caret is looked at. With digit '1', the text "^2 of ^1" stays unchanged because
  // its first marker has another digit.
  char* caret = std::strchr(text, '^');
  if (caret == nullptr || caret[1] != digit) return;
  if (argument == nullptr || argument[0] == '\0') {
    // Blanks replace the marker without changing the length, and a later marker becomes the first
    // caret for the next call.
    caret[0] = ' ';
    caret[1] = ' ';
    return;
  }
  std::string result(text, static_cast<size_t>(caret - text));
  result += argument;
  // Skips the caret and its digit: "Room ^1 full" with "7" becomes "Room 7 full". The result is
  // cut to capacity - 1 characters.
  result += caret + 2;
  size_t n = result.size() < capacity - 1 ? result.size() : capacity - 1;
  std::memcpy(text, result.data(), n);
  text[n] = '\0';
}

// out needs 12 bytes for the longest value, -2147483648 with its terminator.
void NumToString(int32_t value, char* out) { std::sprintf(out, "%" PRId32, value); }
void NumToString(int32_t value, unsigned char* out) { NumToString(value, reinterpret_cast<char*>(out)); }

void StringToNum(const char* text, int32_t* out) {
  int32_t v;
  // Text that does not start with a number leaves *out unchanged, so the caller should set a
  // default first.
  if (std::sscanf(text, "%" SCNd32, &v) == 1) *out = v;
}
void StringToNum(const unsigned char* text, int32_t* out) {
  StringToNum(reinterpret_cast<const char*>(text), out);
}

// The buffer needs one free byte beyond the present terminator.
void InsertCharInStr(char* text, char c) {
  size_t n = std::strlen(text);
  text[n] = c;
  text[n + 1] = '\0';
}

void UnderlineToBlank(char* text) {
  for (; *text != '\0'; ++text)
    if (*text == '_') *text = ' ';
}

void Mac_Stop(int16_t list, int16_t index, const char* argument) {
  char body[kAlertBodySize];
  AlertBody(body, list, index, argument);
  ShowAlert(ghWndMain, "Stop", body, BoxButtons::Ok, BoxIcon::Error, false);
}

void Mac_StopDlog(int16_t list, int16_t index, const char* argument) { Mac_Stop(list, index, argument); }

void Mac_StopWnd(HWND owner, int16_t list, int16_t index, const char* argument) {
  char body[kAlertBodySize];
  AlertBody(body, list, index, argument);
  ShowAlert(owner, "Stop", body, BoxButtons::Ok, BoxIcon::Error, true);
}

void Mac_Note(int16_t list, int16_t index, const char* argument) {
  Mac_NoteWnd(ghWndMain, list, index, argument);
}

void Mac_NoteWnd(HWND owner, int16_t list, int16_t index, const char* argument) {
  char body[kAlertBodySize];
  AlertBody(body, list, index, argument);
  ShowAlert(owner, NoteCaption(), body, BoxButtons::Ok, BoxIcon::Information, false);
}

void Mac_Note2(int16_t list, int16_t index, const char* argument1, const char* argument2) {
  char body[kAlertBodySize];
  AlertBody(body, list, index, argument1);
  // Runs after AlertBody has dealt with "^1", because MacInsertMsg would stop at that marker if it
  // were still in front.
  MacInsertMsg('2', body, argument2);
  ShowAlert(ghWndMain, NoteCaption(), body, BoxButtons::Ok, BoxIcon::Information, false);
}

unsigned char Mac_NoteOK(int16_t list, int16_t index, const char* argument) {
  return Mac_NoteOKWND(ghWndMain, list, index, argument);
}

unsigned char Mac_NoteOKWND(HWND owner, int16_t list, int16_t index, const char* argument) {
  char body[kAlertBodySize];
  AlertBody(body, list, index, argument);
  // Every answer other than OK counts as a refusal.
  return ShowAlert(owner, QuestionCaption(), body, BoxButtons::OkCancel, BoxIcon::Question, false) == IDOK;
}

int16_t Mac_Note3Answ(int16_t list, int16_t index, const char* argument) {
  char body[kAlertBodySize];
  AlertBody(body, list, index, argument);
  // The button's id is passed on as it is, so the caller has to tell Yes, No and Cancel apart.
  return static_cast<int16_t>(
      ShowAlert(ghWndMain, QuestionCaption(), body, BoxButtons::YesNoCancel, BoxIcon::Question, false));
}

void TestStr(const char* text, int32_t number) {
  char body[kTestBodySize];
  std::snprintf(body, sizeof body, "%s %" PRId32, text != nullptr ? text : "", number);
  ShowAlert(ghWndMain, "Test ausgabe", body, BoxButtons::Ok, BoxIcon::None, true);
}

void PCSys_Error(uint32_t code) {
  if (code == 0) return;
  ShowAlert(nullptr, "GetLastError", backend::SystemErrorText(code).c_str(), BoxButtons::Ok,
            BoxIcon::Information, false);
}

void ShowPCSystemError() {
  // Read before anything else, since later system calls may overwrite the code.
  uint32_t code = backend::LastSystemError();
  ShowAlert(nullptr, "Fehler/Error", backend::SystemErrorText(code).c_str(), BoxButtons::Ok,
            BoxIcon::Information, false);
}

void SysBeep(int32_t) { CurrentMessageSink().Beep(); }
