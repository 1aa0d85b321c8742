/*
 * Turns typed messages into short text packets and back: a four-byte type, then fields parted by
 * single blanks and closed by a zero byte. The sending side collects fields in a TextBuilder,
 * which remembers an error until its Finish writes the packet or returns the code; the receiving
 * side walks the text with a TextReader under the same scheme. One table gives the form, escaping
 * and string room of a type, and BuildMsg and ParseMsg both follow it, so a changed row alters
 * both directions. Raw bytes enter through MsgFromBytes for one whole frame, or through the stream
 * reader, which keeps a half-received frame between calls.
 */
#include "server/MessagePacket.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// The two sizes are the room of the string fields, closing zero included, and 0 stands for no
// string. BuildMsg refuses a string whose length reaches its size, and ParseMsg hands the same
// size to the reader as the limit, so both ends agree on the longest string.
const MsgTypeInfo kTypes[] = {
    {kMsgAufgabe, "Aufgabe", MsgForm::kNN, MsgEscape::kNo, {0, 0}},
    {kMsgQuit, "Quit", MsgForm::kN, MsgEscape::kNo, {0, 0}},
    {kMsgSayRzw, "SayRzw", MsgForm::kNNN, MsgEscape::kNo, {0, 0}},
    {kMsgLogin, "Login", MsgForm::kNSS, MsgEscape::kNames, {kMsgNicknameSize, kMsgPasswordSize}},
    {kMsgLogoff, "Logoff", MsgForm::kEmpty, MsgEscape::kNo, {0, 0}},
    {kMsgPlayGameArt, "PlayGameArt", MsgForm::kNNNN, MsgEscape::kNo, {0, 0}},
    {kMsgPlayCard, "PlayCard", MsgForm::kNN, MsgEscape::kNo, {0, 0}},
    {kMsgStichWeglegen, "StichWeglegen", MsgForm::kN, MsgEscape::kNo, {0, 0}},
    {kMsgNewCards, "NewCards", MsgForm::kN, MsgEscape::kNo, {0, 0}},
    {kMsgMessage, "Message", MsgForm::kNNS, MsgEscape::kYes, {kMsgChatSize, 0}},
    {kMsgGetTabelle, "GetTabelle", MsgForm::kEmpty, MsgEscape::kNo, {0, 0}},
    {kMsgNewAccount, "NewAccount", MsgForm::kText, MsgEscape::kNo, {kMsgNewAccountMax + 1, 0}},
    {kMsgToClientNewCards, "ToClientNewCards", MsgForm::kNNNS, MsgEscape::kNames, {kMsgDealTextSize, 0}},
    {kMsgToClientAufgabe, "ToClientAufgabe", MsgForm::kNN, MsgEscape::kNo, {0, 0}},
    {kMsgToClientQuit, "ToClientQuit", MsgForm::kN, MsgEscape::kNo, {0, 0}},
    {kMsgToClientWinnerIs, "ToClientWinnerIs", MsgForm::kNNNN, MsgEscape::kNo, {0, 0}},
    {kMsgToClientPaarEnd, "ToClientPaarEnd", MsgForm::kEmpty, MsgEscape::kNo, {0, 0}},
    {kMsgToClientNewPayer, "ToClientNewPayer", MsgForm::kN, MsgEscape::kNo, {0, 0}},
    {kMsgToClientSayRzw, "ToClientSayRzw", MsgForm::kNN, MsgEscape::kNo, {0, 0}},
    {kMsgToClientSpielartFromSimu, "ToClientSpielartFromSimu", MsgForm::kNNNN, MsgEscape::kNo, {0, 0}},
    {kMsgToClientPlayCard, "ToClientPlayCard", MsgForm::kNN, MsgEscape::kNo, {0, 0}},
    {kMsgToClientMsg, "ToClientMsg", MsgForm::kNN, MsgEscape::kNo, {0, 0}},
    {kMsgToClientCanPlayCard, "ToClientCanPlayCard", MsgForm::kEmpty, MsgEscape::kNo, {0, 0}},
    {kMsgLoginAnswer, "LoginAnswer", MsgForm::kNN, MsgEscape::kNo, {0, 0}},
    {kMsgToClient512, "ToClient512", MsgForm::kEmpty, MsgEscape::kNo, {0, 0}},
    {kMsgNewUserAnswer, "NewUserAnswer", MsgForm::kN, MsgEscape::kNo, {0, 0}},
    {kMsgTableMUser, "TableMUser", MsgForm::kEmpty, MsgEscape::kNo, {0, 0}},
    {kMsgUserGoAuswahl, "UserGoAuswahl", MsgForm::kNNS, MsgEscape::kNames, {kMsgNicknameSize, 0}},
    {kMsgUserGoTable, "UserGoTable", MsgForm::kNNS, MsgEscape::kNames, {kMsgNicknameSize, 0}},
    {kMsgDisconMUser, "DisconMUser", MsgForm::kNN, MsgEscape::kNo, {0, 0}},
    {kMsgLoginAfterDiscForPlay, "LoginAfterDiscForPlay", MsgForm::kEmpty, MsgEscape::kNo, {0, 0}},
    {kMsg4DLogin, "4DLogin", MsgForm::kS, MsgEscape::kYes, {kMsgPasswordSize, 0}},
    {kMsg4DLogoff, "4DLogoff", MsgForm::kEmpty, MsgEscape::kNo, {0, 0}},
    {kMsg4DGlobalAnswer, "4DGlobalAnswer", MsgForm::kNNNS, MsgEscape::kYes, {kMsgAnswerSize, 0}},
    {kMsgSpSto4DLogin, "SpSto4DLogin", MsgForm::kNSS, MsgEscape::kNames, {kMsgNicknameSize, kMsgPasswordSize}},
    {kMsgSpSto4DNewUser, "SpSto4DNewUser", MsgForm::kNRest, MsgEscape::kNo, {kMsgNewAccountMax + 1, 0}},
};

// Writes the text with the type; the text must fit.
int32_t PutText(MessagePacket_t* msg, uint32_t typ, const char* text, size_t len) {
  // The result is either the byte count to send (head, text and zero byte) or an error code. The
  // length is checked before anything is written, so a refused text leaves the message as it was.
  if (len > kMsgMaxText) return kMsgTooLong;
  SetMsgTyp(msg, typ);
  std::memcpy(msg->text, text, len);
  msg->text[len] = 0;
  return static_cast<int32_t>(kMsgHeadSize + len + 1);
}

// A text under construction, bounded by the message's room.
class TextBuilder {
 public:
  // Numbers travel as lower-case hex without leading zeros: 0 gives "0", 255 gives "ff", and a
  // signed -1 passed in gives "ffffffff". Eight digits are the longest, so the buffer always
  // suffices.
  void Number(uint32_t v) {
    char buf[12];
    int n = std::snprintf(buf, sizeof buf, "%" PRIx32, v);
    Append(buf, static_cast<size_t>(n));
  }
  // A string field; escaped, or refused when it could not be read back as
  // one field.
  void Field(const char* s, MsgEscape esc) {
    if (!s) {
      error_ = kMsgBadField;
      return;
    }
    size_t len = std::strlen(s);
    // Without escaping the string must already be one word. The signed comparison also refuses
    // bytes from 128 up, which are negative as int8_t. An empty string is refused because the
    // reader would find no field there. The bytes are still appended, but the error makes Finish
    // drop them.
    if (esc == MsgEscape::kNo) {
      if (len == 0) error_ = kMsgBadField;
      for (size_t i = 0; i < len; ++i) {
        if (s[i] == ' ' || static_cast<int8_t>(s[i]) < 32) error_ = kMsgBadField;
      }
      Append(s, len);
      return;
    }
    // This check must come before the copy below, whose buffer holds kMsgMaxText characters and
    // the zero.
    if (len > kMsgMaxText) {
      error_ = kMsgTooLong;
      return;
    }
    char buf[kMsgMaxText + 1];
    std::memcpy(buf, s, len + 1);
    // Escaping works in place, hence on a copy of the caller's string. kNames keeps bytes from 128
    // up, such as accented letters in an 8-bit character set; the other escape turns them into
    // underscores.
    if (esc == MsgEscape::kNames)
      WandelBlankToUnderlineKeepLetters(buf, sizeof buf);
    else
      WandelBlankToUnderline(buf, sizeof buf);
    Append(buf, std::strlen(buf));
  }
  // A text as it stands (it may hold blanks); refused when empty or when it
  // holds a control character, as the receiver would refuse it.
  void Raw(const char* s) {
    if (!s || s[0] == 0) {
      error_ = kMsgBadField;
      return;
    }
    size_t len = std::strlen(s);
    // The unsigned comparison lets bytes from 128 up pass, unlike the unescaped branch of Field.
    for (size_t i = 0; i < len; ++i) {
      if (static_cast<uint8_t>(s[i]) < 32) error_ = kMsgBadField;
    }
    Append(s, len);
  }
  void Blank() { Append(" ", 1); }
  // On an error the message is not touched, so callers may add fields without checking after each
  // one.
  int32_t Finish(MessagePacket_t* msg, uint32_t typ) const {
    if (error_ != kMsgOk) return error_;
    return PutText(msg, typ, text_, len_);
  }

 private:
  // A piece that does not fit is left out whole. A shorter one after it might still fit, but the
  // error stays set, so a text with a gap is never sent. An earlier error is kept in favour of
  // kMsgTooLong.
  void Append(const char* s, size_t n) {
    if (len_ + n > kMsgMaxText) {
      if (error_ == kMsgOk) error_ = kMsgTooLong;
      return;
    }
    std::memcpy(text_ + len_, s, n);
    len_ += n;
  }
  char text_[kMsgMaxText + 1];
  size_t len_ = 0;
  int32_t error_ = kMsgOk;
};

// Reads the fields of a received text; never past its zero byte, which the
// message is checked to have within its room.
class TextReader {
 public:
  // With no zero byte in the room, both pointers are set to the start and the error is set. Each
  // reading step returns at once when an error is set, so the first error is the one Finish
  // reports.
  explicit TextReader(const MessagePacket_t& msg) {
    const void* end = std::memchr(msg.text, 0, sizeof msg.text);
    if (!end) {
      error_ = kMsgTruncated;
      p_ = end_ = msg.text;
    } else {
      p_ = msg.text;
      end_ = static_cast<const char*>(end);
    }
  }
  // Takes exactly one blank. With two in a row the second is left for the next field, which then
  // fails as empty: "1  2" ends in kMsgBadNumber.
  void Separator() {
    if (error_ != kMsgOk) return;
    if (p_ == end_) {
      error_ = kMsgMissingField;
    } else if (*p_ != ' ') {
      error_ = kMsgBadField;
    } else {
      ++p_;
    }
  }
  void Number(uint32_t* v) {
    if (error_ != kMsgOk) return;
    if (p_ == end_) {
      error_ = kMsgMissingField;
      return;
    }
    uint32_t value = 0;
    int digits = 0;
    // Leading zeros count towards the eight digits, so "000000001" is refused although its value
    // is 1. The limit also keeps the shifts from losing high bits. The target is written only
    // after the whole word has been read.
    for (; p_ != end_ && *p_ != ' '; ++p_) {
      int d = HexDigit(*p_);
      if (d < 0 || ++digits > 8) {
        error_ = kMsgBadNumber;
        return;
      }
      value = value << 4 | static_cast<uint32_t>(d);
    }
    if (digits == 0) {
      error_ = kMsgBadNumber;
      return;
    }
    *v = value;
  }
  // One word up to the next blank; unescaped.
  void Field(char* s, size_t size) {
    if (error_ != kMsgOk) return;
    const char* start = p_;
    while (p_ != end_ && *p_ != ' ') ++p_;
    // The word is stored in its escaped form and only then unescaped, so the room must hold the
    // escaped form: an empty string arrives as "&&&" and needs four bytes.
    Copy(start, static_cast<size_t>(p_ - start), s, size);
    if (error_ == kMsgOk) WandelUnderlineToBlank(s);
  }
  // The rest of the text as it stands.
  void Rest(char* s, size_t size, bool mayBeEmpty) {
    if (error_ != kMsgOk) return;
    const char* start = p_;
    // Moving to the end first makes Finish see no extra text, whatever blanks the rest holds.
    p_ = end_;
    if (!mayBeEmpty && start == end_) {
      error_ = kMsgMissingField;
      return;
    }
    Copy(start, static_cast<size_t>(end_ - start), s, size);
  }
  // Text left over after the last expected field is an error too, so a message with more fields
  // than its form is refused rather than cut.
  MsgError Finish() const {
    if (error_ != kMsgOk) return error_;
    return p_ == end_ ? kMsgOk : kMsgExtraText;
  }

 private:
  // Accepts both cases, though TextBuilder writes lower case.
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // Every check runs before the copy, so a refused field leaves the target unchanged. The size
  // counts the zero byte: a 10-character word needs a size of at least 11. A null target is
  // reported as too long.
  void Copy(const char* from, size_t n, char* s, size_t size) {
    if (n == 0) {
      error_ = kMsgMissingField;
      return;
    }
    if (!s || n + 1 > size) {
      error_ = kMsgFieldTooLong;
      return;
    }
    for (size_t i = 0; i < n; ++i) {
      if (static_cast<uint8_t>(from[i]) < 32) {
        error_ = kMsgBadText;
        return;
      }
    }
    std::memcpy(s, from, n);
    s[n] = 0;
  }
  const char* p_;
  const char* end_;
  MsgError error_ = kMsgOk;
};

}  // namespace

// Highest byte first, whatever the byte order of the machine: type 509 (0x1FD) becomes 00 00 01
// FD. The type can therefore hold zero bytes, so a search for the closing zero has to start behind
// it.
void SetMsgTyp(MessagePacket_t* msg, uint32_t typ) {
  msg->typ[0] = static_cast<uint8_t>(typ >> 24);
  msg->typ[1] = static_cast<uint8_t>(typ >> 16);
  msg->typ[2] = static_cast<uint8_t>(typ >> 8);
  msg->typ[3] = static_cast<uint8_t>(typ);
}

uint32_t GetMsgTyp(const MessagePacket_t& msg) {
  return static_cast<uint32_t>(msg.typ[0]) << 24 | static_cast<uint32_t>(msg.typ[1]) << 16 |
         static_cast<uint32_t>(msg.typ[2]) << 8 | msg.typ[3];
}

// Counts the head, the text and its zero byte; the text "1 2" gives kMsgHeadSize + 4. This is the
// same count ToMsg returns for a message it built.
int32_t MsgLength(const MessagePacket_t& msg) {
  const void* end = std::memchr(msg.text, 0, sizeof msg.text);
  if (!end) return kMsgTooLong;
  return static_cast<int32_t>(kMsgHeadSize + (static_cast<const char*>(end) - msg.text) + 1);
}

// Writes four bytes, the zero included, so the caller must have that much room.
void SetSpecialEmpty(char* s) { std::memcpy(s, "&&&", 4); }

bool GetSpecialEmpty(const char* s) { return std::strncmp(s, "&&&", 4) == 0; }

// Characters are swapped one for one, so the length stays the same and the size matters only for
// an empty string, which grows to "&&&". With less than four bytes of room it stays empty. Bytes
// from 128 up count as negative here and become underscores.
void WandelBlankToUnderline(char* s, size_t size) {
  if (s[0] == 0) {
    if (size >= 4) SetSpecialEmpty(s);
    return;
  }
  for (; *s; ++s) {
    if (*s == ' ' || static_cast<int8_t>(*s) < 32) *s = '_';
  }
}

// The same swap, but with unsigned bytes: values from 128 up are kept, while 127 is replaced as
// well.
void WandelBlankToUnderlineKeepLetters(char* s, size_t size) {
  if (s[0] == 0) {
    if (size >= 4) SetSpecialEmpty(s);
    return;
  }
  for (; *s; ++s) {
    const uint8_t c = static_cast<uint8_t>(*s);
    if (c == ' ' || c < 32 || c == 127) *s = '_';
  }
}

// The way back for both escapes. The string never grows, so it needs no size. An underscore in the
// sender's string arrives as a blank, since both travel as the same character.
void WandelUnderlineToBlank(char* s) {
  // Compare only as far as the string goes: a shorter one ends first.
  if (GetSpecialEmpty(s)) {
    s[0] = 0;
    return;
  }
  for (; *s; ++s) {
    if (*s == '_') *s = ' ';
  }
}

// A message without fields is still a head and a zero byte, the shortest frame a receiver gets.
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ) { return PutText(msg, typ, "", 0); }

int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a) {
  TextBuilder t;
  t.Number(a);
  return t.Finish(msg, typ);
}

// Fields are parted by one blank and have no tags, so their order must match the FromMsg call that
// reads them: 10 and 255 give the text "a ff".
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, uint32_t b) {
  TextBuilder t;
  t.Number(a);
  t.Blank();
  t.Number(b);
  return t.Finish(msg, typ);
}

int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, uint32_t b, uint32_t c) {
  TextBuilder t;
  t.Number(a);
  t.Blank();
  t.Number(b);
  t.Blank();
  t.Number(c);
  return t.Finish(msg, typ);
}

int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  TextBuilder t;
  t.Number(a);
  t.Blank();
  t.Number(b);
  t.Blank();
  t.Number(c);
  t.Blank();
  t.Number(d);
  return t.Finish(msg, typ);
}

// The string is a single word here even with MsgEscape::kNo, so an unescaped string holding a
// blank is refused.
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, uint32_t b, const char* s, MsgEscape esc) {
  TextBuilder t;
  t.Number(a);
  t.Blank();
  t.Number(b);
  t.Blank();
  t.Field(s, esc);
  return t.Finish(msg, typ);
}

int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, const char* s, MsgEscape esc) {
  TextBuilder t;
  t.Number(a);
  t.Blank();
  // Without escaping, the string is the rest of the text and may hold blanks; FromMsgNumberAndRest
  // reads it back. With escaping it is one field.
  if (esc != MsgEscape::kNo) {
    t.Field(s, esc);
  } else {
    t.Raw(s);
  }
  return t.Finish(msg, typ);
}

// An empty string can travel in the middle only when escaped, as "&&&"; with kNo it is refused, as
// the reader could not tell where it was.
int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, const char* s, const char* u, MsgEscape esc) {
  TextBuilder t;
  t.Number(a);
  t.Blank();
  t.Field(s, esc);
  t.Blank();
  t.Field(u, esc);
  return t.Finish(msg, typ);
}

int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, uint32_t a, const char* s, const char* u, const char* v,
              MsgEscape esc) {
  TextBuilder t;
  t.Number(a);
  t.Blank();
  t.Field(s, esc);
  t.Blank();
  t.Field(u, esc);
  t.Blank();
  t.Field(v, esc);
  return t.Finish(msg, typ);
}

int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, const char* s, const char* u, MsgEscape esc) {
  TextBuilder t;
  t.Field(s, esc);
  t.Blank();
  t.Field(u, esc);
  return t.Finish(msg, typ);
}

int32_t ToMsg(MessagePacket_t* msg, uint32_t typ, const char* s, MsgEscape esc) {
  TextBuilder t;
  t.Field(s, esc);
  return t.Finish(msg, typ);
}

// In this family the targets are filled one by one, so after an error the earlier ones may already
// be changed: "5 x" read as two numbers sets the first to 5 and returns kMsgBadNumber. Use the
// values only after kMsgOk.
MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a) {
  TextReader r(msg);
  r.Number(a);
  return r.Finish();
}

MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, uint32_t* b) {
  TextReader r(msg);
  r.Number(a);
  r.Separator();
  r.Number(b);
  return r.Finish();
}

MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, uint32_t* b, uint32_t* c) {
  TextReader r(msg);
  r.Number(a);
  r.Separator();
  r.Number(b);
  r.Separator();
  r.Number(c);
  return r.Finish();
}

MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d) {
  TextReader r(msg);
  r.Number(a);
  r.Separator();
  r.Number(b);
  r.Separator();
  r.Number(c);
  r.Separator();
  r.Number(d);
  return r.Finish();
}

// Each string size is the full room of the target, zero byte included. Strings are unescaped on
// the way in.
MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, uint32_t* b, char* s, size_t sSize) {
  TextReader r(msg);
  r.Number(a);
  r.Separator();
  r.Number(b);
  r.Separator();
  r.Field(s, sSize);
  return r.Finish();
}

MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, uint32_t* b, uint32_t* c, char* s, size_t sSize) {
  TextReader r(msg);
  r.Number(a);
  r.Separator();
  r.Number(b);
  r.Separator();
  r.Number(c);
  r.Separator();
  r.Field(s, sSize);
  return r.Finish();
}

MsgError FromMsg(const MessagePacket_t& msg, uint32_t* a, char* s, size_t sSize, char* t, size_t tSize) {
  TextReader r(msg);
  r.Number(a);
  r.Separator();
  r.Field(s, sSize);
  r.Separator();
  r.Field(t, tSize);
  return r.Finish();
}

MsgError FromMsg(const MessagePacket_t& msg, char* s, size_t sSize, char* t, size_t tSize) {
  TextReader r(msg);
  r.Field(s, sSize);
  r.Separator();
  r.Field(t, tSize);
  return r.Finish();
}

MsgError FromMsg(const MessagePacket_t& msg, char* s, size_t sSize) {
  TextReader r(msg);
  r.Field(s, sSize);
  return r.Finish();
}

// The rest is copied as it stands, without unescaping, so underscores in it stay underscores. An
// empty rest is kMsgMissingField.
MsgError FromMsgNumberAndRest(const MessagePacket_t& msg, uint32_t* a, char* rest, size_t restSize) {
  TextReader r(msg);
  r.Number(a);
  r.Separator();
  r.Rest(rest, restSize, false);
  return r.Finish();
}

MsgError FromMsgText(const MessagePacket_t& msg, char* s, size_t size) {
  TextReader r(msg);
  r.Rest(s, size, false);
  return r.Finish();
}

// The pointer leads into the static table, so it stays valid and must not be freed.
const MsgTypeInfo* FindMsgType(uint32_t typ) {
  for (const MsgTypeInfo& info : kTypes) {
    if (info.typ == typ) return &info;
  }
  return nullptr;
}

const MsgTypeInfo* MsgTypeTable(size_t* count) {
  *count = sizeof kTypes / sizeof kTypes[0];
  return kTypes;
}

int32_t BuildMsg(MessagePacket_t* msg, uint32_t typ, const MsgFields& f) {
  const MsgTypeInfo* info = FindMsgType(typ);
  if (!info) return kMsgUnknownType;
  // A string the receiver could not keep is not sent.
  for (int i = 0; i < 2; ++i) {
    // strnlen keeps the scan inside the array even when the string has no zero byte. The unescaped
    // length is enough to compare, because escaping lengthens nothing but an empty string.
    if (info->strSize[i] && strnlen(f.str[i], sizeof f.str[i]) >= info->strSize[i]) return kMsgFieldTooLong;
  }
  const uint32_t* n = f.num;
  switch (info->form) {
    case MsgForm::kEmpty:
      return ToMsg(msg, typ);
    case MsgForm::kN:
      return ToMsg(msg, typ, n[0]);
    case MsgForm::kNN:
      return ToMsg(msg, typ, n[0], n[1]);
    case MsgForm::kNNN:
      return ToMsg(msg, typ, n[0], n[1], n[2]);
    case MsgForm::kNNNN:
      return ToMsg(msg, typ, n[0], n[1], n[2], n[3]);
    case MsgForm::kNNS:
      return ToMsg(msg, typ, n[0], n[1], f.str[0], info->escape);
    case MsgForm::kNNNS: {
      // A number more before the string: build the numbers, then the field.
      TextBuilder t;
      t.Number(n[0]);
      t.Blank();
      t.Number(n[1]);
      t.Blank();
      t.Number(n[2]);
      t.Blank();
      t.Field(f.str[0], info->escape);
      return t.Finish(msg, typ);
    }
    case MsgForm::kNSS:
      return ToMsg(msg, typ, n[0], f.str[0], f.str[1], info->escape);
    case MsgForm::kS:
      return ToMsg(msg, typ, f.str[0], info->escape);
    case MsgForm::kNRest:
      return ToMsg(msg, typ, n[0], f.str[0], info->escape);
    // ToMsg with a lone string would treat it as one word and refuse blanks, so the whole text
    // goes through Raw instead.
    case MsgForm::kText: {
      TextBuilder t;
      t.Raw(f.str[0]);
      return t.Finish(msg, typ);
    }
  }
  return kMsgUnknownType;
}

// The type in the message picks the form, so a known type with the wrong fields fails in the
// reader. The fields may be partly filled after an error.
MsgError ParseMsg(const MessagePacket_t& msg, MsgFields* f) {
  const MsgTypeInfo* info = FindMsgType(GetMsgTyp(msg));
  if (!info) return kMsgUnknownType;
  uint32_t* n = f->num;
  switch (info->form) {
    case MsgForm::kEmpty: {
      // Reading no field and finishing at once checks that the text is really empty.
      TextReader r(msg);
      return r.Finish();
    }
    case MsgForm::kN:
      return FromMsg(msg, &n[0]);
    case MsgForm::kNN:
      return FromMsg(msg, &n[0], &n[1]);
    case MsgForm::kNNN:
      return FromMsg(msg, &n[0], &n[1], &n[2]);
    case MsgForm::kNNNN:
      return FromMsg(msg, &n[0], &n[1], &n[2], &n[3]);
    case MsgForm::kNNS:
      return FromMsg(msg, &n[0], &n[1], f->str[0], info->strSize[0]);
    case MsgForm::kNNNS:
      return FromMsg(msg, &n[0], &n[1], &n[2], f->str[0], info->strSize[0]);
    case MsgForm::kNSS:
      return FromMsg(msg, &n[0], f->str[0], info->strSize[0], f->str[1], info->strSize[1]);
    case MsgForm::kS:
      return FromMsg(msg, f->str[0], info->strSize[0]);
    case MsgForm::kNRest:
      return FromMsgNumberAndRest(msg, &n[0], f->str[0], info->strSize[0]);
    case MsgForm::kText:
      return FromMsgText(msg, f->str[0], info->strSize[0]);
  }
  return kMsgUnknownType;
}

// A view into the message, not a copy: it lives as long as the message does, and MsgLength tells
// how many of its bytes count.
const uint8_t* MsgBytes(const MessagePacket_t& msg) { return reinterpret_cast<const uint8_t*>(&msg); }

MsgError MsgFromBytes(const void* data, size_t len, MessagePacket_t* msg) {
  if (len < kMsgMinFrame) return kMsgTruncated;
  if (len > kMsgMaxFrame) return kMsgTooLong;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // The search starts behind the type, which may hold zeros of its own. The first zero found must
  // be the last byte of the frame, so "5", zero, "x" is refused as trailing bytes. The target is
  // written only once the frame has passed.
  const void* zero = std::memchr(bytes + kMsgHeadSize, 0, len - kMsgHeadSize);
  if (!zero) return kMsgTruncated;
  if (static_cast<const uint8_t*>(zero) != bytes + len - 1) return kMsgTrailingBytes;
  std::memcpy(msg, bytes, len);
  return kMsgOk;
}

MsgError ReadLogin(const MessagePacket_t& msg, LoginFields* out) {
  if (GetMsgTyp(msg) != kMsgLogin) return kMsgUnknownType;
  return FromMsg(msg, &out->id, out->nickname, sizeof out->nickname, out->password, sizeof out->password);
}

namespace {
// A login field fits the receiver's field once escaped (an empty one travels
// as "&&&").
bool LoginFieldsFit(const char* nickname, const char* password) {
  return nickname && password && std::strlen(nickname) < kMsgNicknameSize &&
         std::strlen(password) < kMsgPasswordSize;
}
}  // namespace

// A null or overlong name or password gives kMsgBadField here, where BuildMsg would report an
// overlong one as kMsgFieldTooLong.
int32_t BuildLogin(MessagePacket_t* msg, uint32_t id, const char* nickname, const char* password) {
  if (!LoginFieldsFit(nickname, password)) return kMsgBadField;
  return ToMsg(msg, kMsgLogin, id, nickname, password, MsgEscape::kNames);
}

// The same fields as a login, with the connection's number in the place of the id.
int32_t BuildSpSto4DLogin(MessagePacket_t* msg, uint32_t connId, const char* nickname, const char* password) {
  if (!LoginFieldsFit(nickname, password)) return kMsgBadField;
  return ToMsg(msg, kMsgSpSto4DLogin, connId, nickname, password, MsgEscape::kNames);
}

MsgError ReadSpSto4DLogin(const MessagePacket_t& msg, LoginFields* out) {
  if (GetMsgTyp(msg) != kMsgSpSto4DLogin) return kMsgUnknownType;
  return FromMsg(msg, &out->id, out->nickname, sizeof out->nickname, out->password, sizeof out->password);
}

MsgError ReadAufgabe(const MessagePacket_t& msg, uint32_t* user, uint32_t* flag) {
  if (GetMsgTyp(msg) != kMsgAufgabe) return kMsgUnknownType;
  MsgError err = FromMsg(msg, user, flag);
  // Drops the top bit and keeps the low 31: 0x80000005 becomes 5. The bit is not reported to the
  // caller.
  if (err == kMsgOk) *user &= 0x7FFFFFFFu;
  return err;
}

// The kind is passed on unchecked; a value outside MsgKind also returns kMsgOk.
MsgError ReadClientMessage(const MessagePacket_t& msg, ChatFields* out) {
  if (GetMsgTyp(msg) != kMsgMessage) return kMsgUnknownType;
  return FromMsg(msg, &out->user, &out->kind, out->text, sizeof out->text);
}

// False for kMsgKindMatchDay, kMsgKindSkat, kMsgKindGameEnd and for unknown kinds.
bool ClientMessageCarriesText(uint32_t kind) {
  return kind == kMsgKindClaim || kind == kMsgKindText || kind == kMsgKindNextPairing || kind == kMsgKindKontraRe ||
         kind == kMsgKindChat;
}

MsgError Read4DLogin(const MessagePacket_t& msg, char* password, size_t size) {
  if (GetMsgTyp(msg) != kMsg4DLogin) return kMsgUnknownType;
  return FromMsg(msg, password, size);
}

MsgError Read4DGlobalAnswer(const MessagePacket_t& msg, DbAnswerFields* out) {
  if (GetMsgTyp(msg) != kMsg4DGlobalAnswer) return kMsgUnknownType;
  return FromMsg(msg, &out->kind, &out->connId, &out->value, out->text, sizeof out->text);
}

// Reads an answer by position: the first letter gives the code, a 'P' in second place sets the
// flag, and a decimal number may follow from the third. "YP-12" gives code 3, flag true and number
// -12. The number is read only after 'Y'; otherwise it stays 0.
MsgError Interpret4DLoginAnswer(const char* text, int32_t* code, bool* flag, int32_t* number) {
  *number = 0;
  *flag = false;
  switch (text[0]) {
    case 'Y':
      *code = 3;
      break;
    case 'N':
      *code = 6;
      break;
    case 'W':
      *code = 5;
      break;
    default:
      *code = 4;
      break;
  }
  // An empty answer has code 4 from the default case; returning here avoids reading behind its
  // zero byte.
  if (text[0] == 0) return kMsgOk;
  *flag = text[1] == 'P';
  // The number starts at the third character, which a short text lacks.
  if (*code != 3 || text[1] == 0 || text[2] == 0) return kMsgOk;
  const char* p = text + 2;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however many digits follow.
    // The negative limit is one higher, which lets -2147483648 through. On overflow the code and
    // flag keep their values.
    if (value > (negative ? INT64_C(2147483648) : INT64_C(2147483647))) {
      *number = 0;
      return kMsgBadNumber;
    }
  }
  *number = static_cast<int32_t>(negative ? -value : value);
  return kMsgOk;
}

// An empty text falls through to 1000 like any other unknown answer.
int32_t Interpret4DNewUserAnswer(const char* text) {
  if (text[0] == 'Y') return 1;
  if (text[0] == 'N') return 2;
  return 1000;
}

MsgError ReadNewAccount(const MessagePacket_t& msg, char* text, size_t size) {
  if (GetMsgTyp(msg) != kMsgNewAccount) return kMsgUnknownType;
  // Caps the room at the type's own limit, so a longer text is refused even when the caller's
  // buffer could hold it.
  if (size > kMsgNewAccountMax + 1) size = kMsgNewAccountMax + 1;
  return FromMsgText(msg, text, size);
}

// The text goes out as the rest of the message, so it may hold blanks, but an empty one or one
// with control characters is refused.
int32_t BuildSpSto4DNewUser(MessagePacket_t* msg, uint32_t connId, const char* text) {
  return ToMsg(msg, kMsgSpSto4DNewUser, connId, text, MsgEscape::kNo);
}

// Cuts a byte stream into messages. A call may bring part of a message, or several at once; what
// is incomplete waits in frame_, with fill_ counting its bytes, for the next call. Each finished
// message is delivered before the next is read into the same buffer.
MsgError MessageStreamReader::Feed(const void* data, size_t len, const Deliver& deliver) {
  if (broken_) return kMsgStreamBroken;
  uint8_t* frame = reinterpret_cast<uint8_t*>(&frame_);
  const uint8_t* in = static_cast<const uint8_t*>(data);
  const uint8_t* end = in + len;
  while (in != end) {
    if (fill_ < kMsgHeadSize) {
      // The type: four bytes, zeros included.
      size_t n = kMsgHeadSize - fill_;
      // The type itself may be split between calls, so only the bytes at hand are taken, and the
      // loop returns here until the head is full.
      if (n > static_cast<size_t>(end - in)) n = static_cast<size_t>(end - in);
      std::memcpy(frame + fill_, in, n);
      fill_ += n;
      in += n;
      continue;
    }
    // The text up to its zero byte, within the room of one message.
    size_t room = kMsgMaxFrame - fill_;
    size_t avail = static_cast<size_t>(end - in);
    size_t look = avail < room ? avail : room;
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(in, 0, look));
    if (!zero) {
      // No zero within the room left means the text is too long for a message. The start of the
      // next one can then no longer be found, so the stream is marked broken and later calls are
      // refused.
      if (avail >= room) {
        broken_ = true;
        fill_ = 0;
        return kMsgTooLong;
      }
      std::memcpy(frame + fill_, in, avail);
      fill_ += avail;
      in = end;
      break;
    }
    size_t n = static_cast<size_t>(zero - in) + 1;
    std::memcpy(frame + fill_, in, n);
    int32_t msgLen = static_cast<int32_t>(fill_ + n);
    in += n;
    // Reset before the delivery, so the reader already stands at the start of a message while the
    // callback runs. Old bytes behind the zero stay in the frame; the length passed along tells
    // where it ends.
    fill_ = 0;
    deliver(frame_, msgLen);
  }
  return kMsgOk;
}

// ---- the server's game messages ----

int32_t BuildDeal(MessagePacket_t* msg, const DealFields& deal) {
  // The text is 64 hex digits for the 32 cards, two for the length of the first name, then both
  // names without a separator. For "Ann" and "Bo" the digits at 64 are "03", "AnnBo" starts at 66
  // and the zero is at 71. A name without a zero in its array is refused.
  size_t n1 = strnlen(deal.name1, sizeof deal.name1);
  size_t n2 = strnlen(deal.name2, sizeof deal.name2);
  if (n1 >= sizeof deal.name1 || n2 >= sizeof deal.name2) return kMsgBadField;
  MsgFields f;
  char* t = f.str[0];
  for (int i = 0; i < 32; ++i) {
    if (deal.cards[i] > 32) return kMsgBadField;
    std::snprintf(t + 2 * i, 3, "%02x", deal.cards[i]);
  }
  std::snprintf(t + 64, 3, "%02x", static_cast<unsigned>(n1));
  std::memcpy(t + 66, deal.name1, n1);
  std::memcpy(t + 66 + n1, deal.name2, n2);
  t[66 + n1 + n2] = 0;
  // Going through uint16_t keeps a negative value to four digits: -1 is sent as "ffff". Widened
  // directly it would be "ffffffff", which ReadDeal refuses.
  f.num[0] = static_cast<uint16_t>(deal.dealerWord);
  f.num[1] = static_cast<uint16_t>(deal.matchDay);
  f.num[2] = static_cast<uint16_t>(deal.games);
  // Escaping the names changes blanks one for one, so the first name's length still holds on the
  // other side.
  return BuildMsg(msg, kMsgToClientNewCards, f);
}

namespace {
// Lower case only, as BuildDeal writes it.
int HexDigit(char c) {
  return (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}
// Reads both characters in any case, so the caller must know that two are there; -1 marks a bad
// digit.
int HexByte(const char* s) {
  int hi = HexDigit(s[0]), lo = HexDigit(s[1]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}
}  // namespace

// The result is filled as the checks go on, so after an error some of its cards may already be
// set.
MsgError ReadDeal(const MessagePacket_t& msg, DealFields* out) {
  if (GetMsgTyp(msg) != kMsgToClientNewCards) return kMsgUnknownType;
  MsgFields f;
  MsgError err = ParseMsg(msg, &f);
  if (err != kMsgOk) return err;
  if (f.num[0] > 0xFFFF || f.num[1] > 0xFFFF || f.num[2] > 0xFFFF) return kMsgBadField;
  const char* t = f.str[0];
  size_t len = std::strlen(t);
  // 66 characters are the cards and the length digits, the part that must be there even when both
  // names are empty.
  if (len < 66) return kMsgMissingField;
  for (int i = 0; i < 32; ++i) {
    int c = HexByte(t + 2 * i);
    if (c < 0 || c > 32) return kMsgBadField;
    out->cards[i] = static_cast<unsigned char>(c);
  }
  int n1 = HexByte(t + 64);
  // This must come before the subtraction below, which is unsigned and would wrap round. With 71
  // characters and a first length of 3, the second name gets 71 - 66 - 3 = 2.
  if (n1 < 0 || static_cast<size_t>(n1) > len - 66) return kMsgBadField;
  size_t n2 = len - 66 - static_cast<size_t>(n1);
  if (static_cast<size_t>(n1) >= sizeof out->name1 || n2 >= sizeof out->name2) return kMsgFieldTooLong;
  std::memcpy(out->name1, t + 66, static_cast<size_t>(n1));
  out->name1[n1] = 0;
  std::memcpy(out->name2, t + 66 + n1, n2);
  out->name2[n2] = 0;
  out->dealerWord = static_cast<int16_t>(f.num[0]);
  out->matchDay = static_cast<int16_t>(f.num[1]);
  out->games = static_cast<int16_t>(f.num[2]);
  return kMsgOk;
}

// Packs eight 16-bit values in pairs into four numbers, the first of each pair in the high half: 1
// and -2 become 0x0001FFFE, sent as "1fffe". The uint16_t casts keep the sign of the second from
// spilling into the first.
int32_t BuildWinner(MessagePacket_t* msg, const int16_t values[8]) {
  uint32_t n[4];
  for (int i = 0; i < 4; ++i)
    n[i] = static_cast<uint32_t>(static_cast<uint16_t>(values[2 * i])) << 16 | static_cast<uint16_t>(values[2 * i + 1]);
  return ToMsg(msg, kMsgToClientWinnerIs, n[0], n[1], n[2], n[3]);
}

// Checks the four-number form but not the type, so it expects a message already known to be
// kMsgToClientWinnerIs. The values are unpacked only after the whole text was read, so an error
// leaves them unchanged.
MsgError ReadWinner(const MessagePacket_t& msg, int16_t values[8]) {
  uint32_t n[4];
  MsgError err = FromMsg(msg, &n[0], &n[1], &n[2], &n[3]);
  if (err != kMsgOk) return err;
  for (int i = 0; i < 4; ++i) {
    values[2 * i] = static_cast<int16_t>(n[i] >> 16);
    values[2 * i + 1] = static_cast<int16_t>(n[i] & 0xFFFF);
  }
  return kMsgOk;
}
