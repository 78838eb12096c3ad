// Every build writes the same bytes: rendering again gives exactly the file in the build folder.
#include <gtest/gtest.h>

#include <string>

#include "WavReader.hpp"
#include "catalog/ClipCatalog.hpp"
#include "output/Wav.hpp"

namespace {

TEST(Determinism, RenderingAgainReproducesTheBuiltFilesByteForByte) {
    for (const auto& recipe : audiogen::Catalog()) {
        SCOPED_TRACE(std::string(recipe.name));
        const auto built =
            ReadFileBytes(std::string(DEEPRUN_AUDIO_DIR) + "/" + std::string(recipe.name) + ".wav");
        ASSERT_TRUE(built);
        const auto again = audiogen::EncodeWav(audiogen::Render(recipe));
        EXPECT_TRUE(*built == again);
    }
}

}  // namespace
