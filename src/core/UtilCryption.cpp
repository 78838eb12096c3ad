/*
 * Turns text into Base64 of AES cipher bytes and back, and masks text by XOR in separate
 * functions. The short overloads supply the key and IV of the build settings and pass on to the
 * ones with explicit key material, which meet in RunCbc. Encryption fills with zeros, runs the
 * cipher in place and encodes; decryption decodes, checks the block size, runs the cipher and
 * strips the zeros. The cipher context and scratch buffer are per thread, while the text XOR uses
 * one static buffer.
 */
#include "core/UtilCryption.hpp"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "core/Base64.hpp"
#include "core/Utf16.hpp"
#include "platform/services/Log.hpp"
#include "settings/BuildSettings.hpp"

std::u16string UtilCryption::m_Buffer;

namespace {

constexpr std::size_t kBlock = 16;

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// The context is made once per thread and re-keyed per call: creating one and fetching the
// cipher cost more than the few hundred bytes of a save.
struct SharedContext {
    CtxPtr ctx{EVP_CIPHER_CTX_new()};
    bool keyed = false;  // holds the cipher, so later calls only change key and direction
    // The key schedule of the last call: a save uses the same key and direction every time, so
    // only the IV needs setting again.
    UtilCryption::Key key{};
    bool encrypting = false;
};

// Raw AES-256-CBC over whole blocks; the caller does the fill.
bool RunCbc(bool encrypt, const std::uint8_t* in, std::size_t size, std::uint8_t* out,
            const UtilCryption::Key& key, std::string_view iv) {
    // Empty input succeeds before the IV is looked at, so the IV's length matters only when there
    // are blocks to run.
    if (size == 0) return true;
    // OpenSSL takes the IV as a bare pointer and reads 16 bytes from it, so a shorter view would
    // be read past its end.
    if (iv.size() != kBlock) return false;
    thread_local SharedContext shared;
    EVP_CIPHER_CTX* ctx = shared.ctx.get();
    if (!ctx) return false;
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    const EVP_CIPHER* cipher = shared.keyed ? nullptr : EVP_aes_256_cbc();
    const bool sameKey = shared.keyed && shared.encrypting == encrypt && shared.key == key;
    // Stays false until the whole run has succeeded. After a failure midway, the next call then
    // passes cipher and key again instead of relying on a half-used context.
    shared.keyed = false;
    // A null cipher or key keeps the one already set. The IV is passed every time, because CBC
    // moves its chaining value on with each block.
    if (EVP_CipherInit_ex(ctx, cipher, nullptr, sameKey ? nullptr : key.data(), ivBytes,
                          encrypt ? 1 : 0) != 1) {
        return false;
    }
    shared.key = key;
    shared.encrypting = encrypt;
    // Without padding the output is exactly as long as the input, which lets callers pass one
    // buffer for both. The default padding would add bytes on encryption and expect them on
    // decryption.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int written = 0;
    if (EVP_CipherUpdate(ctx, out, &written, in, static_cast<int>(size)) != 1) return false;
    int tail = 0;
    if (EVP_CipherFinal_ex(ctx, out + written, &tail) != 1) return false;
    shared.keyed = true;
    return static_cast<std::size_t>(written + tail) == size;
}

}  // namespace

UtilCryption::Key UtilCryption::DeriveKey(std::string_view password, std::string_view salt,
                                          int iterations) {
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(key.size()), key.data()) != 1) {
        dr::Log::Error("UtilCryption: key derivation failed");
    }
    return key;
}

const UtilCryption::Key& UtilCryption::DerivedKey() {
    // Initialised on first use, and only once even when several threads arrive together: the
    // others wait until the derivation is done.
    static const Key key = DeriveKey(BuildSettings::PasswordHash, BuildSettings::SaltKey);
    return key;
}

std::string_view UtilCryption::IV() {
    return BuildSettings::VIKey;
}

std::string UtilCryption::Encrypt(std::string_view plainText) {
    return Encrypt(plainText, DerivedKey(), IV());
}

std::optional<std::string> UtilCryption::Decrypt(std::string_view encryptedText) {
    return Decrypt(encryptedText, DerivedKey(), IV());
}

bool UtilCryption::EncryptTo(std::string_view plainText, std::string& out) {
    return EncryptTo(plainText, DerivedKey(), IV(), out);
}

std::string UtilCryption::Encrypt(std::string_view plainText, const Key& key, std::string_view iv) {
    std::string out;
    EncryptTo(plainText, key, iv, out);
    return out;
}

// 20 bytes of text give 35 / 16 * 16 = 32 bytes, 12 of them zeros, and so 44 Base64 characters; 32
// bytes stay 32. plainText must not view out, which is cleared before the text is read.
bool UtilCryption::EncryptTo(std::string_view plainText, const Key& key, std::string_view iv,
                             std::string& out) {
    out.clear();
    if (plainText.empty()) return true;
    // Zero fill to whole blocks; whole-block input gets no extra block.
    const std::size_t size = (plainText.size() + kBlock - 1) / kBlock * kBlock;
    thread_local std::vector<std::uint8_t> buffer;
    buffer.assign(size, 0);
    std::copy(plainText.begin(), plainText.end(), buffer.begin());
    if (!RunCbc(true, buffer.data(), size, buffer.data(), key, iv)) {
        dr::Log::Error("UtilCryption: encryption failed");
        return false;
    }
    Base64::EncodeTo(buffer, out);
    return true;
}

std::optional<std::string> UtilCryption::Decrypt(std::string_view encryptedText, const Key& key,
                                                 std::string_view iv) {
    auto bytes = Base64::Decode(encryptedText);
    if (!bytes || bytes->size() % kBlock != 0) return std::nullopt;
    if (!RunCbc(false, bytes->data(), bytes->size(), bytes->data(), key, iv)) return std::nullopt;
    std::size_t size = bytes->size();
    // The fill looks the same as NULs that ended the text itself, so those are removed too. Data
    // of zeros alone gives an empty string, not nullopt.
    while (size > 0 && (*bytes)[size - 1] == 0)
        --size;
    return std::string(reinterpret_cast<const char*>(bytes->data()), size);
}

std::string UtilCryption::EncryptXor(std::string_view strIn, std::int64_t key) {
    // Keys that differ only above bit 15 act alike: 0x12345 gives the mask 0x2345, which turns "A"
    // (0x41) into 0x2304.
    const auto mask = static_cast<char16_t>(key & 0xFFFF);
    Utf16::FromUtf8(strIn, m_Buffer);
    for (auto& unit : m_Buffer)
        unit = static_cast<char16_t>(unit ^ mask);
    return Utf16::ToUtf8(m_Buffer);
}

std::string UtilCryption::DecryptXor(std::string_view strIn, std::int64_t key) {
    return EncryptXor(strIn, key);
}
