/*
 * ByteBuffer appends values at its end, with `size` giving the next record's offset, and
 * `patch_u16` and `patch_u32` overwrite bytes already written, such as header counts known only at
 * the end.
 */
#pragma once
// Little-endian byte building for the metafile writers.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace quelvane {

class ByteBuffer {
public:
    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

    void u8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) { little_endian(v); }
    // Keeps the low 16 bits in two's complement: -1 becomes FF FF.
    void i16(int v) { u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }
    void u32(std::uint32_t v) { little_endian(v); }
    // Negative values keep their two's-complement bits: -1 becomes FF FF FF FF.
    void i32(int v) { u32(static_cast<std::uint32_t>(v)); }
    // Writes the float's own bit pattern, IEEE single precision on usual platforms.
    void f32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void zeros(std::size_t n) { bytes_.append(n, '\0'); }
    void raw(const std::string& b) { bytes_ += b; }
    // `multiple` must not be zero.
    void pad_to(std::size_t multiple) {
        while (bytes_.size() % multiple) u8(0);
    }
    // `at` and the byte after it must already have been written; nothing grows here.
    void patch_u16(std::size_t at, std::uint16_t v) {
        bytes_[at] = static_cast<char>(v & 0xFF);
        bytes_[at + 1] = static_cast<char>(v >> 8);
    }
    void patch_u32(std::size_t at, std::uint32_t v) {
        patch_u16(at, v & 0xFFFF);
        patch_u16(at + 2, static_cast<std::uint16_t>(v >> 16));
    }

private:
    // Metafiles hold a hundred thousand records: each value is appended whole, not byte by byte.
    template <class T>
    void little_endian(T v) {
        char b[sizeof v];
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(b, &v, sizeof v);
        } else {
            // On big-endian machines each byte is shifted out in turn, least significant first,
            // giving the same layout.
            for (std::size_t i = 0; i < sizeof v; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        bytes_.append(b, sizeof v);
    }

    std::string bytes_;
};

}  // namespace quelvane
