/*
 * Builds the message logged when a UI event handler throws.
 */
#include "engine/ui/ExecuteEvents.h"

namespace engine {

std::string ExecuteEvents::HandlerFailed(Component* handler)
{
    return "A UI event handler of '" + handler->GetName() + "' threw";
}

}  // namespace engine
