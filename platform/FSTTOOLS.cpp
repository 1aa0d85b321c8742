/*
 * Wraps one file handle of the backend and reports failures through a recorded kind and code
 * instead of return values. The InitFile calls store the name and open at once through SetupFile;
 * OpenFile acts only if that left the file unopened. Reads and writes then go through Read and
 * Write, with variants that seek first or treat a short transfer as an error. FSTExtendfile adds
 * byte swapping and blocks preceded by their length. Since the next recorded operation overwrites
 * the code, callers have to check it after each step.
 */
#include "platform/FSTTOOLS.h"

#include <cstring>

#include "platform/Backend.h"

FSTfile::FSTfile()
    : handle_(nullptr), errKind_(0), errCode_(0), openMode_(fsNoAccess), state_(3), opened_(0) {
  name_[0] = '\0';
}

FSTfile::~FSTfile() {
  // The result of this close is not recorded; call CloseFile first where it matters.
  if (handle_ != nullptr) backend::FileClose(handle_);
}

// With fsWrPerm this creates the file or empties an existing one.
void FSTfile::InitFile(const char* name, int32_t access) { SetupFile(name, fstDataFork, access, 1); }
// With fsWrPerm the existing contents are kept, and a missing file is an error.
void FSTfile::InitFileRdWr(const char* name, int32_t access) {
  SetupFile(name, fstOpenExisting, access, 1);
}
void FSTfile::InitFileVol(const char* name, int16_t fork, int32_t) { SetupFile(name, fork, fsRdPerm, 1); }

// Closes a file still held and resets the whole state, so one object can serve several files in
// turn. Any access other than fsWrPerm opens for reading.
void FSTfile::SetupFile(const char* name, int16_t fork, int32_t access, unsigned char) {
  if (handle_ != nullptr) {
    backend::FileClose(handle_);
    handle_ = nullptr;
  }
  errKind_ = 0;
  errCode_ = 0;
  openMode_ = fsNoAccess;
  state_ = 3;
  opened_ = 0;
  size_t len = name != nullptr ? std::strlen(name) : 0;
  if (name == nullptr || len >= kFileNameSize) {
    // A name that does not fit is refused rather than cut: a cut name could
    // open a different file.
    name_[0] = '\0';
    CheckFileOpn(fstKindOpen, fstErrOpen);
    return;
  }
  std::memcpy(name_, name, len + 1);
  bool write = access == fsWrPerm;
  backend::Disposition disposition = write && fork != fstOpenExisting
                                         ? backend::Disposition::CreateAlways
                                         : backend::Disposition::OpenExisting;
  handle_ = backend::FileOpen(name_, write ? backend::kWrite : backend::kRead, disposition, true);
  opened_ = handle_ != nullptr;
  // The name stays stored and openMode_ stays fsNoAccess, so a later OpenFile can try the same
  // name again.
  if (handle_ == nullptr) {
    CheckFileOpn(fstKindOpen, fstErrOpen);
    return;
  }
  openMode_ = write ? fsWrPerm : fsRdPerm;
  state_ = 0;
}

// Reopens the stored name and drops any contents the file had; the parameters are ignored.
void FSTfile::CreateFileA(uint32_t, uint32_t) {
  if (handle_ != nullptr) {
    backend::FileClose(handle_);
    handle_ = nullptr;
  }
  int access = openMode_ == fsRdPerm ? backend::kRead : backend::kWrite;
  handle_ = backend::FileOpen(name_, access, backend::Disposition::CreateAlways, false);
  CheckFileOpn(fstKindCreate, handle_ != nullptr ? 0 : fstErrOpen);
}

// Moves nothing: it beeps and leaves the recorded error as it was.
void FSTfile::MoveFileA(char*, int32_t, unsigned char, unsigned char) { SysBeep(0); }

void FSTfile::DeleteFileA(unsigned char) {
  // The file is open exclusively by this object: the system refuses to delete it.
  bool ok = handle_ == nullptr && backend::FileDelete(name_);
  CheckFileOpn(fstKindDelete, ok ? 0 : fstErrDelete);
}

// Code 0 means success and wipes out an earlier error.
void FSTfile::CheckFileOpn(int16_t kind, int16_t code) {
  errKind_ = static_cast<uint8_t>(kind);
  errCode_ = code;
}

void FSTfile::OpenFile(FSTfileFork fork, FSTaccessMode mode) {
  // Already opened by SetupFile or an earlier call: the arguments are ignored and the recorded
  // error is not touched.
  if (openMode_ != fsNoAccess) {
    state_ = 0;
    return;
  }
  // Stored before the attempt, so after a failed open a second OpenFile returns at once; SetupFile
  // resets it.
  openMode_ = static_cast<uint8_t>(mode);
  // Names containing .dll, in lower case, get no handle and record no error.
  if (std::strstr(name_, ".dll") != nullptr) {
    state_ = 0;
    return;
  }
  if (fork == fstOpenExisting) {
    CheckFileOpn(fstKindOpen, fstErrResFork);
    return;
  }
  bool write = mode == fsWrPerm;
  // Read access opens an existing file only; write access creates a missing one.
  handle_ = backend::FileOpen(name_, write ? backend::kWrite : backend::kRead,
                              write ? backend::Disposition::OpenAlways : backend::Disposition::OpenExisting,
                              false);
  CheckFileOpn(fstKindOpen, handle_ != nullptr ? 0 : fstErrOpen);
  state_ = 0;
}

// Closing without an open handle records fstErrClose. openMode_ is kept, so OpenFile does not
// reopen the file afterwards; an InitFile call does.
void FSTfile::CloseFile() {
  bool ok = handle_ != nullptr && backend::FileClose(handle_);
  handle_ = nullptr;
  CheckFileOpn(fstKindClose, ok ? 0 : fstErrClose);
}

void FSTfile::Read(char* buffer, int32_t count, int32_t* done) {
  if (openMode_ == fsNoAccess) ProgError("File not open");
  int32_t n = 0;
  bool ok = handle_ != nullptr && count >= 0 && backend::FileRead(handle_, buffer, count, &n);
  // On failure the caller sees 0 bytes, whatever the backend had counted.
  if (done != nullptr) *done = ok ? n : 0;
  CheckFileOpn(fstKindRead, ok ? 0 : fstErrRead);
}

void FSTfile::ReadExact(char* buffer, int32_t count) {
  int32_t done = 0;
  Read(buffer, count, &done);
  // A short read is no error for Read itself: 60 bytes out of 100 become fstErrShortRead only
  // here, and an error already recorded is kept.
  if (errCode_ == 0 && done < count) errCode_ = fstErrShortRead;
}

void FSTfile::ReadAt(int32_t position, char* buffer, int32_t count, int32_t* done) {
  SetFilePos(0, position);
  Read(buffer, count, done);
}

void FSTfile::ReadExactAt(int32_t position, char* buffer, int32_t count) {
  SetFilePos(0, position);
  ReadExact(buffer, count);
}

void FSTfile::Write(const char* buffer, int32_t count, int32_t* done) {
  if (openMode_ == fsNoAccess) ProgError("File not open");
  int32_t n = 0;
  bool ok = handle_ != nullptr && count >= 0 && backend::FileWrite(handle_, buffer, count, &n);
  if (done != nullptr) *done = ok ? n : 0;
  CheckFileOpn(fstKindWrite, ok ? 0 : fstErrWrite);
}

void FSTfile::WriteExact(const char* buffer, int32_t count) {
  int32_t done = 0;
  Write(buffer, count, &done);
  // Same rule as in ReadExact: fewer bytes than asked for is an error only if Write reported none.
  if (errCode_ == 0 && done < count) errCode_ = fstErrShortWrite;
}

void FSTfile::WriteAt(int32_t position, const char* buffer, int32_t count, int32_t* done) {
  SetFilePos(0, position);
  Write(buffer, count, done);
}

void FSTfile::WriteExactAt(int32_t position, const char* buffer, int32_t count) {
  SetFilePos(0, position);
  WriteExact(buffer, count);
}

void FSTfile::SetFileEnd(int32_t size) {
  // The backend sets the end at the current position, so the seek comes first; the position is
  // left there.
  SetFilePos(0, size);
  bool ok = handle_ != nullptr && backend::FileSetEnd(handle_);
  CheckFileOpn(fstKindSetEnd, ok ? 0 : fstErrSetEnd);
}

// Records no error, and without a handle does nothing; the read or write that follows reports the
// missing handle.
void FSTfile::SetFilePos(int16_t method, int32_t position) {
  if (handle_ != nullptr) backend::FileSeek(handle_, method, position);
}

// Reverses the four bytes: 0x12345678 becomes 0x78563412, and a second call restores it. The work
// is done unsigned because shifting a negative value right would drag in sign bits.
int32_t FSTExtendfile::PCToMac(int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  return static_cast<int32_t>((v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24));
}

int16_t FSTExtendfile::PCToMac(int16_t value) {
  uint16_t v = static_cast<uint16_t>(value);
  // The shift is done in int, so the inner cast drops the bits above 16: 0x1234 becomes 0x3412.
  return static_cast<int16_t>(static_cast<uint16_t>((v >> 8) | (v << 8)));
}

// Writes a four-byte length, lowest byte first, then the data: 300 bytes are preceded by 2C 01 00
// 00. A null handle is written as length 0 with no data.
unsigned char FSTExtendfile::SWriteHandle(const char* handle) {
  int32_t size = handle != nullptr ? GetHandleSize(handle) : 0;
  unsigned char length[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                             static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
  WriteExact(reinterpret_cast<const char*>(length), 4);
  // Stops here so that no data follows a length that was not fully written.
  if (errCode_ != 0) return 0;
  if (size > 0) WriteExact(handle, size);
  return errCode_ == 0;
}
