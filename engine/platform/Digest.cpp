// SHA-1 and SHA-256 written out here rather than taken from OpenSSL, so that the browser
// build, which has no OpenSSL, hashes exactly as the desktop does.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Encoding.h"

namespace engine {
namespace {

// n must lie between 1 and 31, because shifting a 32-bit value by 32 is undefined. The callers
// pass fixed amounts within that range.
uint32_t rotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}
uint32_t rotr(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// The message with its padding (0x80, zeros, the bit length big-endian), in 64-byte blocks.
std::string padded(std::string_view bytes) {
    std::string out(bytes);
    // The length counts the message's own bits, so it is taken from the input and not from the
    // growing copy.
    const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
    out.push_back(static_cast<char>(0x80));
    // Stops 8 bytes short of a block's end to leave room for the length. A 55-byte message fits
    // one block (55 + 1 + 8 = 64), while a 56-byte one is filled up to 120 and ends at 128.
    while (out.size() % 64 != 56) {
        out.push_back('\0');
    }
    for (int i = 7; i >= 0; --i) {
        out.push_back(static_cast<char>((bits >> (i * 8)) & 0xff));
    }
    return out;
}

// Needs four bytes from `at` on, which padded ensures by giving whole 64-byte blocks. Going
// through unsigned char stops bytes from 0x80 up being sign-extended into the higher bits. The
// bytes 61 62 63 80 give 0x61626380.
uint32_t bigEndianWord(const std::string& s, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

template <size_t N>
std::string hexOf(const std::array<uint32_t, N>& words) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(N * 8);
    for (uint32_t w : words) {
        // Takes the highest four bits first and always eight digits per word, so leading zeros
        // stay: 10 becomes "0000000a".
        for (int shift = 28; shift >= 0; shift -= 4) {
            out.push_back(hex[(w >> shift) & 15]);
        }
    }
    return out;
}

}  // namespace

std::string sha1Hex(std::string_view bytes) {
    // The running state. Each block starts from what the one before left, so blocks must be
    // processed in order.
    std::array<uint32_t, 5> h{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    const std::string message = padded(bytes);
    std::array<uint32_t, 80> w{};
    for (size_t block = 0; block < message.size(); block += 64) {
        for (size_t i = 0; i < 16; ++i) {
            w[i] = bigEndianWord(message, block + i * 4);
        }
        // Stretches the block's 16 words to one per round. Each new word needs earlier ones, so
        // the loop must run upwards; it also overwrites what the previous block left.
        for (size_t i = 16; i < 80; ++i) {
            w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        }
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (size_t i = 0; i < 80; ++i) {
            uint32_t f = 0;
            uint32_t k = 0;
            // The mixing function and constant change every 20 rounds: round 19 still picks bits
            // of c or d by b, round 20 starts the plain xor.
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999u;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1u;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDCu;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6u;
            }
            // Computed before the shift below because it reads all five old values. The sums are
            // meant to wrap at 32 bits, which unsigned arithmetic guarantees.
            const uint32_t t = rotl(a, 5) + f + e + k + w[i];
            // Runs from e back to a, so each variable takes its neighbour's value before that is
            // overwritten.
            e = d;
            d = c;
            c = rotl(b, 30);
            b = a;
            a = t;
        }
        // Adds the result to the state the block began with instead of replacing it.
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
    return hexOf(h);
}

// Same block scheme as sha1Hex, with eight state words and 64 rounds. An empty input still yields
// a digest, since padding alone fills one block.
std::string sha256Hex(std::string_view bytes) {
    static constexpr std::array<uint32_t, 64> k{
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
        0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
        0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
        0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
        0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
        0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
        0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
        0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
        0xc67178f2};
    std::array<uint32_t, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const std::string message = padded(bytes);
    std::array<uint32_t, 64> w{};
    for (size_t block = 0; block < message.size(); block += 64) {
        for (size_t i = 0; i < 16; ++i) {
            w[i] = bigEndianWord(message, block + i * 4);
        }
        for (size_t i = 16; i < 64; ++i) {
            // The last term is a plain shift, not a rotation, so its low bits drop out; the same
            // holds for s1.
            const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // The rounds work on a copy, because h is needed unchanged for the addition after them.
        std::array<uint32_t, 8> v = h;
        for (size_t i = 0; i < 64; ++i) {
            const uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
            // Each bit of v[4] selects the matching bit of v[5] when set and of v[6] when clear.
            const uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const uint32_t t1 = v[7] + s1 + ch + k[i] + w[i];
            const uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
            // Each bit takes the value that at least two of the three words hold.
            const uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            const uint32_t t2 = s0 + maj;
            // The whole right side is built from the old values before it is assigned, so no
            // temporaries are needed. Every word moves down one place; the first and fifth also
            // take in the round's sums.
            v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
        }
        for (size_t i = 0; i < 8; ++i) {
            h[i] += v[i];
        }
    }
    return hexOf(h);
}

}  // namespace engine
