#include <gtest/gtest.h>

TEST(LevelTool, Placeholder) {}
