#include "game/tools/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/tools/GameObjectSelector.h"
#include "game/tools/SelectorComponentCondition.h"
#include "game/tools/SelectorEditorFlagCondition.h"
#include "game/tools/SelectorImageCondition.h"
#include "game/tools/SelectorMeshFilterCondition.h"
#include "game/tools/SelectorNameCondition.h"
#include "game/tools/SelectorRendererCondition.h"
#include "game/tools/SelectorTagAndLayerCondition.h"
#include "game/tools/SelectorTextCondition.h"
#include "game/tools/SelectorTransformCondition.h"

namespace game {

void RegisterToolTypes(engine::TypeRegistry& registry)
{
    registry.Register<GameObjectSelector, engine::Behaviour>("GameObjectSelector");
    registry.Register<SelectorCondition, engine::Behaviour>("SelectorCondition");
    registry.Register<SelectorComponentCondition, SelectorCondition>("SelectorComponentCondition");
    registry.Register<SelectorEditorFlagCondition, SelectorCondition>("SelectorEditorFlagCondition");
    registry.Register<SelectorImageCondition, SelectorCondition>("SelectorImageCondition");
    registry.Register<SelectorMeshFilterCondition, SelectorCondition>("SelectorMeshFilterCondition");
    registry.Register<SelectorNameCondition, SelectorCondition>("SelectorNameCondition");
    registry.Register<SelectorRendererCondition, SelectorCondition>("SelectorRendererCondition");
    registry.Register<SelectorTagAndLayerCondition, SelectorCondition>("SelectorTagAndLayerCondition");
    registry.Register<SelectorTextCondition, SelectorCondition>("SelectorTextCondition");
    registry.Register<SelectorTransformCondition, SelectorCondition>("SelectorTransformCondition");
}

}  // namespace game
