/*
 * Encrypts and decrypts whole buffers with AES through OpenSSL's EVP interface. The four public
 * functions differ only in the mode, direction and IV they pass to Run. Run checks the sizes, lets
 * the key length pick the cipher, then calls init, update and final in that order on one context.
 * A failure at any step gives nullopt, and output produced up to then is dropped.
 */
#include "platform/crypto/Aes.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>

namespace platform {

namespace {

constexpr std::size_t kBlockSize = 16;

enum class Mode { Cbc, Ecb };
enum class Direction { Decrypt = 0, Encrypt = 1 };

const EVP_CIPHER* PickCipher(Mode mode, std::size_t keySize) {
    const bool cbc = mode == Mode::Cbc;
    switch (keySize) {
        case 16:
            return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        case 24:
            return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        case 32:
            return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
        default:
            return nullptr;
    }
}

const unsigned char* Bytes(std::string_view data) {
    return reinterpret_cast<const unsigned char*>(data.data());
}

// A fresh context per call, so calls share no state and may run on any thread.
std::optional<std::string> Run(Mode mode, Direction direction, std::string_view key, std::string_view iv,
                               std::string_view input) {
    const EVP_CIPHER* cipher = PickCipher(mode, key.size());
    if (!cipher || (mode == Mode::Cbc && iv.size() != kBlockSize)) return std::nullopt;
    // EVP takes and returns lengths as int. Keeping one block of margin makes the cast below
    // lossless and leaves room for the padding in the total written.
    if (input.size() > INT_MAX - kBlockSize) return std::nullopt;

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    const unsigned char* ivBytes = mode == Mode::Cbc ? Bytes(iv) : nullptr;
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, Bytes(key), ivBytes,
                                      static_cast<int>(direction)) != 1) {
        return std::nullopt;
    }

    // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16 and 16 become 32, so one spare
    // block is enough.
    std::string output(input.size() + kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int tail = 0;
    // Final must write behind what Update wrote. When decrypting, it is Final that reports a
    // partial block or bad padding, so Update's bytes alone are not a result.
    if (EVP_CipherUpdate(context.get(), out, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &tail) != 1) {
        return std::nullopt;
    }
    // Cuts the spare room: for 5 plain bytes, Update writes 0 and Final 16, so 21 bytes shrink to
    // 16.
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

}  // namespace

std::optional<std::string> AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
    return Run(Mode::Cbc, Direction::Encrypt, key, iv, plain);
}

std::optional<std::string> AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
    return Run(Mode::Cbc, Direction::Decrypt, key, iv, cipher);
}

std::optional<std::string> AesEcbEncrypt(std::string_view key, std::string_view plain) {
    return Run(Mode::Ecb, Direction::Encrypt, key, {}, plain);
}

std::optional<std::string> AesEcbDecrypt(std::string_view key, std::string_view cipher) {
    return Run(Mode::Ecb, Direction::Decrypt, key, {}, cipher);
}

}  // namespace platform
