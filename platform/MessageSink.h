// Every message box, beep and diagnostic box of the program goes through one
// sink. The platform backend supplies the real one (Windows message boxes, or
// nothing at all in the native build); tests install a RecordingSink that
// answers from a script and keeps what was shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/PCTypes.h"

enum class BoxButtons { Ok, OkCancel, YesNoCancel };
enum class BoxIcon { None, Error, Information, Question };

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string caption;
  std::string text;
  BoxButtons buttons = BoxButtons::Ok;
  BoxIcon icon = BoxIcon::None;
  bool systemModal = false;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows the box and returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
  virtual int ShowBox(const MessageBoxRequest& request) = 0;
  virtual void Beep() = 0;
};

// The sink in use: the one installed with SetMessageSink, else the backend's.
MessageSink& CurrentMessageSink();
// Installs a sink (null restores the backend's); returns the previous one.
MessageSink* SetMessageSink(MessageSink* sink);

// Keeps every box and beep; answers boxes from a queue of scripted answers.
// With no answer queued, a box gets its first button (OK or Yes).
class RecordingSink : public MessageSink {
 public:
  int ShowBox(const MessageBoxRequest& request) override;
  void Beep() override { ++beeps; }

  void Answer(int button) { answers.push_back(button); }
  void Clear() {
    boxes.clear();
    answers.clear();
    beeps = 0;
  }

  std::vector<MessageBoxRequest> boxes;
  std::deque<int> answers;
  int beeps = 0;
};

// Installs a RecordingSink for the lifetime of the object (tests).
class ScopedRecordingSink : public RecordingSink {
 public:
  ScopedRecordingSink() : previous_(SetMessageSink(this)) {}
  ~ScopedRecordingSink() override { SetMessageSink(previous_); }
  ScopedRecordingSink(const ScopedRecordingSink&) = delete;
  ScopedRecordingSink& operator=(const ScopedRecordingSink&) = delete;

 private:
  MessageSink* previous_;
};
