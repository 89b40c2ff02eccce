#include "engine/ui/ExecuteEvents.h"

#include "engine/core/Log.h"

namespace engine {

void ExecuteEvents::ReportException(Component* handler, const char* what)
{
    Log::Error("A UI event handler of '" + handler->GetName() + "' threw: " + what, handler);
}

}  // namespace engine
