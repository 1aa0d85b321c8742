/*
 * Builds, frees and reverses the nodes that carry received messages and connection events from one
 * thread to another, and hands them over. The producer pushes a finished node onto the NMLIFO,
 * which owns it from then on. The consumer steals the whole list, reverses it to arrival order and
 * frees the nodes. Both list operations hold the busy flag only while they exchange pointers.
 */
#include "server/NetMessageList.h"

#include <cstring>
#include <new>
#include <thread>

MessageStorageNode* NewMessageNode(uint32_t connId, void* cookie, uint32_t extra, uint8_t eventCode,
                                   const void* bytes, size_t len, MsgError* err) {
  MessagePacket_t msg;
  *err = MsgFromBytes(bytes, len, &msg);
  if (*err != kMsgOk) return nullptr;
  MessageStorageNode* node = NewEventNode(connId, cookie, extra, eventCode);
  // A null result with `err` at kMsgOk means that memory ran out, not that the bytes were
  // malformed.
  if (!node) return nullptr;
  size_t textLen = len - kMsgHeadSize - 1;
  char* text = new (std::nothrow) char[textLen + 1];
  if (!text) {
    FreeMessageNode(node);
    return nullptr;
  }
  // The extra byte is the zero byte: 12 received bytes give 12 - 4 - 1 = 7 characters and 8 copied
  // bytes.
  std::memcpy(text, msg.text, textLen + 1);
  delete[] node->text;
  node->text = text;
  node->textLen = static_cast<uint16_t>(textLen);
  node->msgTyp = GetMsgTyp(msg);
  return node;
}

MessageStorageNode* NewEventNode(uint32_t connId, void* cookie, uint32_t extra, uint8_t eventCode) {
  MessageStorageNode* node = new (std::nothrow) MessageStorageNode;
  if (!node) return nullptr;
  node->text = new (std::nothrow) char[1];
  if (!node->text) {
    delete node;
    return nullptr;
  }
  node->text[0] = 0;
  node->connId = connId;
  node->cookie = cookie;
  node->extra = extra;
  node->eventCode = eventCode;
  return node;
}

void FreeMessageNode(MessageStorageNode* node) {
  if (!node) return;
  delete[] node->text;
  delete node;
}

void FreeMessageNodes(MessageStorageNode* list) {
  while (list) {
    MessageStorageNode* next = list->next;
    FreeMessageNode(list);
    list = next;
  }
}

MessageStorageNode* ReverseMessageNodes(MessageStorageNode* list) {
  MessageStorageNode* out = nullptr;
  while (list) {
    MessageStorageNode* next = list->next;
    list->next = out;
    out = list;
    list = next;
  }
  return out;
}

bool OSCriticalSection::acquire() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (busy_) return false;
  busy_ = true;
  return true;
}

void OSCriticalSection::release() {
  std::lock_guard<std::mutex> guard(mutex_);
  busy_ = false;
}

// Nodes that were pushed but never stolen still belong to the list.
NMLIFO::~NMLIFO() { FreeMessageNodes(head_); }

void NMLIFO::Enqueue(MessageStorageNode* node) {
  while (!lock_.acquire()) std::this_thread::yield();
  node->next = head_;
  head_ = node;
  lock_.release();
}

MessageStorageNode* NMLIFO::StealList() {
  while (!lock_.acquire()) std::this_thread::yield();
  MessageStorageNode* list = head_;
  head_ = nullptr;
  lock_.release();
  return list;
}
