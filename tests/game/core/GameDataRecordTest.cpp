/*
 * Checks how game-data records combine the values of a data file with values kept in the settings
 * store, where an entry's key is the record key, an underscore and the field name. A typical test
 * writes to the store or calls a setter, looks the record up again, and compares the getter, the
 * stored entry and the log. Lookups hand out separate copies, so a change made through one copy
 * reaches another only through the store and a later lookup. The last fixture supplies a data text
 * that cannot be parsed and follows what lookups return and log after that.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/GameDataStore.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEItemData.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDERecordIO.h"
#include "game/core/GDEUnlockTypeData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "tests/game/core/GameDataFixture.h"

using engine::LogLevel;

namespace {

class GameDataRecordTest : public core_tests::GameDataFixture {
protected:
    engine::SettingsStore& Settings() { return Rt().Settings(); }

    template <class T>
    std::shared_ptr<T> Lookup(const std::string& key)
    {
        std::shared_ptr<T> record;
        // EXPECT is used because ASSERT can only stand in a function that returns void. A failed
        // lookup is therefore reported with its key, and the caller still gets whatever record the
        // lookup handed out.
        EXPECT_TRUE(GDEDataExtensions::TryGetCustom<T>(key, record)) << key;
        return record;
    }
};

TEST_F(GameDataRecordTest, ASetterStoresOnlyAChangedValueUnderKeyAndField)
{
    auto user = Lookup<GDEUserDataData>("UserData");
    EXPECT_EQ(user->money(), 100);

    // 100 is the value this copy already holds from the file, so the setter finds no change.
    user->Set_money(100);
    EXPECT_FALSE(Settings().HasKey("UserData_money")) << "an equal value writes nothing";

    user->Set_money(250);
    EXPECT_EQ(user->money(), 250);
    // The default of -1 tells a missing entry from a stored one, since no value expected in this
    // test is -1.
    EXPECT_EQ(Settings().GetInt("UserData_money", -1), 250);

    user->Set_gameOil(12.5f);
    user->Set_nowcar("car2");
    auto level = Lookup<GDELevelDataData>("level2");
    level->Set_isunlcok(true);
    // 12.5 has an exact binary form, so comparing floats for plain equality is sound here and
    // after the relaunch.
    EXPECT_EQ(Settings().GetFloat("UserData_gameOil"), 12.5f);
    EXPECT_EQ(Settings().GetString("UserData_nowcar"), "car2");
    // A bool goes into the store as an int, with true written as 1.
    EXPECT_EQ(Settings().GetInt("level2_isunlcok", -1), 1);

    // Generic code reaches a field of any record that has it through the field's interface.
    auto car2 = Lookup<GDECarData>("car2");
    // Before this loop level2 holds 0 money and car2 holds 900, so adding one gives the 1 and 901
    // expected below.
    for (IGDEPropertyMoney* any : std::vector<IGDEPropertyMoney*>{level.get(), car2.get()})
        any->Set_money(any->money() + 1);
    EXPECT_EQ(Settings().GetInt("level2_money", -1), 1);
    EXPECT_EQ(Settings().GetInt("car2_money", -1), 901);

    // Another copy read before the change does not see it; a fresh lookup does, and so does the next run.
    auto fresh = Lookup<GDEUserDataData>("UserData");
    EXPECT_EQ(fresh->money(), 250);
    EXPECT_EQ(user->money(), 250);
    // After the relaunch the record is looked up anew, so the values below can only come from the
    // store or the file, not from a copy still in memory.
    Relaunch();
    auto relaunched = Lookup<GDEUserDataData>("UserData");
    EXPECT_EQ(relaunched->money(), 250);
    EXPECT_EQ(relaunched->gameOil(), 12.5f);
    EXPECT_EQ(relaunched->nowcar(), "car2");
    EXPECT_EQ(relaunched->nowlevel(), 1) << "fields never set still come from the file";
}

TEST_F(GameDataRecordTest, CopiesOfOneRecordDoNotShareMemory)
{
    auto a = Lookup<GDEUserDataData>("UserData");
    auto b = Lookup<GDEUserDataData>("UserData");
    a->Set_money(7);
    EXPECT_EQ(b->money(), 100);
    // The setter compares with the value its own copy holds and not with the store. After this
    // line b reads 100 while the store still has the 7 written through a.
    b->Set_money(100);
    EXPECT_EQ(Settings().GetInt("UserData_money"), 7) << "b still held 100, so its set was no change";
}

// One row of the test below: what to put in the store, with nullopt for no entry, and what a new
// lookup should then read.
struct StoredBool {
    const char* key;  // level record; level1 is unlocked in the file, level2 locked
    std::optional<int> stored;
    bool expected;
};

TEST_F(GameDataRecordTest, StoredBoolsOverrideTheFileAndOnlyOneReadsTrue)
{
    // A stored 1 is the one value that reads as true. The file has level1 unlocked, yet a stored
    // 2, 0 or -1 turns it false, and the rows with nothing stored show the file's own value coming
    // through.
    const StoredBool cases[] = {
        {"level2", 1, true},   {"level1", 2, false},           {"level1", 0, false},
        {"level1", -1, false}, {"level1", std::nullopt, true}, {"level2", std::nullopt, false},
    };
    for (const StoredBool& c : cases) {
        // The entry is deleted at the start of each row because level1 comes up four times.
        // Without that, its row with nothing stored would read the -1 left by the row before it.
        std::string storeKey = std::string(c.key) + "_isunlcok";
        (void)Settings().DeleteKey(storeKey);
        if (c.stored) (void)Settings().SetInt(storeKey, *c.stored);
        EXPECT_EQ(Lookup<GDELevelDataData>(c.key)->isunlcok(), c.expected)
            << c.key << " stored " << (c.stored ? std::to_string(*c.stored) : "nothing");
    }
}

TEST_F(GameDataRecordTest, StoredValuesOfEveryKindOverrideTheFile)
{
    (void)Settings().SetInt("UserData_money", 5000);
    (void)Settings().SetFloat("UserData_gameOil", 3.25f);
    (void)Settings().SetString("UserData_nowcar", "car7");
    (void)Settings().SetFloat("UserData_money_typo", 1.0f);
    (void)Settings().SetString("level1_Time", "not a float");  // another type reads as nothing stored
    // The lookup has to follow the writes, because a record takes its stored values at the moment
    // it is looked up.
    auto user = Lookup<GDEUserDataData>("UserData");
    // UserData_money_typo also begins with the key of this field, but a lookup uses the exact key,
    // so the 1.0 stored there has no effect on money.
    EXPECT_EQ(user->money(), 5000);
    EXPECT_EQ(user->gameOil(), 3.25f);
    EXPECT_EQ(user->nowcar(), "car7");
    // 60 is the file's Time for level1. The text stored under level1_Time is passed over because
    // the field is a float.
    EXPECT_EQ(Lookup<GDELevelDataData>("level1")->Time(), 60.0f);
}

TEST_F(GameDataRecordTest, StoredNumbersAreReadIntoTheirRangesAndSumsSaturate)
{
    struct Case {
        const char* storeKey;
        int stored;
        int read;
    };
    // The rows show the ranges: money stays within 0 to 999999999, nowlevel within 1 to 40 and
    // nowStars within 0 to 3. A value beyond an end is moved to that end, so nowlevel 99 reads as
    // 40, while 1234 lies inside and comes through unchanged.
    const Case cases[] = {
        {"UserData_money", 2147483640, 999999999},
        {"UserData_money", -50, 0},
        {"UserData_money", 1234, 1234},
        {"UserData_nowlevel", 0, 1},
        {"UserData_nowlevel", 99, 40},
        {"level1_nowStars", 7, 3},
        {"level1_nowStars", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storeKey) + " = " + std::to_string(c.stored));
        // Cleared for each row so that the warning count below belongs to this row alone.
        log.Clear();
        (void)Settings().SetInt(c.storeKey, c.stored);
        auto user = Lookup<GDEUserDataData>("UserData");
        auto level = Lookup<GDELevelDataData>("level1");
        // The longer prefix has to be tried first, because UserData_money begins with UserData as
        // well. The keys left over belong to level1.
        const int read = std::string(c.storeKey).starts_with("UserData_money") ? user->money()
                         : std::string(c.storeKey).starts_with("UserData")     ? user->nowlevel()
                                                                               : level->nowStars();
        EXPECT_EQ(read, c.read);
        // Two records are looked up but only one of them has the stored field, so an adjusted
        // value gives exactly one warning.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.read == c.stored ? 0 : 1);
        EXPECT_EQ(Settings().GetInt(c.storeKey), c.stored);  // reading changes nothing stored
        (void)Settings().DeleteKey(c.storeKey);
    }
    // The loop has deleted its entries, so money starts at 100 again. Adding 2147483647 would
    // overflow an int; SaturatingAdd stops at 2147483647, and the setter then brings that down to
    // 999999999 both in memory and in the store.
    auto user = Lookup<GDEUserDataData>("UserData");
    user->Set_money(GDERecordIO::SaturatingAdd(user->money(), 2147483647));
    EXPECT_EQ(user->money(), 999999999);
    EXPECT_EQ(Settings().GetInt("UserData_money"), 999999999);
    EXPECT_EQ(GDERecordIO::SaturatingAdd(2147483600, 100), 2147483647);
    // This is the lowest int. It is written as a subtraction because 2147483648 does not fit in an
    // int, so putting a minus sign before it would not give an int expression.
    EXPECT_EQ(GDERecordIO::SaturatingAdd(-2147483600, -100), -2147483647 - 1);
    EXPECT_EQ(GDERecordIO::SaturatingAdd(5, -7), -2);
}

TEST_F(GameDataRecordTest, AStoredReferenceToNoRecordKeepsTheFileReferenceWithOneLine)
{
    (void)Settings().SetString("car2_nowpaint", "car2_Paint99");
    // The lookup is repeated so that the count below can tell one report for the unknown key from
    // one report for each lookup.
    for (int i = 0; i < 5; ++i) {
        auto car = Lookup<GDECarData>("car2");
        ASSERT_TRUE(car->nowpaint());
        EXPECT_EQ(car->nowpaint()->Key(), "car2_Paint1");
    }
    int lines = 0;
    // The comparison with npos is a bool, so it adds 1 for each log entry that names the unknown
    // key and 0 for the others.
    for (const auto& e : log.Entries()) lines += e.message.find("car2_Paint99") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("using 'car2_Paint1'", LogLevel::Warning));
}

TEST_F(GameDataRecordTest, ReferencesAreStoredAsKeysAndLookedUpAnew)
{
    auto car = Lookup<GDECarData>("car2");
    ASSERT_TRUE(car->nowpaint());
    EXPECT_EQ(car->nowpaint()->Key(), "car2_Paint1");
    EXPECT_EQ(car->nowpaint()->paintcolor(), engine::Color(1, 0, 0, 1));
    ASSERT_TRUE(car->unlockType());
    EXPECT_EQ(car->unlockType()->TypeName(), "Coin");
    ASSERT_EQ(car->paint_list.size(), 2u);
    // Index 1 is car2_Paint3, the item with 300 money. The same index is used further down to cut
    // the list to one entry.
    EXPECT_EQ(car->paint_list[1]->money(), 300);
    EXPECT_FALSE(car->tempwheel()) << "a reference the file leaves out is none";

    car->Set_nowpaint(car->nowpaint());
    EXPECT_FALSE(Settings().HasKey("car2_nowpaint")) << "the same record object is no change";

    // The new paint comes from a lookup of its own. Only its key is written to the store, and the
    // next lookup of the car turns that key back into a record.
    car->Set_nowpaint(Lookup<GDEItemData>("car2_Paint3"));
    EXPECT_EQ(Settings().GetString("car2_nowpaint"), "car2_Paint3");
    auto again = Lookup<GDECarData>("car2");
    ASSERT_TRUE(again->nowpaint());
    EXPECT_EQ(again->nowpaint()->Key(), "car2_Paint3");
    EXPECT_EQ(again->nowpaint()->money(), 300) << "the referenced record is a full lookup";

    // Lists travel as key lists too.
    again->paint_list = {again->paint_list[1]};
    // The list member was assigned directly, so this call takes no argument: it writes the keys
    // the member holds now, as a JSON array of strings.
    again->Set_paint_list();
    EXPECT_EQ(Settings().GetString("car2_paint_list"), R"(["car2_Paint3"])");
    auto third = Lookup<GDECarData>("car2");
    ASSERT_EQ(third->paint_list.size(), 1u);
    EXPECT_EQ(third->paint_list[0]->Key(), "car2_Paint3");
}

TEST_F(GameDataRecordTest, OneFieldReadAloneEqualsTheFieldOfAWholeRecord)
{
    // Each case stores something (or nothing), then reads a field both ways.
    struct Case {
        const char* what;
        const char* storeKey;  // null: nothing stored
        // When this is set it is what gets stored, and storedInt is ignored. When it is null but
        // storeKey is not, storedInt is stored.
        const char* storedText;
        int storedInt;
    };
    const Case cases[] = {
        {"file values only", nullptr, nullptr, 0},
        {"a stored number", "car2_money", nullptr, 5},
        {"a stored number out of its range", "level1_nowStars", nullptr, 7},
        {"a stored number for a record the file lacks", "level41_nowStars", nullptr, 2},
        {"a stored text", "UserData_nowcar", "car7", 0},
        {"a stored reference", "car2_nowpaint", "car2_Paint3", 0},
        {"a stored reference to no record", "car2_nowpaint", "car2_Paint99", 0},
        {"a stored reference where the file has none", "car2_tempwheel", "car2_Paint1", 0},
    };
    // References are compared by key and not by pointer. A missing reference becomes "(none)", so
    // two absent ones count as equal and an absent one differs from a present one.
    auto keyOf = [](const std::shared_ptr<GDEItemData>& item) { return item ? item->Key() : std::string("(none)"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.storeKey && c.storedText) (void)Settings().SetString(c.storeKey, c.storedText);
        if (c.storeKey && !c.storedText) (void)Settings().SetInt(c.storeKey, c.storedInt);

        // The log is cleared before each way of reading, so each count covers one way only. In the
        // row that stores 7 for level1_nowStars, both ways read 3 and both warn once.
        log.Clear();
        const int stars = GDELevelDataData::Read_nowStars("level1");
        const int warningsAlone = log.Count(LogLevel::Warning);
        log.Clear();
        auto level1 = Lookup<GDELevelDataData>("level1");
        EXPECT_EQ(stars, level1->nowStars());
        EXPECT_EQ(warningsAlone, log.Count(LogLevel::Warning)) << "an out-of-range value warns once either way";

        std::shared_ptr<GDELevelDataData> level41;
        // The file has no level41, so this returns false and the result is not checked. The record
        // it hands out still carries stored values, which is 2 in the row that stores
        // level41_nowStars.
        GDEDataExtensions::TryGetCustom<GDELevelDataData>("level41", level41);
        EXPECT_EQ(GDELevelDataData::Read_nowStars("level41"), level41->nowStars());
        EXPECT_EQ(GDELevelDataData::Read_isunlcok("level3"), Lookup<GDELevelDataData>("level3")->isunlcok());

        auto car = Lookup<GDECarData>("car2");
        EXPECT_EQ(GDECarData::Read_money("car2"), car->money());
        EXPECT_EQ(GDECarData::Read_speed("car2"), car->speed());
        EXPECT_EQ(keyOf(GDECarData::Read_nowpaint("car2")), keyOf(car->nowpaint()));
        EXPECT_EQ(keyOf(GDECarData::Read_tempwheel("car2")), keyOf(car->tempwheel()));
        // Equal keys alone would not show that the referenced record was filled in, so one of its
        // own values is compared too.
        if (auto paint = GDECarData::Read_nowpaint("car2")) {
            EXPECT_EQ(paint->money(), car->nowpaint()->money());
        }
        EXPECT_EQ(GDEUserDataData::Read_nowcar("UserData"), Lookup<GDEUserDataData>("UserData")->nowcar());

        // Each row removes what it stored, so the next one starts from plain file values.
        if (c.storeKey) (void)Settings().DeleteKey(c.storeKey);
    }

    // Drops what the rows above logged, so the count of zero errors speaks only for the check on
    // car2.
    log.Clear();
    EXPECT_TRUE(GDEDataExtensions::HasRecord<GDECarData>("car2"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(GDEDataExtensions::HasRecord<GDECarData>("car9"));
    EXPECT_TRUE(log.Contains("Null Item Of Target Key: (GDECarData).(car9)", LogLevel::Error))
        << "a missing record is logged as a failed lookup logs it";
}

TEST_F(GameDataRecordTest, AReferenceIsNeverSetToNone)
{
    auto car = Lookup<GDECarData>("car2");
    auto paint = car->nowpaint();
    car->Set_nowpaint(nullptr);
    // Pointers are compared here: the refused call leaves the very same object in place, not
    // merely one with the same key.
    EXPECT_EQ(car->nowpaint(), paint);
    EXPECT_FALSE(Settings().HasKey("car2_nowpaint"));
    EXPECT_TRUE(log.Contains("car2_nowpaint", LogLevel::Warning));
}

TEST_F(GameDataRecordTest, AMissingKeyGivesABlankRecordThatStoresNothing)
{
    std::shared_ptr<GDELevelDataData> blank;
    EXPECT_FALSE(GDEDataExtensions::TryGetCustom<GDELevelDataData>("level41", blank));
    ASSERT_TRUE(blank) << "the lookup always hands out a fresh record";
    EXPECT_TRUE(GDEDataExtensions::IsNullOrEmpty(blank));
    EXPECT_TRUE(log.Contains("Null Item Of Target Key: (GDELevelDataData).(level41)", LogLevel::Error));
    // The form that returns the record gives null for a missing key, unlike the form with an
    // output parameter, which hands out a blank record.
    EXPECT_EQ(GDEDataExtensions::TryGetCustom<GDELevelDataData>("level41"), nullptr);

    log.Clear();
    blank->Set_money(5);
    EXPECT_EQ(blank->money(), 5) << "the value changes in memory";
    // A blank record has an empty key, so a store key built from it would be just "_money". The
    // check makes sure no such entry appears.
    EXPECT_FALSE(Settings().HasKey("_money"));
    EXPECT_TRUE(log.Contains("Blank game-data record: money", LogLevel::Warning));

    // A missing key still takes stored values under that key before it is emptied.
    (void)Settings().SetInt("level41_nowStars", 2);
    GDEDataExtensions::TryGetCustom<GDELevelDataData>("level41", blank);
    EXPECT_EQ(blank->nowStars(), 2);
    EXPECT_EQ(blank->Key(), "");

    EXPECT_TRUE(GDEDataExtensions::IsNullOrEmpty(std::shared_ptr<GDELevelDataData>()));
    EXPECT_FALSE(GDEDataExtensions::ExistKey("level41"));
    EXPECT_TRUE(log.Contains("Null Item Of Target Key:level41", LogLevel::Error));
    EXPECT_TRUE(GDEDataExtensions::ExistKey("level3"));
}

TEST_F(GameDataRecordTest, KeyListsFollowTheFileOrder)
{
    using Keys = std::vector<std::string>;
    // The file lists level3 before level2, so this order would fail if the keys were sorted.
    EXPECT_EQ(GDEDataExtensions::GetKeysList<GDELevelDataData>(), Keys({"level1", "level3", "level2"}));
    EXPECT_EQ(GDEDataExtensions::GetKeysList("Item"), Keys({"car2_Paint1", "car2_Paint3"}));
    EXPECT_EQ(Main::Sington()->GetKeysBySchema("LevelData"), Keys({"level1", "level3", "level2"}));
    // A schema that is not there gives nullopt, which callers can tell apart from a list with no
    // keys.
    EXPECT_EQ(GDEDataExtensions::GetKeysList("StuntData"), std::nullopt) << "a schema the file does not hold";

    auto levels = GDEDataExtensions::GetDataList<GDELevelDataData>();
    ASSERT_EQ(levels.size(), 3u);
    // Index 1 is level3, because the list follows the file.
    EXPECT_EQ(levels[1]->Time(), 80.0f);
    EXPECT_EQ(GDEDataExtensions::GetKeysList(levels), Keys({"level1", "level3", "level2"}));
    // The result follows the order of the requested keys, not that of the file. The unknown level9
    // leaves no blank or null entry behind.
    auto picked = GDEDataExtensions::GetDataList<GDELevelDataData>(Keys({"level2", "level9", "level1"}));
    EXPECT_EQ(GDEDataExtensions::GetKeysList(picked), Keys({"level2", "level1"})) << "failed lookups are skipped";
}

TEST_F(GameDataRecordTest, ListSearchSkipsBlankEntriesAndRefusesAnEmptyKey)
{
    std::vector<std::shared_ptr<GDELevelDataData>> list = {GDEDataExtensions::TryGetCustom<GDELevelDataData>("level1"),
                                                           nullptr, std::make_shared<GDELevelDataData>(),
                                                           GDEDataExtensions::TryGetCustom<GDELevelDataData>("level2")};
    // The null and the blank entry are each logged and passed over, but they still count as
    // positions, so level2 is found at 3 and not at 1.
    EXPECT_EQ(GDEDataExtensions::GetElementIndex(list, "level2"), 3);
    EXPECT_TRUE(log.Contains("Error : list[1] is null!", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Error : list[2] is null!", LogLevel::Error));
    EXPECT_EQ(GDEDataExtensions::GetElementIndex(list, list[0]), 0);
    EXPECT_EQ(GDEDataExtensions::GetElementIndex(list, "level7"), -1);
    EXPECT_EQ(GDEDataExtensions::TryGetCustom(list, "level7"), nullptr);
    std::shared_ptr<GDELevelDataData> found;
    EXPECT_TRUE(GDEDataExtensions::TryGetCustom(list, "level1", found));
    EXPECT_EQ(found, list[0]);

    log.Clear();
    // A blank record has an empty key too, so an empty search key could otherwise match one. The
    // search reports the error and returns -1 instead.
    EXPECT_EQ(GDEDataExtensions::GetElementIndex(list, ""), -1);
    EXPECT_TRUE(log.Contains("Data Key is null", LogLevel::Error));
}

TEST_F(GameDataRecordTest, ResetDropsTheStoredValueAndRereadsTheFile)
{
    auto user = Lookup<GDEUserDataData>("UserData");
    user->Set_money(1);
    // The file has no car9 record, but nowcar is plain text and not a reference, so the name is
    // kept as given.
    user->Set_nowcar("car9");
    // This drops the entry of one field and leaves the others, which is why nowcar still reads
    // car9 until ResetAll.
    user->Reset_money();
    EXPECT_EQ(user->money(), 100);
    EXPECT_FALSE(Settings().HasKey("UserData_money"));
    EXPECT_EQ(user->nowcar(), "car9");
    user->ResetAll();
    EXPECT_EQ(user->nowcar(), "car1");
    EXPECT_FALSE(Settings().HasKey("UserData_nowcar"));
}

TEST(GDESchemaName, ComesFromTheRecordClassName)
{
    // The schema is what remains after taking off any namespace or dotted prefix, the leading GDE
    // and one trailing Data. GDEUserDataData therefore gives UserData, losing only its last Data.
    // A name without that shape, such as Short, gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"GDECarData", "Car"},           {"GDEUserDataData", "UserData"},   {"GDELevelDataData", "LevelData"},
        {"GDEItemData", "Item"},         {"GDEStuntDataData", "StuntData"}, {"GDESceneDataData", "SceneData"},
        {"Game.Data.GDECarData", "Car"}, {"game::GDEItemData", "Item"},     {"Short", ""},
    };
    for (auto [name, schema] : cases) EXPECT_EQ(GDEDataExtensions::SchemaNameOf(name), schema) << name;
}

// Replaces the fixture's data with a text that breaks off after a key, so it is not valid JSON and
// opening the data fails.
class BrokenGameDataTest : public core_tests::GameDataFixture {
protected:
    std::string DataText() const override { return "{ \"UserData\": "; }
};

TEST_F(BrokenGameDataTest, AFailedOpenIsLoggedOnceAndNeverRetried)
{
    auto user = Main::Sington()->GetUserData();
    ASSERT_TRUE(user);
    EXPECT_TRUE(GDEDataExtensions::IsNullOrEmpty(user));
    // With neither a file value nor a stored one, money falls back to 0.
    EXPECT_EQ(user->money(), 0);
    EXPECT_EQ(GDEDataExtensions::GetKeysList("LevelData"), std::nullopt);
    auto count = [&] {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message == "Error initializing!";
        return n;
    };
    // Both the user lookup and the key list needed the data by now, yet the failure was logged a
    // single time.
    EXPECT_EQ(count(), 1);
    // Asks for the data again, once directly and once through a level lookup, to show that neither
    // adds a second line.
    GDEDataExtensions::InitGDEDataManager();
    (void)Main::Sington()->GetNowLevelData(1);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(Rt().GameData().LoadFailed());

    // Lookups repeated every frame name each missing record once.
    log.Clear();
    for (int frame = 0; frame < 30; ++frame) {
        (void)Main::Sington()->GetNowLevelData(1);
        (void)Main::Sington()->GetNowLevelData(2);
        (void)GDEDataExtensions::ExistKey("car1");
    }
    // Counts by full message, so a repeat for the same key shows up as a number above 1.
    std::map<std::string, int> lines;
    for (const auto& e : log.Entries())
        if (e.message.starts_with("Null Item Of Target Key")) ++lines[e.message];
    // Only a lower bound is checked, because the ExistKey call for car1 may add a line of its own.
    // What matters is that no line occurs twice.
    EXPECT_GE(lines.size(), 2u);  // the two levels at least
    for (const auto& [line, n] : lines) EXPECT_EQ(n, 1) << line;
}

}  // namespace
