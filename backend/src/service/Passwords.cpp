/*
 * Hashes passwords into self-describing strings with libsodium and checks passwords against them.
 * Both functions start the library first, which does no harm when repeated.
 */
#include "backend/src/service/Passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace Trelvex::Service {

std::string hashPassword(const std::string& password, const std::string& cost) {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
    // Interactive limits also apply to any cost name not matched below.
    unsigned long long ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t memory = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (cost == "moderate") {
        ops = crypto_pwhash_OPSLIMIT_MODERATE;
        memory = crypto_pwhash_MEMLIMIT_MODERATE;
    } else if (cost == "min") {
        ops = crypto_pwhash_OPSLIMIT_MIN;
        memory = crypto_pwhash_MEMLIMIT_MIN;
    }
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops, memory,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    return out;
}

bool verifyPassword(const std::string& password, const std::string& stored) {
    if (sodium_init() < 0)
        return false;
    // The limits are read from the stored string, so hashes made under another cost setting still
    // verify.
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

}  // namespace Trelvex::Service
