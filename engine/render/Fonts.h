#pragma once
#include <string>

namespace engine {

// Where the fonts come from (the fonts-dejavu-core package unless told otherwise).
struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

}  // namespace engine
