// The test binaries' entry point: quiet logs (tests capture the lines they check), fixed seeds, and
// every process-wide value of the game back at its start value before each test (the table in
// core/CoreState.h), so a case never sees what an earlier one left behind.
#include "core/CoreState.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {
class FreshProcessState : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { CoreState::reset(); }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::log::setQuiet(true);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return RUN_ALL_TESTS();
}
