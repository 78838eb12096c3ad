// Published test vectors of the primitives under the save-file cipher.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Base64.hpp"
#include "core/UtilCryption.hpp"
#include "util/Util.hpp"

namespace {

// Turns each pair of hex digits into one byte, so "6b" becomes 107. An odd last digit is dropped,
// because the loop needs two digits to go on.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return out;
}

// Writes lower-case hex, as the expected texts do, since the tests compare strings. A count past
// the end stops at the last byte, so a result that is too short fails the comparison instead of
// being read out of bounds.
std::string ToHex(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < count && i < bytes.size(); ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// The copy has no bounds check, so the hex must not hold more bytes than the key; 64 digits give
// the 32 bytes of an AES-256 key. Fewer digits leave the rest zero.
UtilCryption::Key KeyFromHex(std::string_view hex) {
    UtilCryption::Key key{};
    const std::string bytes = FromHex(hex);
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

TEST(CryptoVectors, Aes256CbcMatchesNistSp800_38A) {
    const auto key = KeyFromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string expected =
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

    // Encrypt returns Base64, so its result is decoded before the comparison. 64 bytes go in and
    // exactly 64 are expected back, so an added padding block would fail the test.
    const std::string encrypted = UtilCryption::Encrypt(plain, key, iv);
    const auto bytes = Base64::Decode(encrypted);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ToHex(*bytes, bytes->size()), expected);
    EXPECT_EQ(UtilCryption::Decrypt(encrypted, key, iv), plain);
}

TEST(CryptoVectors, Pbkdf2HmacSha1MatchesRfc6070) {
    struct Case {
        std::string password, salt;
        int iterations;
        std::string expectedPrefix;
    } cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        // The key has a fixed length, so only as many bytes as the vector has are compared. The
        // 50-digit vector covers 25 bytes, past the 20 that one SHA-1 block yields, and so reaches
        // into the second block.
        const auto key = UtilCryption::DeriveKey(c.password, c.salt, c.iterations);
        // A longer output starts with the shorter one: PBKDF2 blocks are independent.
        const std::vector<std::uint8_t> bytes(key.begin(), key.end());
        EXPECT_EQ(ToHex(bytes, c.expectedPrefix.size() / 2), c.expectedPrefix)
            << c.password << " / " << c.iterations;
    }
}

// The cipher keeps its key schedule between calls; a changed key, IV or direction must still
// give what a fresh cipher gives.
TEST(CryptoVectors, Aes256CbcCallsInAnyOrderMatchAFreshCipher) {
    // Calls OpenSSL with a context that lives for one call, so no earlier key or IV can affect the
    // reference. The output is as long as the plain text, which must therefore be whole 16-byte
    // blocks.
    const auto fresh = [](const UtilCryption::Key& key, const std::string& iv,
                          const std::string& plain) {
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        std::vector<std::uint8_t> out(plain.size());
        int written = 0, tail = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(),
                           reinterpret_cast<const unsigned char*>(iv.data()));
        // OpenSSL pads by default, which would add a block that out has no room for.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_EncryptUpdate(ctx, out.data(), &written,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size()));
        EVP_EncryptFinal_ex(ctx, out.data() + written, &tail);
        EVP_CIPHER_CTX_free(ctx);
        return Base64::Encode(out);
    };
    UtilCryption::Key keyA{}, keyB{};
    keyA.fill(0x11);
    keyB.fill(0x22);
    const std::string ivA(16, 'a'), ivB(16, 'b');
    const std::string plain = "thirty-two bytes of save data...";
    // In order: the same pair twice, a new IV, a new key, then back to the first pair. The members
    // are references, so the keys and IVs must outlive the table.
    const struct {
        const UtilCryption::Key& key;
        const std::string& iv;
    } calls[] = {{keyA, ivA}, {keyA, ivA}, {keyA, ivB}, {keyB, ivB}, {keyA, ivA}};
    for (const auto& call : calls) {
        const std::string expected = fresh(call.key, call.iv, plain);
        // Encrypting and then decrypting in each round also switches the direction on every call.
        // Decrypt gets the reference text, so its check does not depend on what Encrypt returned.
        EXPECT_EQ(UtilCryption::Encrypt(plain, call.key, call.iv), expected);
        EXPECT_EQ(UtilCryption::Decrypt(expected, call.key, call.iv), plain);
    }
}

TEST(CryptoVectors, Base64MatchesRfc4648) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    // The lengths 0 to 6 cover endings with no, one and two padding signs. Empty text must decode
    // to an empty result, not to a failure.
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(CryptoVectors, Base64IgnoresWhiteSpaceAndRejectsMalformedText) {
    const auto spaced = Base64::Decode(" Zm9v\r\nYmFy\t");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(std::string(spaced->begin(), spaced->end()), "foobar");

    // These cover missing padding, a lone digit before padding, a sign outside the alphabet, data
    // after padding, and the URL variant's "-" and "_". The last one is four bytes long, so its
    // length alone does not give it away.
    for (const char* bad : {"Zg=", "Zm9", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zm-v", "Zm_v",
                            "\xC3\xA9\xC3\xA9"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

TEST(CryptoVectors, Md5MatchesRfc1321) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The 80-character text runs past one 64-byte MD5 block.
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Util::GetMD5Hash(text), digest) << text;
}

}  // namespace
