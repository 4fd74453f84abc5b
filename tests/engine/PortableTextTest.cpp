// The browser build writes floats and hashes without the desktop's libraries; these checks
// hold the portable code to what the desktop libraries produce.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "engine/platform/Encoding.h"
#include "engine/platform/FloatText.h"

namespace {

// std::to_chars without a precision gives the shortest text that reads back as the same float. It
// writes no terminating zero, so the string is built from the start and end pointers.
std::string toCharsText(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(ec, std::errc());
    return std::string(buffer, end);
}

// EVP_Digest sets length to the size of the chosen hash, so one loop serves SHA-1's 20 bytes and
// SHA-256's 32, giving two lowercase digits a byte.
std::string opensslHex(const EVP_MD* md, const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, md, nullptr);
    std::string out;
    char two[3];
    for (unsigned i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        out += two;
    }
    return out;
}

TEST(FloatText, WritesWhatToCharsWrites) {
    for (float v : {0.0f,
                    -0.0f,
                    1.0f,
                    -1.0f,
                    0.1f,
                    0.5f,
                    1.5f,
                    100.0f,
                    123456789.0f,
                    1e20f,
                    1.5e-7f,
                    3.4028235e38f,
                    1.17549435e-38f,
                    1e-45f,
                    0.0001f,
                    1e-5f,
                    16777216.0f,
                    1e7f,
                    12345.678f,
                    9.99999e-5f}) {
        EXPECT_EQ(engine::shortestFloatText(v), toCharsText(v)) << v;
    }
    // Random bit patterns cover every exponent and digit count.
    std::mt19937 random(7);
    int checked = 0;
    // Only finite values count towards the total. NaN and infinity patterns are drawn again, and
    // the fixed seed repeats the same sequence on every run.
    while (checked < 200000) {
        uint32_t bits = random();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) {
            continue;
        }
        ++checked;
        const std::string text = engine::shortestFloatText(v);
        ASSERT_EQ(text, toCharsText(v)) << bits;
        // The text is parsed as a double and then narrowed, which must land on the same float.
        // Negative zero equals zero here, so its sign is held by the text comparison above.
        ASSERT_EQ(static_cast<float>(engine::parseDoubleText(text)), v) << text;
    }
}

TEST(Encoding, HashesMatchOpenSsl) {
    std::mt19937 random(11);
    // Lengths around the 64-byte block and its 56-byte padding boundary, and a long input.
    for (size_t length :
         {0u, 1u, 3u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u, 100000u}) {
        // The padding adds at least nine bytes: 55 + 9 = 64 still fits one block while 56 spills
        // into a second, and 119 + 9 = 128 fits two while 120 needs a third.
        std::string bytes(length, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        EXPECT_EQ(engine::sha1Hex(bytes), opensslHex(EVP_sha1(), bytes)) << length;
        EXPECT_EQ(engine::sha256Hex(bytes), opensslHex(EVP_sha256(), bytes)) << length;
    }
}

}  // namespace
