#pragma once
// A general text cipher whose key and IV come from the caller, both as Base64: AES-CBC with
// PKCS#7 fill; a 16, 24 or 32-byte key chooses AES-128, -192 or -256. Failures (malformed key,
// IV or cipher text) return "" and log one error line.
#include <string>
#include <string_view>

class AES {
  public:
    static std::string Encode(std::string_view strCryptoText, std::string_view iv,
                              std::string_view key);
    static std::string Decode(std::string_view strCryptoText, std::string_view iv,
                              std::string_view key);
};
