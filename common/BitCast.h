#pragma once
// The bits of one value read as another type of the same size. The browser toolchain's
// standard library predates std::bit_cast, so the game uses this one everywhere; the compilers'
// builtin keeps it constexpr, and memcpy is the portable fallback.
#include <cstring>
#include <type_traits>

namespace Trelvex {

#if defined(__has_builtin)
#if __has_builtin(__builtin_bit_cast)
#define TRELVEX_HAS_BUILTIN_BIT_CAST 1
#endif
#endif

template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bitCast needs types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "bitCast needs trivially copyable types");
#ifdef TRELVEX_HAS_BUILTIN_BIT_CAST
    return __builtin_bit_cast(To, from);
#else
    static_assert(std::is_trivially_default_constructible_v<To>,
                  "bitCast without the builtin needs a default-constructible target");
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
#endif
}

}  // namespace Trelvex
