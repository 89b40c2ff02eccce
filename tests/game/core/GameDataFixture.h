#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/EngineFixture.h"

namespace core_tests {

/// A runtime whose content folder is a temp folder holding only resources/gde_data.json with the
/// text of DataText(); the game data then opens lazily from there, as from the real content.
class GameDataFixture : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(content_.Path() + "/resources");
        std::ofstream(content_.Path() + "/resources/gde_data.json") << DataText();
        EngineTest::SetUp();
    }
    std::string ContentDir() const override { return content_.Path(); }
    virtual std::string DataText() const { return kSmallData; }

    static constexpr const char* kSmallData = R"({
  "UserData": {"_gdeSchema": "UserData", "money": 100, "nowlevel": 1, "nowcar": "car1", "gameOil": 50.0},
  "level1": {"_gdeSchema": "LevelData", "isunlcok": true, "Time": 60.0, "money": 10},
  "level3": {"_gdeSchema": "LevelData", "isunlcok": false, "Time": 80.0},
  "level2": {"_gdeSchema": "LevelData", "isunlcok": false, "Time": 70.0},
  "car2": {"_gdeSchema": "Car", "isunlcok": false, "unlockType": "Coin", "money": 900,
           "nowpaint": "car2_Paint1", "paint_list": ["car2_Paint1", "car2_Paint3"]},
  "car2_Paint1": {"_gdeSchema": "Item", "money": 0, "paintcolor": {"r": 1, "g": 0, "b": 0, "a": 1}},
  "car2_Paint3": {"_gdeSchema": "Item", "money": 300},
  "Coin": {"_gdeSchema": "UnlockType", "TypeName": "Coin"}
})";

private:
    testing_support::TempDir content_;
};

/// A runtime over the game's real content folder.
class RealContentFixture : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }
};

}  // namespace core_tests
