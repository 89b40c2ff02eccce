#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class GDEStuntDataData;

/// One stunt of the game data as the detector counts it: hits of one name within a time window.
class StuntInfo {
public:
    /// Copies the record's hit name, needed hits, display name and points.
    void LoadData(const GDEStuntDataData& record);
    /// Counts a hit; true when it completes the stunt (a completion of 2 or more hits cheers).
    bool AddNewOne(const std::string& sname, engine::GameObject* target, float keepTime);
    /// Counts the window of a sequence under way down by `dt`; a lapsed window clears the sequence.
    void Deal(float dt);
    void Clear();

    std::string stuntName;
    std::string stuntNameEn;
    std::vector<engine::Ref<engine::GameObject>> nowTriggers;
    int needTrigger = 0;
    int nowIndex = 0;
    float nowLeftTime = 0;
    int score = 0;
    bool isStunting = false;
};
