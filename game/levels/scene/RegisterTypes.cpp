/*
 * Registers the six scene components with engine::Behaviour as their base type.
 */
#include "game/levels/scene/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/levels/scene/DoctorShoveCar.h"
#include "game/levels/scene/SceneChanger.h"
#include "game/levels/scene/SceneFaceCanvas.h"
#include "game/levels/scene/SceneUIItem.h"
#include "game/levels/scene/SetIKPosition.h"
#include "game/levels/scene/WorldView.h"

namespace game {

void RegisterScenePresentationTypes(engine::TypeRegistry& registry)
{
    // The registered name is a string separate from the C++ type, so renaming a class leaves its
    // registered name unchanged until the string is edited too.
    registry.Register<SceneChanger, engine::Behaviour>("SceneChanger");
    registry.Register<SceneFaceCanvas, engine::Behaviour>("SceneFaceCanvas");
    registry.Register<SceneUIItem, engine::Behaviour>("SceneUIItem");
    registry.Register<SetIKPosition, engine::Behaviour>("SetIKPosition");
    registry.Register<DoctorShoveCar, engine::Behaviour>("DoctorShoveCar");
    registry.Register<WorldView, engine::Behaviour>("WorldView");
}

}  // namespace game
