/*
 * Hands each developer tool class to the type registry under a text name, one call per class. The
 * first template argument is the class and the second the base it is registered under, either
 * engine::Behaviour or SelectorCondition. Control runs straight down the list with no condition
 * and no state kept between calls. A tool added to this list needs its header among the includes
 * and a row naming its direct base.
 */
#include "game/tools/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/tools/CameraTest.h"
#include "game/tools/DataFillHelper.h"
#include "game/tools/DemoScript1.h"
#include "game/tools/DemoScript2.h"
#include "game/tools/GameObjectSelector.h"
#include "game/tools/GetColorTool.h"
#include "game/tools/GizmoNameLabel.h"
#include "game/tools/LogApplicationPath.h"
#include "game/tools/MaterialReplace.h"
#include "game/tools/MedaiPlayerTestDemo.h"
#include "game/tools/MessageBoxDemo.h"
#include "game/tools/MoverTest.h"
#include "game/tools/MultiplePrefabsManager.h"
#include "game/tools/Player.h"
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
#include "game/tools/SerLevelTest.h"
#include "game/tools/ShowTestInfo.h"
#include "game/tools/TestButton.h"
#include "game/tools/bigTest.h"
#include "game/tools/triggrttrrtrt.h"

namespace game {

// Keeps nothing of its own, so a second call with the same registry submits every name again. The
// calls' results are not looked at, so a row cannot stop the ones after it by returning a value.
void RegisterToolTypes(engine::TypeRegistry& registry)
{
    // The name is a literal apart from the template argument, so renaming a class leaves its
    // registered name as it was until the string is edited too. This is the component
    // SelectorCondition::Reset adds when an object has none.
    registry.Register<GameObjectSelector, engine::Behaviour>("GameObjectSelector");
    // Stands ahead of the nine rows that name it as their base; keep that order when adding a
    // condition. Its header arrives through those of the derived conditions.
    registry.Register<SelectorCondition, engine::Behaviour>("SelectorCondition");
    registry.Register<SelectorComponentCondition, SelectorCondition>("SelectorComponentCondition");
    // Its own Reflect adds no field or method, so the base argument is the only link from this row
    // to the selector field that SelectorCondition reflects.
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
    // Holds a reference to a SceneObjectPrefabList, the class registered in the row before.
    registry.Register<SceneObjectPrefabReplace, engine::Behaviour>("SceneObjectPrefabReplace");
    registry.Register<SearchLocalTransform, engine::Behaviour>("SearchLocalTransform");
    registry.Register<Player, engine::Behaviour>("Player");
    registry.Register<CameraTest, engine::Behaviour>("CameraTest");
    registry.Register<ShowTestInfo, engine::Behaviour>("ShowTestInfo");
    registry.Register<SerLevelTest, engine::Behaviour>("SerLevelTest");
    registry.Register<DemoScript1, engine::Behaviour>("DemoScript1");
    // The lower-case initial is the class's own spelling, and the string repeats it letter for
    // letter.
    registry.Register<bigTest, engine::Behaviour>("bigTest");
    registry.Register<MoverTest, engine::Behaviour>("MoverTest");
    registry.Register<triggrttrrtrt, engine::Behaviour>("triggrttrrtrt");
    registry.Register<TestButton, engine::Behaviour>("TestButton");
    registry.Register<DemoScript2, engine::Behaviour>("DemoScript2");
    registry.Register<MessageBoxDemo, engine::Behaviour>("MessageBoxDemo");
    registry.Register<LogApplicationPath, engine::Behaviour>("LogApplicationPath");
    registry.Register<MedaiPlayerTestDemo, engine::Behaviour>("MedaiPlayerTestDemo");
}

}  // namespace game
