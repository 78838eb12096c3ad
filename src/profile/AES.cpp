/*
 * Encrypts and decrypts text through one shared routine that drives OpenSSL's EVP calls in the
 * order init, update, final. The direction is a flag, and the key length alone selects the cipher.
 * A failure comes back as an empty optional with its reason, which the public methods log under
 * their own name.
 */
#include "profile/AES.hpp"

#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Base64.hpp"
#include "platform/services/Log.hpp"

namespace {

// Lets unique_ptr free the context on every way out of Run, the failure return included.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// OpenSSL reads as many key bytes as the cipher needs without knowing the buffer's length, so a
// key of another size must get no cipher at all.
const EVP_CIPHER* CipherFor(std::size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

std::optional<std::vector<std::uint8_t>> Run(bool encrypt, const std::uint8_t* in, std::size_t size,
                                             std::string_view ivText, std::string_view keyText,
                                             std::string& error) {
    const auto key = Base64::Decode(keyText);
    const auto iv = Base64::Decode(ivText);
    const EVP_CIPHER* cipher = key ? CipherFor(key->size()) : nullptr;
    if (!cipher) {
        error = "the key must be Base64 of 16, 24 or 32 bytes";
        return std::nullopt;
    }
    if (!iv || iv->size() != 16) {
        error = "the IV must be Base64 of 16 bytes";
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes of text become 16, and 16
    // become 32.
    std::vector<std::uint8_t> out(size + 16);
    int written = 0, tail = 0;
    // The chain stops at the first failure. Final adds the padded last block when encrypting, and
    // checks and strips the padding when decrypting.
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key->data(), iv->data(), encrypt) != 1 ||
        EVP_CipherUpdate(ctx.get(), out.data(), &written, in, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        error = encrypt ? "encryption failed" : "the cipher text or its fill is malformed";
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

}  // namespace

// Here strCryptoText is the plain text; the cipher text is what returns.
std::string AES::Encode(std::string_view strCryptoText, std::string_view iv, std::string_view key) {
    if (strCryptoText.empty()) return {};
    std::string error;
    auto out = Run(true, reinterpret_cast<const std::uint8_t*>(strCryptoText.data()),
                   strCryptoText.size(), iv, key, error);
    if (!out) {
        dr::Log::Error("AES.Encode: " + error);
        return {};
    }
    return Base64::Encode(*out);
}

std::string AES::Decode(std::string_view strCryptoText, std::string_view iv, std::string_view key) {
    if (strCryptoText.empty()) return {};
    std::string error;
    const auto bytes = Base64::Decode(strCryptoText);
    if (!bytes || bytes->empty() || bytes->size() % 16 != 0) {
        dr::Log::Error("AES.Decode: the cipher text must be Base64 of whole 16-byte blocks");
        return {};
    }
    auto out = Run(false, bytes->data(), bytes->size(), iv, key, error);
    if (!out) {
        dr::Log::Error("AES.Decode: " + error);
        return {};
    }
    return std::string(out->begin(), out->end());
}
