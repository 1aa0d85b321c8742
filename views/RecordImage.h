// A fixed-size little-endian byte image that the record file's parts are
// written into field by field; writes past the end are dropped.
#pragma once

#include <cstdint>
#include <cstring>

namespace record_image {

class Image {
 public:
  Image(uint8_t* data, int32_t size) : data_(data), size_(size) { std::memset(data, 0, size); }
  void At(int32_t offset) { pos_ = offset; }
  void U8(uint8_t v) { Put(&v, 1); }
  void I16(int16_t v) {
    uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8)};
    Put(b, 2);
  }
  void I32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                    static_cast<uint8_t>(u >> 24)};
    Put(b, 4);
  }
  void Bytes(const void* p, int32_t n) { Put(p, n); }
  int32_t Pos() const { return pos_; }

 private:
  void Put(const void* p, int32_t n) {
    if (pos_ + n <= size_) std::memcpy(data_ + pos_, p, n);
    pos_ += n;
  }
  uint8_t* data_;
  int32_t size_;
  int32_t pos_ = 0;
};

}  // namespace record_image
