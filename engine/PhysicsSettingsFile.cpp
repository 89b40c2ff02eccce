/*
 * Turns a JSON document into physics settings and hands them to the running physics system. A
 * parse failure or a non-object root ends the read with an error, while a fault inside an entry is
 * collected, logged as a warning at the end, and leaves the result successful. The order of the
 * sections matters: layer names are read before the ignore pairs, because those pairs are resolved
 * against the new names.
 */
#include "engine/PhysicsSettingsFile.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/Json.h"

namespace engine {

Result<PhysicsSettings> ReadPhysicsSettings(const std::string& path, const PhysicsSettings& base)
{
    Result<Json> doc = Json::ParseFile(path);
    if (!doc) {
        Log::Error("Physics settings could not be read; the defaults stay: " + doc.error());
        return Result<PhysicsSettings>::Fail(doc.error());
    }
    const Json& root = doc.value();
    if (!root.IsObject()) {
        std::string msg = "Physics settings " + path + " must be a JSON object; the defaults stay.";
        Log::Error(msg);
        return Result<PhysicsSettings>::Fail(msg);
    }
    PhysicsSettings out = base;
    // Starts from a full matrix even when the document has no "ignore" list, so pairs ignored in
    // `base` do not survive the read.
    out.collisionMatrix = PhysicsSettings::AllLayersTouch();
    std::vector<std::string> problems;

    if (const Json* layers = root.Find("layers")) {
        if (!layers->IsArray()) {
            problems.push_back("\"layers\" is not a list");
        } else {
            // Clears the old names first, so a list of three names leaves layers 3 to 31 unnamed
            // instead of keeping those of `base`.
            out.layerNames.fill("");
            size_t n = std::min<size_t>(layers->Size(), PhysicsSettings::LayerCount);
            if (layers->Size() > PhysicsSettings::LayerCount)
                problems.push_back("only 32 layers exist; the rest are ignored");
            for (size_t i = 0; i < n; ++i) out.layerNames[i] = (*layers)[i].AsString();
        }
    }
    // Maps a number or a name to a layer index, or -1 when it fits none. With duplicate names the
    // lowest index wins.
    auto layerOf = [&](const Json& v) -> int {
        if (v.IsNumber()) {
            int n = v.AsInt(-1);
            return n >= 0 && n < PhysicsSettings::LayerCount ? n : -1;
        }
        std::string s = v.AsString();
        // An empty name would otherwise match the first unnamed layer.
        if (s.empty()) return -1;
        for (size_t i = 0; i < out.layerNames.size(); ++i)
            if (out.layerNames[i] == s) return int(i);
        return -1;
    };
    if (const Json* ignore = root.Find("ignore")) {
        for (const Json& pair : ignore->Elements()) {
            int a = pair.Size() == 2 ? layerOf(pair[0]) : -1;
            int b = pair.Size() == 2 ? layerOf(pair[1]) : -1;
            if (a < 0 || b < 0) {
                problems.push_back("ignore entry " + pair.Dump() + " does not name two layers");
                continue;
            }
            // Clears the bit in both rows to keep the matrix symmetric: the pair [8, 9] clears bit
            // 9 of row 8 and bit 8 of row 9.
            out.collisionMatrix[size_t(a)] &= ~(1u << b);
            out.collisionMatrix[size_t(b)] &= ~(1u << a);
        }
    }
    if (const Json* g = root.Find("gravity")) {
        // All three parts must be numbers before any is used, so a bad entry leaves the gravity of
        // `base` whole.
        if (g->IsArray() && g->Size() == 3 && g->Elements()[0].IsNumber() && g->Elements()[1].IsNumber() &&
            g->Elements()[2].IsNumber())
            out.gravity = Vector3((*g)[0].AsFloat(), (*g)[1].AsFloat(), (*g)[2].AsFloat());
        else
            problems.push_back("\"gravity\" is not a list of three numbers");
    }
    if (const Json* q = root.Find("queriesHitTriggers")) {
        if (q->IsBool())
            out.queriesHitTriggers = q->AsBool();
        else
            problems.push_back("\"queriesHitTriggers\" is not true or false");
    }
    for (const std::string& p : problems) Log::Warning("Physics settings " + path + ": " + p + ".");
    return Result<PhysicsSettings>::Ok(std::move(out));
}

Status LoadPhysicsSettings(const std::string& path)
{
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return Status::Fail("no physics system is running");
    // The running settings serve as the base, and they are replaced only after the whole read has
    // succeeded.
    Result<PhysicsSettings> settings = ReadPhysicsSettings(path, system->GetSettings());
    if (!settings) return Status::Fail(settings.error());
    system->ApplySettings(settings.value());
    return Status::Ok();
}

}  // namespace engine
