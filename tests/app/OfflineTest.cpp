// Nothing leaves the machine unless a person set an address: a default run sends no request (so no
// DNS query either) and takes the offline path of the remote settings and of the country lookup.
#include "app/Application.h"
#include "engine/ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/data/HttpClient.h"
#include "engine/data/Settings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::LogLevel;

TEST(OfflineTest, ADefaultRunSendsNothingAndTakesTheOfflinePaths) {
    engine::Settings::clear();
    ScratchFolder folder;
    std::ofstream(folder.file("run.txt")) << "wait 15\n"
                                             "expect-pref StartupAds 0\n"
                                             "expect-pref canRate NO\n";
    AppOptions options;  // no address given: the shipped settings.json decides
    options.headless = true;
    options.dataDir = folder.file("data");
    options.assetDir = LIMBFALL_TEST_ASSET_DIR;
    options.script = folder.file("run.txt");
    engine::LogCapture log;
    testing::internal::CaptureStderr();
    int status = Application(options).run();
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(engine::HttpClient::requestsSent(), 0u);
    EXPECT_TRUE(
        log.contains(LogLevel::Info, "No remote settings address is set; the fallback settings are used"));
    EXPECT_TRUE(
        log.contains(LogLevel::Error, "It was encountered with an error: no country lookup address is set"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Setting blocking to: True for country: PK"));
    engine::Settings::clear();
}

}  // namespace
