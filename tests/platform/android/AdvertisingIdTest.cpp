/*
 * Checks that an advertising id is made on first use, kept in the data folder it is given and read
 * back by later objects on that folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/android/AdvertisingId.h"
#include "platform/core/Log.h"
#include "platform/data/TempFolder.h"

using namespace platform;

namespace {

TEST(AdvertisingIdTest, MadeOnceAndKeptInTheDataFolder) {
    TempFolder folder;
    AdvertisingId first(folder.path());
    const std::string id = first.Get();
    EXPECT_TRUE(AdvertisingId::IsWellFormed(id)) << id;
    // Index 14 opens the third group of UUID text (8 + 1 + 4 + 1 = 14), where the version digit
    // stands; 4 means random.
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(first.Get(), id);
    EXPECT_EQ(AdvertisingId(folder.path()).Get(), id);  // the next run reads it back

    TempFolder other;
    EXPECT_NE(AdvertisingId(other.path()).Get(), id);
}

TEST(AdvertisingIdTest, ADamagedFileIsReplacedAndNoFolderGivesNoId) {
    TempFolder folder;
    std::ofstream(folder.path() / AdvertisingId::kFileName) << "not-an-id\n";
    LogCapture log;
    const std::string id = AdvertisingId(folder.path()).Get();
    EXPECT_TRUE(AdvertisingId::IsWellFormed(id));
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_EQ(AdvertisingId(folder.path()).Get(), id);

    EXPECT_EQ(AdvertisingId({}).Get(), "");
}

}  // namespace
