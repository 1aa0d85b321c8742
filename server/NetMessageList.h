// The hand-over of received messages and connection events from the network
// thread to the window thread: one node per message or event, pushed onto a
// last-in list that the window thread takes whole and restores to arrival
// order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "server/MessagePacket.h"

// One received message or connection event.
struct MessageStorageNode {
  MessageStorageNode* next = nullptr;  // `NMLink`
  uint32_t connId = 0;                  // the connection, never reused
  void* cookie = nullptr;               // context given when the connection was opened
  uint32_t extra = 0;                   // the callback's extra argument
  uint8_t eventCode = 0;
  uint32_t msgTyp = 0;                  // host byte order
  uint16_t textLen = 0;                 // without the zero byte
  char* text = nullptr;                 // zero-terminated; "" for an event
};

// A node for a received message, checked and copied from its bytes (at most
// 850); null with `err` set when the bytes are not one whole message.
MessageStorageNode* NewMessageNode(uint32_t connId, void* cookie, uint32_t extra, uint8_t eventCode,
                                   const void* bytes, size_t len, MsgError* err);
// A node for a connection event, without text.
MessageStorageNode* NewEventNode(uint32_t connId, void* cookie, uint32_t extra, uint8_t eventCode);
void FreeMessageNode(MessageStorageNode* node);
// Frees a whole list.
void FreeMessageNodes(MessageStorageNode* list);
// Reverses a list in place (last-in order to arrival order and back).
MessageStorageNode* ReverseMessageNodes(MessageStorageNode* list);

// A busy flag tested and set under a lock: `acquire` never waits for the
// other side, it fails at once while the flag is set.
class OSCriticalSection {
 public:
  bool acquire();
  void release();

 private:
  std::mutex mutex_;
  bool busy_ = false;
};

// The last-in list between the two threads.
class NMLIFO {
 public:
  NMLIFO() = default;
  NMLIFO(const NMLIFO&) = delete;
  NMLIFO& operator=(const NMLIFO&) = delete;
  ~NMLIFO();
  // Pushes a node at the head.
  void Enqueue(MessageStorageNode* node);
  // Takes the whole list (newest first) and leaves it empty.
  MessageStorageNode* StealList();

 private:
  OSCriticalSection lock_;
  MessageStorageNode* head_ = nullptr;
};
