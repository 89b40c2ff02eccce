#include "game/tools/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/tools/DataFillHelper.h"
#include "game/tools/GameObjectSelector.h"
#include "game/tools/GetColorTool.h"
#include "game/tools/GizmoNameLabel.h"
#include "game/tools/MaterialReplace.h"
#include "game/tools/MultiplePrefabsManager.h"
#include "game/tools/RectTransformInfoViewer.h"
#include "game/tools/Replace.h"
#include "game/tools/SceneObjectPrefabList.h"
#include "game/tools/SceneObjectPrefabReplace.h"
#include "game/tools/SearchLocalTransform.h"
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
    registry.Register<DataFillHelper, engine::Behaviour>("DataFillHelper");
    registry.Register<GetColorTool, engine::Behaviour>("GetColorTool");
    registry.Register<GizmoNameLabel, engine::Behaviour>("GizmoNameLabel");
    registry.Register<MaterialReplace, engine::Behaviour>("MaterialReplace");
    registry.Register<MultiplePrefabsManager, engine::Behaviour>("MultiplePrefabsManager");
    registry.Register<RectTransformInfoViewer, engine::Behaviour>("RectTransformInfoViewer");
    registry.Register<Replace, engine::Behaviour>("Replace");
    registry.Register<SceneObjectPrefabList, engine::Behaviour>("SceneObjectPrefabList");
    registry.Register<SceneObjectPrefabReplace, engine::Behaviour>("SceneObjectPrefabReplace");
    registry.Register<SearchLocalTransform, engine::Behaviour>("SearchLocalTransform");
}

}  // namespace game
