#include "backend/src/service/Names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>
#include <unicode/utf8.h>

#include <memory>

namespace Trelvex::Service {
namespace {

bool showable(UChar32 c) {
    if (c == 0x20)
        return true;
    if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
        return false;
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_SURROGATE:
        case U_PRIVATE_USE_CHAR:
        case U_UNASSIGNED:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_SPACE_SEPARATOR:  // only U+0020 (above): the others look like it or like nothing
            return false;
        default:
            return true;
    }
}

struct SpoofCloser {
    void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

}  // namespace

bool isShowableName(std::string_view utf8) {
    int32_t at = 0;
    auto length = static_cast<int32_t>(utf8.size());
    while (at < length) {
        UChar32 c = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), at, length, c);
        if (c < 0 || !showable(c))
            return false;
    }
    return true;
}

std::string nameKey(std::string_view utf8) {
    // One checker per thread: ICU's checker is safe to share for skeletons, but opening one
    // per call would cost a table load each time.
    thread_local std::unique_ptr<USpoofChecker, SpoofCloser> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, SpoofCloser> opened(uspoof_open(&status));
        return U_SUCCESS(status) ? std::move(opened) : nullptr;
    }();
    if (!checker)
        return {};
    // NFKC with case folding first: fullwidth and other compatibility forms are not in the
    // confusables table, their plain letters are.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString folded =
        fold->normalize(icu::UnicodeString::fromUTF8(
                            icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))),
                        status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(checker.get(), 0, folded, skeleton, &status);
    if (U_FAILURE(status))
        return {};
    // Folding again: the skeleton of a lower-case letter can be an upper-case one ("l" -> "I").
    skeleton.foldCase();
    std::string out;
    skeleton.toUTF8String(out);
    return out;
}

}  // namespace Trelvex::Service
