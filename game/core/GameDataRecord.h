#pragma once
#include <string>
#include <utility>

namespace engine {
class Json;
}

/// Base of every game-data record class: the item key and the two loading steps. A record is a
/// plain value held through std::shared_ptr; every lookup hands out a fresh one, and copies of one
/// record do not see each other's changes in memory.
class GameDataRecord {
public:
    GameDataRecord() = default;
    /// A record with the item key `key`; loads nothing.
    explicit GameDataRecord(std::string key);
    virtual ~GameDataRecord();
    GameDataRecord(const GameDataRecord&) = default;
    GameDataRecord& operator=(const GameDataRecord&) = default;

    /// The item key; empty marks a blank record (a failed lookup).
    const std::string& Key() const { return key_; }
    /// Sets the item key in memory (stores nothing).
    void Set_Key(std::string key) { key_ = std::move(key); }

    /// Sets the key, takes every field present in `values` (the record's object in the data file;
    /// null for none), then applies the stored values (LoadFromSavedData).
    virtual void LoadFromDict(const std::string& key, const engine::Json* values) = 0;
    /// Sets the key and lets every field's stored value (under key + "_" + field) override it.
    virtual void LoadFromSavedData(const std::string& key) = 0;

    /// Empties the key, making this a blank record.
    void SetNullDataState() { key_.clear(); }

private:
    std::string key_;
};
