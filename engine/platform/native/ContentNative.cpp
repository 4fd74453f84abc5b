/*
 * Reports the content as complete from the first call, without checking anything.
 */
#include "engine/platform/Content.h"

namespace engine {

bool allContentArrived() {
    return true;
}

}  // namespace engine
