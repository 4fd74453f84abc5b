// The same rule as on the desktop, read with the browser's own URL parser: the one that the
// request itself will use.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/platform/http/UrlPolicy.h"

namespace engine {
namespace {

// 0: https, 1: http to this machine, 2: malformed, 3: http elsewhere, 4: another scheme.
EM_JS(int, trelvex_url_kind, (const char* text), {
    var url;
    try {
        url = new URL(UTF8ToString(text));
    } catch (e) {
        return 2;
    }
    if (!url.hostname)
        return 2;
    if (url.protocol == 'https:')
        return 0;
    if (url.protocol == 'http:') {
        var host = url.hostname.toLowerCase();
        return host == '127.0.0.1' || host == '[::1]' || host == 'localhost' ? 1 : 3;
    }
    return 4;
});

}  // namespace

std::optional<std::string> refuseUrl(std::string_view url) {
    const std::string text(url);
    switch (trelvex_url_kind(text.c_str())) {
        case 0:
        case 1:
            return std::nullopt;
        case 2:
            return "Malformed URL: " + text;
        case 3:
            return "Plain http is only allowed to this machine (127.0.0.1, ::1, localhost): " +
                   text;
        default:
            return "Only https URLs are allowed: " + text;
    }
}

}  // namespace engine
