// What each platform backend supplies to the portable layer. Only the platform
// layer includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Clock;
class MessageSink;

namespace backend {

// Memory blocks: token is the backend's own handle of the block.
void* MemAlloc(size_t size, char** address);
// Resizes; on failure returns null and leaves the old block as it was.
void* MemRealloc(void* token, size_t oldSize, size_t newSize, char** address);
void MemFree(void* token);

Clock& SystemClock();
MessageSink& SystemMessageSink();

// The text of a program string id, Windows-1252; false when missing.
bool ProgramString(uint16_t id, std::string* text);

// The system's text for an error code, and the calling thread's last error.
std::string SystemErrorText(uint32_t code);
uint32_t LastSystemError();

// Files. A null handle is invalid.
enum class Disposition { CreateAlways, OpenExisting, OpenAlways };
enum FileAccess : int { kRead = 1, kWrite = 2 };
void* FileOpen(const char* name, int access, Disposition disposition, bool shareRead);
bool FileClose(void* handle);
bool FileRead(void* handle, void* buffer, int32_t count, int32_t* done);
bool FileWrite(void* handle, const void* buffer, int32_t count, int32_t* done);
bool FileSeek(void* handle, int method, int32_t position);
bool FileSetEnd(void* handle);
bool FileDelete(const char* name);

}  // namespace backend
