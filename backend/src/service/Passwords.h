#pragma once
#include <string>

namespace Trelvex::Service {

// Argon2id through libsodium; the stored string carries its salt and cost.
// cost: "interactive", "moderate" or "min" (the last only for tests).
std::string hashPassword(const std::string& password, const std::string& cost);
bool verifyPassword(const std::string& password, const std::string& stored);

}  // namespace Trelvex::Service
