/*
 * Registers two gallery entries, one that opens and one that does not, and runs RunGallery over
 * them with Shoot in place of real rendering. The pattern passed to RunGallery decides which
 * entries take part, and Shoot answers with an exit code and two small files. The tests then look
 * at the run's result, its error output and the files left in the output folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/gallery/Gallery.h"
#include "app/gallery/GalleryRunner.h"

namespace {

// Both names share the prefix "TestGallery-", so that pattern selects both, while the full name
// selects just one.
const GalleryRegistrar kOpens("TestGallery-opens", [] { return true; });
const GalleryRegistrar kFails("TestGallery-fails", [] { return false; });

// Stands in for the app's picture: opens the entry and writes both files.
int Shoot(const GalleryShot& shot) {
    // The data folder must exist and be empty before the entry is opened; otherwise the shot ends
    // with 4 and writes nothing.
    if (!std::filesystem::is_directory(shot.dataDir) || !std::filesystem::is_empty(shot.dataDir)) return 4;
    if (!shot.entry->open()) return 3;
    std::ofstream(shot.png) << shot.language;
    std::ofstream(shot.dump) << shot.entry->name;
    return 0;
}

class GalleryRunnerTest : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("gallery-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(GalleryRunnerTest, WritesEveryLanguageOfTheMatchingEntriesEachInAFreshFolder) {
    EXPECT_EQ(RunGallery(dir, "TestGallery-opens", Shoot), 0);
    for (const char* stem : {"TestGallery-opens-en", "TestGallery-opens-ar"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string(stem) + ".png"))) << stem;
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string(stem) + ".txt"))) << stem;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "TestGallery-fails-en.png"));
}

TEST_F(GalleryRunnerTest, AnEntryThatCannotOpenOrAPatternWithoutEntriesFails) {
    testing::internal::CaptureStderr();
    // One failing entry turns the whole result into 1, yet the pictures of the entry that opens
    // are still written.
    EXPECT_EQ(RunGallery(dir, "TestGallery-", Shoot), 1);
    // Fetching the text also ends the capture, so the run at the end of this test prints normally.
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("TestGallery-fails-en"), std::string::npos) << errors;
    EXPECT_NE(errors.find("TestGallery-fails-ar"), std::string::npos) << errors;
    EXPECT_TRUE(std::filesystem::exists(dir / "TestGallery-opens-ar.png"));
    EXPECT_EQ(RunGallery(dir, "NoSuchEntry", Shoot), 1);
}

}  // namespace
