/*
 * Gives the camera on the same object a table of 32 cull distances when the component starts. The
 * table is held in cullDistance and reaches the camera through ApplyConfugration; DefaultData and
 * FreashData change the table alone, so their result shows only once it is applied again.
 */
#include "game/cameras/CameraCullByDistanceWithLayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

void CameraCullByDistanceWithLayer::Start()
{
    ApplyConfugration();
}

void CameraCullByDistanceWithLayer::ApplyConfugration()
{
    if (auto* cam = GetComponent<Camera>()) {
        std::vector<float> d = cullDistance;
        // Sizes a copy and leaves the field as it was: a list of 10 gains 22 zeros, a list of 40
        // loses its last 8.
        d.resize(32, 0.0f);
        cam->SetLayerCullDistances(d);
    }
}

void CameraCullByDistanceWithLayer::DefaultData()
{
    if (auto* cam = GetComponent<Camera>()) cullDistance.assign(32, cam->GetFarClipPlane());
}

void CameraCullByDistanceWithLayer::FreashData()
{
    auto* cam = GetComponent<Camera>();
    if (!cam) return;
    // With a far clip distance of 500, {0, 80, -1} becomes {500, 80, 500}; the length stays the
    // same.
    for (float& d : cullDistance)
        if (d <= 0.0f) d = cam->GetFarClipPlane();
}

void CameraCullByDistanceWithLayer::Reflect(TypeBuilder<CameraCullByDistanceWithLayer>& t)
{
    t.Field("layerName", &CameraCullByDistanceWithLayer::layerName)
        .Field("cullDistance", &CameraCullByDistanceWithLayer::cullDistance)
        .Method("ApplyConfugration", &CameraCullByDistanceWithLayer::ApplyConfugration)
        .Method("DefaultData", &CameraCullByDistanceWithLayer::DefaultData)
        .Method("FreashData", &CameraCullByDistanceWithLayer::FreashData);
}
