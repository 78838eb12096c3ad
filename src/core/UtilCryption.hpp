#pragma once
// The string cipher of the save file and the table resources: PBKDF2-HMAC-SHA1 key,
// AES-256-CBC with zero fill, Base64 text. The key material comes from the build settings.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class UtilCryption {
  public:
    using Key = std::array<std::uint8_t, 32>;

    // Base64 of the cipher bytes; the empty text for empty input. On an internal cipher failure
    // (logged) the result is empty for a non-empty input, so callers can tell.
    static std::string Encrypt(std::string_view plainText);
    // The same into a caller's buffer; false (and out empty) on a cipher failure. Reuses its
    // scratch space and cipher context, so repeated saves allocate nothing.
    static bool EncryptTo(std::string_view plainText, std::string& out);
    // nullopt when the text is not Base64 or does not decode to whole 16-byte blocks.
    // Trailing NULs of the zero fill are removed.
    static std::optional<std::string> Decrypt(std::string_view encryptedText);

    // The same cipher with explicit key material, for the cipher tool and tests.
    static std::string Encrypt(std::string_view plainText, const Key& key, std::string_view iv);
    static bool EncryptTo(std::string_view plainText, const Key& key, std::string_view iv,
                          std::string& out);
    static std::optional<std::string> Decrypt(std::string_view encryptedText, const Key& key,
                                              std::string_view iv);

    // The key of the build settings, derived once per process.
    static const Key& DerivedKey();
    // One full PBKDF2 run (1000 iterations); what DerivedKey saves on every call after the first.
    static constexpr int KeyIterations = 1000;
    static Key DeriveKey(std::string_view password, std::string_view salt,
                         int iterations = KeyIterations);
    static std::string_view IV();

    static std::int64_t EncryptXor(std::int64_t src, std::int64_t key) { return src ^ key; }
    static std::int64_t DecryptXor(std::int64_t src, std::int64_t key) { return src ^ key; }
    // Every UTF-16 unit of the text XOR the low 16 bits of key; each is its own inverse.
    // Units that end up as lone surrogates are kept as their 3-byte form so the round trip
    // is exact. Shares one buffer: not for two threads at once.
    static std::string EncryptXor(std::string_view strIn, std::int64_t key);
    static std::string DecryptXor(std::string_view strIn, std::int64_t key);

  private:
    static std::u16string m_Buffer;
};
