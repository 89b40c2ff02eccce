/*
 * A mission step that changes the player's vehicle and finishes within its own start call. The
 * vehicle type travels in level data as a name, which this class writes and reads itself.
 */
#include "game/levels/ChangeDriveNode.h"

#include "engine/core/TypeBuilder.h"
#include "game/vehicles/DriveCarChange.h"

void ChangeDriveNode::Reflect(engine::TypeBuilder<ChangeDriveNode>& t)
{
    t.Field("changeDriveType", &ChangeDriveNode::changeDriveType);
}

void ChangeDriveNode::MissionStart()
{
    DriveCarChange::single()->ChangeUserDrive(changeDriveType);
    MissionNode::MissionStart();
    MissionComplete();
}

void ChangeDriveNode::GetExData()
{
    MissionNode::GetExData();
    RegisterValue("DriveType", DriveTypeName(changeDriveType), "changeDriveType");
}

void ChangeDriveNode::SetExData(const std::vector<EasyPrefabsStringData>& list)
{
    MissionNode::SetExData(list);
    // Names other than car and plane leave the current type unchanged; with duplicate entries the
    // last recognised one wins.
    for (const auto& e : list) {
        if (e.Name != "changeDriveType") continue;
        if (e.value == "car")
            changeDriveType = DriveType::car;
        else if (e.value == "plane")
            changeDriveType = DriveType::plane;
    }
}
