#include "platform/services/StorageFlush.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace dr {

void FlushStorage() {
#ifdef __EMSCRIPTEN__
    // The page batches these: one write-through runs at a time, with one more queued.
    EM_ASM({
        if (Module.deeprunFlushStorage) Module.deeprunFlushStorage();
    });
#endif
}

}  // namespace dr
