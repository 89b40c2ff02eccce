/*
 * Carries the arguments of one push as data, so that a push can be stored and run later. The
 * manager is looked up at the time of the push, not kept in the request, so a request can outlast
 * the scene it was made in.
 */
#include "game/ui/widget/WidgetPushData.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/ui/NumberText.h"
#include "game/ui/widget/WidgetManager.h"

namespace Druvex::Widget {

void WidgetPushData::Reflect(engine::TypeBuilder<WidgetPushData>& t)
{
    t.Field("compositieId", &WidgetPushData::compositieId)
        .Field("id", &WidgetPushData::id)
        .Field("isPlayHideTween", &WidgetPushData::isPlayHideTween)
        .Field("lastActive", &WidgetPushData::lastActive)
        .Field("lastInteractive", &WidgetPushData::lastInteractive)
        .Field("firstChild", &WidgetPushData::firstChild)
        .Field("isPlayShowTween", &WidgetPushData::isPlayShowTween);
}

// Parameters share the members' names; in each initializer the outer name is the member and the
// inner one the parameter. With compositieId left at None, the manager pushes id itself even if it
// has no record.
WidgetPushData::WidgetPushData(WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive,
                               bool firstChild, bool isPlayShowTween)
    : id(id),
      isPlayHideTween(isPlayHideTween),
      lastActive(lastActive),
      lastInteractive(lastInteractive),
      firstChild(firstChild),
      isPlayShowTween(isPlayShowTween)
{
}

Widget* WidgetPushData::Push() const
{
    WidgetManager* manager = WidgetManager::Instance();
    if (!manager) {
        engine::Log::Error("No WidgetManager in the scene to push " + Druvex::Widget::ToString(id));
        return nullptr;
    }
    return manager->Push(compositieId, id, isPlayHideTween, lastActive, lastInteractive, firstChild, isPlayShowTween);
}

std::string WidgetPushData::ToString() const
{
    // The namespace must be spelled out, because inside the class the member ToString hides the
    // free function that takes an id.
    return Druvex::Widget::ToString(compositieId) + ", " + Druvex::Widget::ToString(id) + ", " +
           NumberText::Format(isPlayHideTween) + ", " + NumberText::Format(lastActive) + ", " +
           NumberText::Format(lastInteractive);
}

}  // namespace Druvex::Widget
