#pragma once
// Little-endian byte building for the metafile writers.

#include <cstdint>
#include <cstring>
#include <string>

namespace quelvane {

class ByteBuffer {
public:
    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

    void u8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) { u8(v & 0xFF), u8(v >> 8); }
    void i16(int v) { u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }
    void u32(std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
    void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void zeros(std::size_t n) { bytes_.append(n, '\0'); }
    void raw(const std::string& b) { bytes_ += b; }
    void pad_to(std::size_t multiple) {
        while (bytes_.size() % multiple) u8(0);
    }
    void patch_u16(std::size_t at, std::uint16_t v) {
        bytes_[at] = static_cast<char>(v & 0xFF);
        bytes_[at + 1] = static_cast<char>(v >> 8);
    }
    void patch_u32(std::size_t at, std::uint32_t v) {
        patch_u16(at, v & 0xFFFF);
        patch_u16(at + 2, static_cast<std::uint16_t>(v >> 16));
    }

private:
    std::string bytes_;
};

}  // namespace quelvane
