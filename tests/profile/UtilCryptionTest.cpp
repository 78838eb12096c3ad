/*
 * Holds the game's two AES text formats and its XOR scheme to their exact output. UtilCryption
 * fills the last block with zeros and uses the key derived from the build settings; AES takes a
 * Base64 key and IV from the caller and fills by PKCS#7. They also fail differently:
 * UtilCryption::Decrypt returns no value, while AES returns empty text and logs an error. Round
 * trips only prove that each side agrees with itself, so one test has the openssl tool decrypt a
 * file written by SaveFile.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/Base64.hpp"
#include "core/Utf16.hpp"
#include "core/UtilCryption.hpp"
#include "platform/services/Log.hpp"
#include "profile/AES.hpp"
#include "profile/ProfileJson.hpp"
#include "profile/SaveFile.hpp"
#include "settings/BuildSettings.hpp"

namespace {

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The byte must be unsigned: 0xAB then splits into 10 and 11 and gives "ab", while a negative
    // char would index before the digits.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(UtilCryption, EncryptFillsWithZerosToWholeBlocksOnly) {
    EXPECT_EQ(UtilCryption::Encrypt(""), "");
    EXPECT_EQ(UtilCryption::Decrypt(""), "");
    // The cipher text is the plain size rounded up to 16, then Base64 turns each 3 bytes into 4
    // characters: 17 bytes become 32, and those 44 characters. A text of 16 bytes stays one block
    // (24 characters), since no extra block of fill is added.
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
    // None of these ends in a NUL, the one ending that would not survive the trip. The
    // sixteen-character text covers a block without fill, and the control bytes show that the
    // start of a text is left alone.
    for (const std::string& text :
         std::vector<std::string>{"{}", "{\"coin\":12}", "잠수함 미션: 상어 {0}마리 처치",
                                  "exactly sixteen!", "\x01\x02tail", std::string(1000, 'x')}) {
        EXPECT_EQ(UtilCryption::Decrypt(UtilCryption::Encrypt(text)), text) << text;
    }
}

TEST(UtilCryption, DecryptStripsTrailingNulsAndIgnoresWhiteSpace) {
    // The length is given because a string built from the pointer alone would stop at the first
    // NUL. Once encrypted, the two NULs look the same as the zero fill, so Decrypt drops them too.
    const std::string encrypted = UtilCryption::Encrypt(std::string("abc\0\0", 5));
    EXPECT_EQ(UtilCryption::Decrypt(encrypted), "abc");
    // The break after 10 characters falls inside a Base64 group of four, so white space has to be
    // skipped before the groups are formed.
    std::string wrapped = encrypted.substr(0, 10) + "\r\n " + encrypted.substr(10) + "\n";
    EXPECT_EQ(UtilCryption::Decrypt(wrapped), "abc");
}

TEST(UtilCryption, DecryptFailsCleanlyOnMalformedText) {
    // Valid Base64, but 20 bytes are not a whole number of 16-byte blocks.
    const std::string twentyBytes = Base64::Encode(std::string(20, 'z'));
    for (const std::string& bad : {std::string("not base64!"), std::string("abc"), twentyBytes,
                                   std::string("{\"coin\":1}")}) {
        EXPECT_FALSE(UtilCryption::Decrypt(bad)) << bad;
    }
}

TEST(UtilCryption, DerivedKeyIsTheBuildSettingsKey) {
    EXPECT_EQ(UtilCryption::DerivedKey(),
              UtilCryption::DeriveKey(BuildSettings::PasswordHash, BuildSettings::SaltKey));
    // Equal addresses mean both calls return a reference to the same stored key.
    EXPECT_EQ(&UtilCryption::DerivedKey(), &UtilCryption::DerivedKey());
    EXPECT_EQ(UtilCryption::IV().size(), 16u);
}

// Collects standard output until the command closes it, NUL bytes included. status is the raw
// value from pclose, so 0 means a normal exit with code 0, and -1 that the pipe could not be
// opened.
std::string RunCommand(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof(buffer), pipe))
        output.append(buffer, n);
    status = ::pclose(pipe);
    return output;
}

// Anyone with the build settings can read a save with standard tools: the key either derived by
// openssl itself (PBKDF2-HMAC-SHA1, 1000 iterations) or given as the derived bytes.
TEST(UtilCryption, OpensslCommandLineDecryptsASaveWrittenByTheGame) {
    int status = 0;
    RunCommand("openssl version >/dev/null 2>&1", status);
    if (status != 0) GTEST_SKIP() << "no openssl command line tool";

    // The process id keeps test programs running at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "deeprun-openssl-" + std::to_string(::getpid());
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    User user;
    user.coin = 4321;
    user.submarineGroup.AddSubmarine(1);
    user.missionGroup.missionDatas.Add(3, MissionData(3, 17));
    const std::string save = dir + "/zzzz_False.txt";
    ASSERT_TRUE(SaveFile(save, false).Save(user));
    // The password goes through a file so no shell ever sees its symbols.
    const std::string passFile = dir + "/pass";
    FILE* f = std::fopen(passFile.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(BuildSettings::PasswordHash.data(), 1, BuildSettings::PasswordHash.size(), f);
    std::fclose(f);

    const auto& key = UtilCryption::DerivedKey();
    // -nopad is needed because the fill is zeros and openssl would reject it as PKCS#7; -A because
    // the Base64 is one long line.
    const std::string common = "openssl enc -d -aes-256-cbc -nopad -base64 -A -iv " +
                               Hex(UtilCryption::IV()) + " -in " + save;
    // Both commands read the same save. The first also repeats the key derivation, the second
    // starts from the finished key, so a failure of the first alone points at the derivation.
    const struct {
        const char* what;
        std::string command;
    } cases[] = {
        {"openssl derives the key", common + " -pbkdf2 -iter 1000 -md sha1 -S " +
                                        Hex(BuildSettings::SaltKey) + " -pass file:" + passFile},
        {"the derived key given",
         common + " -K " +
             Hex(std::string_view(reinterpret_cast<const char*>(key.data()), key.size()))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string output = RunCommand(c.command + " 2>/dev/null", status);
        EXPECT_EQ(status, 0);
        // The zero fill of the last block is the only thing after the JSON.
        while (!output.empty() && output.back() == '\0')
            output.pop_back();
        EXPECT_EQ(output, ProfileJson::Write(user, false));
    }
    std::remove(save.c_str());
    // Save also wrote a backup: dropping the 4 characters of ".txt" gives its name. It has to go
    // as well, because rmdir removes only an empty folder.
    std::remove((save.substr(0, save.size() - 4) + ".backup.txt").c_str());
    std::remove(passFile.c_str());
    ::rmdir(dir.c_str());
}

TEST(UtilCryption, XorOnIntegersAndTextsIsItsOwnInverse) {
    // Only the low byte changes: 0x34 xor 0xFF is 0xCB.
    EXPECT_EQ(UtilCryption::EncryptXor(std::int64_t{0x1234}, std::int64_t{0xFF}), 0x12CB);
    EXPECT_EQ(UtilCryption::DecryptXor(UtilCryption::EncryptXor(std::int64_t{-77}, 991), 991), -77);

    // The key's low 16 bits apply to each UTF-16 unit; a surrogate pair stays two units.
    EXPECT_EQ(UtilCryption::EncryptXor("AB", 0x10000 + 0x20), "ab");
    for (const char* text : {"hello", "잠수함", "emoji 🐟 fish", ""}) {
        // 0xD800 turns 'h' (0x68) into 0xD868, an unpaired surrogate, so the UTF-8 text in between
        // must carry such units without loss.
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
        // The Korean text is 7 characters of 3 bytes, 21 in all, and fills up to 32; "a" fills up
        // to 16, and the sixteen-byte text to 32.
        for (const std::string& text :
             std::vector<std::string>{"a", "exactly sixteen!", "가나다라마바사"}) {
            const std::string encoded = AES::Encode(text, iv, key);
            // PKCS#7 always adds fill: a whole block gets a whole block more.
            EXPECT_EQ(Base64::Decode(encoded)->size(), (text.size() / 16 + 1) * 16);
            EXPECT_EQ(AES::Decode(encoded, iv, key), text);
        }
    }
    // Empty text is a case of its own: by the fill rule it would give a whole block, but it stays
    // empty both ways.
    EXPECT_EQ(AES::Encode("", iv, Base64::Encode(std::string(16, 'k'))), "");
    EXPECT_EQ(AES::Decode("", iv, Base64::Encode(std::string(16, 'k'))), "");
}

TEST(AES, MalformedKeyIvOrTextGivesEmptyTextAndOneError) {
    const std::string iv = Base64::Encode(std::string(16, 'i'));
    const std::string key = Base64::Encode(std::string(32, 'k'));
    const std::string good = AES::Encode("secret", iv, key);
    // The calls run while this array is built, before the capture further down starts, so their
    // errors are not in its count.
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
