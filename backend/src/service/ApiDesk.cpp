// Support desk and newsletter.
#include "backend/src/service/Api.h"
#include "backend/src/service/Errors.h"
#include "backend/src/service/Text.h"
#include "engine/platform/Encoding.h"

namespace Trelvex::Service {
namespace {

// Refuses an empty value as well as one over the limit. The limit counts bytes, not characters, so
// "é" uses two of them.
std::string boundedText(const RequestFields& f, const char* member, size_t most) {
    const std::string& value = f.get(member);
    if (value.empty() || value.size() > most) {
        refuse(ErrorCode::InvalidField, std::string(member) + " is empty or too long");
    }
    return value;
}

// Support ids are 32 lower-case hex digits; the game shows them behind "vq2", which it strips
// again, and hex has no 'v' or 'q' to confuse that.
std::optional<std::string> normalSupportId(std::string id) {
    // Folding comes before the prefix test, so an id typed as "VQ2" plus upper-case digits ends up
    // in the same form as the one handed out. The hash is taken over this form, and a different
    // spelling would hash to something else.
    id = foldCase(trim(id));
    if (id.starts_with("vq2"))
        id = id.substr(3);
    // Checked after the prefix is gone: 35 characters with "vq2" leave 32 and pass, while 32
    // characters including it leave 29 and fail.
    if (id.size() != 32)
        return std::nullopt;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    }
    return id;
}

}  // namespace

Json Api::newsletterNew(const RequestFields& f) {
    const std::string& email = f.get("email");
    if (!looksLikeEmail(email))
        refuse(ErrorCode::InvalidEmail, "that is not an e-mail address");
    std::string source = boundedText(f, "source", 100);
    // A fresh id is offered to the storage, but the reply carries the id that the storage returns,
    // so the two need not be equal.
    std::string id =
        storage_.registerNewsletter(randomHex(16), email, foldCase(email), source, now());
    return Json{{"newsletterRegistrationId", id}};
}

Json Api::supportRequestNew(const RequestFields& f) {
    const std::string& email = f.get("email");
    if (!looksLikeEmail(email))
        refuse(ErrorCode::InvalidEmail, "that is not an e-mail address");
    std::string details = boundedText(f, "details", 20000);
    std::string device = boundedText(f, "device", 200);
    std::string osVersion = boundedText(f, "osVersion", 200);
    std::string gameVersion = boundedText(f, "gameVersion", 64);
    const std::string& saveGame = f.get("saveGame");
    // Decoding is only a test here; the result is dropped and the original Base64 text is what
    // gets stored.
    if (saveGame.empty() || !engine::base64Decode(saveGame)) {
        refuse(ErrorCode::InvalidField, "saveGame must be the Base64 save transfer text");
    }
    // 16 random bytes give the 32 hex digits that normalSupportId() demands. The storage receives
    // just the hash, so the plain id leaves in this reply and cannot be read back later.
    std::string id = randomHex(16);
    storage_.createSupportRequest(secretHash(id), email, details, device, saveGame, gameVersion,
                                  osVersion, now());
    return Json{{"supportRequestId", id}};
}

// A malformed id, an unknown one and a request without a repaired save end in the same refusal, so
// the caller cannot tell them apart.
Json Api::supportRequestFixGet(const RequestFields& f) {
    auto id = normalSupportId(f.get("supportRequestId"));
    std::optional<std::string> save;
    if (id)
        save = storage_.fixedSave(secretHash(*id));
    if (!save)
        refuse(ErrorCode::InvalidSupportRequestId, "no repaired save game for that id");
    return Json{{"saveGame", *save}};
}

void Api::attachFixedSave(const std::string& supportRequestId, const std::string& saveGameText) {
    auto id = normalSupportId(supportRequestId);
    if (!id)
        refuse(ErrorCode::InvalidSupportRequestId, "a support id is 32 hex digits");
    std::string save = trim(saveGameText);
    // A repaired save may be handed over as the JSON file itself; the game wants the transfer
    // text, so encode it here.
    if (save.starts_with("{") && save.ends_with("}"))
        save = engine::base64Encode(save);
    // Runs after the optional encoding, so both forms pass the same test. For a JSON file only the
    // outer braces were looked at; its content is not parsed.
    if (save.empty() || !engine::base64Decode(save)) {
        refuse(ErrorCode::InvalidField, "the file must hold a save game (JSON or its Base64 text)");
    }
    // The update itself shows whether the request exists, so no lookup goes before it.
    if (!storage_.attachFixedSave(secretHash(*id), save, now())) {
        refuse(ErrorCode::InvalidSupportRequestId, "no support request with that id");
    }
}

}  // namespace Trelvex::Service
