#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/services/Log.hpp"
#include "profile/AES.hpp"
#include "profile/Base64.hpp"
#include "profile/ProfileJson.hpp"
#include "profile/Utf16.hpp"
#include "profile/UtilCryption.hpp"
#include "settings/BuildSettings.hpp"

namespace {

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(UtilCryption, EncryptFillsWithZerosToWholeBlocksOnly) {
    EXPECT_EQ(UtilCryption::Encrypt(""), "");
    EXPECT_EQ(UtilCryption::Decrypt(""), "");
    const struct {
        std::size_t plainBytes, base64Chars;
    } cases[] = {{1, 24}, {15, 24}, {16, 24}, {17, 44}, {32, 44}, {33, 64}};
    for (const auto& c : cases) {
        const std::string text = UtilCryption::Encrypt(std::string(c.plainBytes, 'a'));
        EXPECT_EQ(text.size(), c.base64Chars) << c.plainBytes;
        EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
    }
}

TEST(UtilCryption, RoundTripsTextsIncludingKorean) {
    for (const std::string& text :
         std::vector<std::string>{"{}", "{\"coin\":12}", "잠수함 미션: 상어 {0}마리 처치",
                                  "exactly sixteen!", "\x01\x02tail", std::string(1000, 'x')}) {
        EXPECT_EQ(UtilCryption::Decrypt(UtilCryption::Encrypt(text)), text) << text;
    }
}

TEST(UtilCryption, DecryptStripsTrailingNulsAndIgnoresWhiteSpace) {
    const std::string encrypted = UtilCryption::Encrypt(std::string("abc\0\0", 5));
    EXPECT_EQ(UtilCryption::Decrypt(encrypted), "abc");
    std::string wrapped = encrypted.substr(0, 10) + "\r\n " + encrypted.substr(10) + "\n";
    EXPECT_EQ(UtilCryption::Decrypt(wrapped), "abc");
}

TEST(UtilCryption, DecryptFailsCleanlyOnMalformedText) {
    const std::string twentyBytes = Base64::Encode(std::string(20, 'z'));
    for (const std::string& bad : {std::string("not base64!"), std::string("abc"), twentyBytes,
                                   std::string("{\"coin\":1}")}) {
        EXPECT_FALSE(UtilCryption::Decrypt(bad)) << bad;
    }
}

TEST(UtilCryption, DerivedKeyIsTheBuildSettingsKey) {
    EXPECT_EQ(UtilCryption::DerivedKey(),
              UtilCryption::DeriveKey(BuildSettings::PasswordHash, BuildSettings::SaltKey));
    EXPECT_EQ(&UtilCryption::DerivedKey(), &UtilCryption::DerivedKey());
    EXPECT_EQ(UtilCryption::IV().size(), 16u);
}

// Anyone with the build settings can read a save with standard tools.
TEST(UtilCryption, OpensslCommandLineDecryptsASave) {
    User user;
    user.coin = 4321;
    user.submarineGroup.AddSubmarine(1);
    const std::string json = ProfileJson::Write(user, false);
    const std::string file = ::testing::TempDir() + "deeprun-openssl-save.txt";
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(f);
    const std::string content = UtilCryption::Encrypt(json);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);

    const auto& key = UtilCryption::DerivedKey();
    const std::string command =
        "openssl enc -d -aes-256-cbc -K " +
        Hex(std::string_view(reinterpret_cast<const char*>(key.data()), key.size())) + " -iv " +
        Hex(UtilCryption::IV()) + " -nopad -base64 -A -in " + file;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof(buffer), pipe))
        output.append(buffer, n);
    ASSERT_EQ(::pclose(pipe), 0);
    while (!output.empty() && output.back() == '\0')
        output.pop_back();
    EXPECT_EQ(output, json);
    std::remove(file.c_str());
}

TEST(UtilCryption, XorOnIntegersAndTextsIsItsOwnInverse) {
    EXPECT_EQ(UtilCryption::EncryptXor(std::int64_t{0x1234}, std::int64_t{0xFF}), 0x12CB);
    EXPECT_EQ(UtilCryption::DecryptXor(UtilCryption::EncryptXor(std::int64_t{-77}, 991), 991), -77);

    // The key's low 16 bits apply to each UTF-16 unit; a surrogate pair stays two units.
    EXPECT_EQ(UtilCryption::EncryptXor("AB", 0x10000 + 0x20), "ab");
    for (const char* text : {"hello", "잠수함", "emoji 🐟 fish", ""}) {
        for (std::int64_t key : {0x1, 0x5A5A, 0xD800, 0x2400, 0xFFFF}) {
            const std::string x = UtilCryption::EncryptXor(text, key);
            std::u16string a, b;
            Utf16::FromUtf8(text, a);
            Utf16::FromUtf8(x, b);
            EXPECT_EQ(a.size(), b.size());
            EXPECT_EQ(UtilCryption::DecryptXor(x, key), text) << text << " " << key;
        }
    }
}

TEST(AES, EncodesAndDecodesWithEachKeySize) {
    const std::string iv = Base64::Encode(std::string("0123456789abcdef"));
    for (std::size_t size : {16u, 24u, 32u}) {
        const std::string key = Base64::Encode(std::string(size, 'k'));
        for (const std::string& text :
             std::vector<std::string>{"a", "exactly sixteen!", "가나다라마바사"}) {
            const std::string encoded = AES::Encode(text, iv, key);
            // PKCS#7 always adds fill: a whole block gets a whole block more.
            EXPECT_EQ(Base64::Decode(encoded)->size(), (text.size() / 16 + 1) * 16);
            EXPECT_EQ(AES::Decode(encoded, iv, key), text);
        }
    }
    EXPECT_EQ(AES::Encode("", iv, Base64::Encode(std::string(16, 'k'))), "");
    EXPECT_EQ(AES::Decode("", iv, Base64::Encode(std::string(16, 'k'))), "");
}

TEST(AES, MalformedKeyIvOrTextGivesEmptyTextAndOneError) {
    const std::string iv = Base64::Encode(std::string(16, 'i'));
    const std::string key = Base64::Encode(std::string(32, 'k'));
    const std::string good = AES::Encode("secret", iv, key);
    const struct {
        const char* what;
        std::string result;
    } cases[] = {
        {"key of 20 bytes", AES::Encode("x", iv, Base64::Encode(std::string(20, 'k')))},
        {"key not Base64", AES::Encode("x", iv, "***")},
        {"iv of 8 bytes", AES::Encode("x", Base64::Encode(std::string(8, 'i')), key)},
        {"text not Base64", AES::Decode("***", iv, key)},
        {"text of 20 bytes", AES::Decode(Base64::Encode(std::string(20, 'z')), iv, key)},
        {"wrong key", AES::Decode(good, iv, Base64::Encode(std::string(32, 'q')))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, "") << c.what;

    // One error line per failed call.
    dr::LogCapture capture;
    EXPECT_EQ(AES::Decode("***", iv, key), "");
    EXPECT_EQ(AES::Encode("x", iv, "***"), "");
    EXPECT_EQ(capture.Count(dr::LogLevel::Error), 2u);
}

}  // namespace
