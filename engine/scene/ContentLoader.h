#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class GameObject;
class Json;
class Transform;

/// Builds live objects from content documents (scenes and templates).
///
/// An object document: {"name", "tag", "layer", "active", "id", "transform": {"type"?, fields...},
/// "components": [{"type", "enabled", "id", "fields": {...}}], "children": [...], "template"?}.
/// Field values are JSON; {"ref": "Root/Child" or "#id", "component": "Type"?} refers to an object or
/// component of the same document, resolved after the whole document is built. A "template" names a
/// resource template instantiated in place, which the rest of the document then extends.
/// Unknown types or fields, bad values and broken references are logged with file and object path;
/// loading goes on without that piece.
class ContentLoader {
public:
    /// Builds the object documents in `objects` (an array) into `sceneHandle` under `parent` (may be
    /// null) and wakes them (Awake, OnEnable) once all fields are set. Returns the new roots in order.
    /// `templatePath` is the resource path when the document is itself a template. Objects and
    /// templates nest at most 64 levels in all; a template met again on its own path is a cycle,
    /// logged with the chain of files and skipped. `rootTransform`, when given, stands for the
    /// "transform" of the document's single root object (a placed instance of a template).
    /// `kept`, when given, is the unchanging document `objects` belongs to: its field values are
    /// converted once and reused by every later build of it.
    static std::vector<GameObject*> BuildObjects(const Json& objects, int sceneHandle, Transform* parent,
                                                 const std::string& file, const std::string& templatePath = {},
                                                 const Json* rootTransform = nullptr,
                                                 std::shared_ptr<const Json> kept = nullptr);
    /// Converts JSON to a Value; {"ref": ...} becomes a PathRef.
    static Value ToValue(const Json& json);
};

}  // namespace engine
