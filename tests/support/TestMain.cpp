// The test binaries' entry point: quiet logs (tests capture the lines they check) and fixed seeds.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::log::setQuiet(true);
    return RUN_ALL_TESTS();
}
