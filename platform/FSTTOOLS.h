// The file object: one system file handle, with the kind and code of the last
// operation recorded in the object (operations return no status).
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"

enum FSTfileFork : int16_t { fstDataFork = 0, fstResFork = 1, fstOpenExisting = 2 };
enum FSTaccessMode : int32_t { fsNoAccess = 0, fsRdPerm = 1, fsWrPerm = 2 };

// Error kinds and codes.
enum : uint8_t {
  fstKindOpen = 1,
  fstKindClose = 2,
  fstKindCreate = 3,
  fstKindDelete = 4,
  fstKindRead = 7,
  fstKindWrite = 8,
  fstKindSetEnd = 9,
};
enum : int16_t {
  fstErrOpen = -2,
  fstErrClose = -3,
  fstErrResFork = -4,
  fstErrRead = -5,
  fstErrWrite = -6,
  fstErrSetEnd = -7,
  fstErrDelete = -8,
  fstErrShortRead = -1100,
  fstErrShortWrite = -1101,
};

constexpr int kFileNameSize = 256;

class FSTfile : public TObject {
 public:
  FSTfile();
  ~FSTfile() override;

  virtual FSTfile* CloneFileObj() { return nullptr; }
  virtual void InitFile(const char* name, int32_t access);
  virtual void InitFileRdWr(const char* name, int32_t access);
  virtual void InitFileVol(const char* name, int16_t fork, int32_t unused);
  virtual void SetupFile(const char* name, int16_t fork, int32_t access, unsigned char unused);
  virtual void CreateFileA(uint32_t, uint32_t);
  virtual void MoveFileA(char*, int32_t, unsigned char, unsigned char);
  virtual void DeleteFileA(unsigned char);
  virtual void CheckFileOpn(int16_t kind, int16_t code);
  virtual void SetType(uint32_t) {}
  virtual void SetCreator(uint32_t) {}
  virtual void RenameFile(char*) {}
  virtual void OpenFile(FSTfileFork fork, FSTaccessMode mode);
  virtual void CloseFile();
  virtual void OpenAsResFile(FSTaccessMode) {}
  virtual void PushResFile() {}
  virtual void PopResFile() {}
  virtual void RefreshResFile() {}
  virtual void LockFile() {}
  virtual void UnlockFile() {}
  virtual void HideIcon() {}
  virtual void ShowIcon() {}
  virtual void Read(char* buffer, int32_t count, int32_t* done);
  virtual void ReadExact(char* buffer, int32_t count);
  virtual void ReadAt(int32_t position, char* buffer, int32_t count, int32_t* done);
  virtual void ReadExactAt(int32_t position, char* buffer, int32_t count);
  virtual void Write(const char* buffer, int32_t count, int32_t* done);
  virtual void WriteExact(const char* buffer, int32_t count);
  virtual void WriteAt(int32_t position, const char* buffer, int32_t count, int32_t* done);
  virtual void WriteExactAt(int32_t position, const char* buffer, int32_t count);
  virtual void SetFileEnd(int32_t size);
  virtual int32_t GetFileEnd() { return -1; }
  virtual void SetFilePos(int16_t method, int32_t position);
  virtual int32_t GetFilePos() { return 0; }

  const char* Name() const { return name_; }
  uint8_t ErrorKind() const { return errKind_; }
  int16_t ErrorCode() const { return errCode_; }
  uint8_t OpenMode() const { return openMode_; }
  uint8_t State() const { return state_; }
  bool IsOpened() const { return opened_ != 0; }
  bool HasHandle() const { return handle_ != nullptr; }

 protected:
  char name_[kFileNameSize];
  void* handle_;
  uint8_t errKind_;
  int16_t errCode_;
  uint8_t openMode_;
  uint8_t state_;
  unsigned char opened_;
};

class FSTExtendfile : public FSTfile {
 public:
  FSTExtendfile() : extendFlag_(0) {}
  virtual int32_t PCToMac(int32_t value);
  virtual int16_t PCToMac(int16_t value);
  // Writes the block's size as 4 bytes little-endian, then its bytes; a null
  // handle writes the length 0 only. True when the last write was complete.
  unsigned char SWriteHandle(const char* handle);

 protected:
  unsigned char extendFlag_;
};

class FSTfileDir : public TObject {
 public:
  virtual void InitDir(char*, int32_t) {}
  virtual unsigned char InitDirFromPathName(char*) { return 0; }
  virtual void HandleAllEntries(unsigned char) {}
  virtual void HandleAllSubDirs(int16_t) {}
  virtual unsigned char HandleOneFile(FSTfile*, int16_t) { return 0; }
  virtual void HandleOneDir(FSTfileDir*, int16_t) {}
  virtual FSTfile* GetIndFile(int16_t) { return nullptr; }
  virtual FSTfileDir* GetIndDir(int16_t) { return nullptr; }
  virtual char* GetIndFileName(int16_t, char*) { return nullptr; }
};

// The system's file calls, arguments passed on unchanged: PCCreateFile as
// CreateFileA (INVALID_HANDLE_VALUE on failure), PCReadFile as ReadFile,
// PCWriteFile as WriteFile, PCDeleteFile as DeleteFileA (non-zero on success).
// The native build gives them the same meaning over its own files: the access
// GENERIC_READ / GENERIC_WRITE, the creation CREATE_NEW, CREATE_ALWAYS,
// OPEN_EXISTING, OPEN_ALWAYS and TRUNCATE_EXISTING; sharing, attributes,
// security, template and overlapped arguments have no effect there.
HANDLE PCCreateFile(const char* name, uint32_t access, uint32_t share, void* security, uint32_t creation,
                    uint32_t attributes, HANDLE templateFile);
int PCReadFile(HANDLE file, void* buffer, uint32_t count, uint32_t* done, void* overlapped);
int PCWriteFile(HANDLE file, const void* buffer, uint32_t count, uint32_t* done, void* overlapped);
int PCDeleteFile(const char* name);
// CloseHandle of a handle from PCCreateFile.
int PCCloseHandle(HANDLE file);
// Writes what the system holds of an open file (a handle from PCCreateFile or
// an FSTfile's) to the disk; false on failure.
bool PCFlushFile(HANDLE file);
// Puts the file `from` in the place of `to`, replacing an existing `to` in one
// step, written through to the disk; false on failure (both stay as they were).
bool PCReplaceFile(const char* from, const char* to);

inline void FSTpushResFile(int16_t) {}
inline void FSTpopResFile() {}
inline int16_t FSTfindVolume(char*) { return -1; }
inline int16_t FlushVol(char*, int16_t) { return 0; }
