/*
 * On Start, fits the camera and the object's position to the target resolution, so one world unit
 * spans one target pixel vertically.
 */
#include "game/cameras/OrthoCameraSetter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

Vector2 OrthoCameraSetter::screenSize_;

void OrthoCameraSetter::Start()
{
    screenSize_ = Vector2(float(targetWidth), float(targetHeight));
    if (auto* cam = GetComponent<Camera>()) {
        cam->SetOrthographic(true);
        cam->SetFarClipPlane(10000.0f);
        // The orthographic size is half the view height: 768 gives 384, and centring at (512, 384)
        // puts the view's bottom edge at y = 0.
        cam->SetOrthographicSize(screenSize_.y * 0.5f);
    }
    GetTransform()->SetPosition({screenSize_.x * 0.5f, screenSize_.y * 0.5f, -1500.0f});
}

void OrthoCameraSetter::Reflect(TypeBuilder<OrthoCameraSetter>& t)
{
    t.Field("targetWidth", &OrthoCameraSetter::targetWidth).Field("targetHeight", &OrthoCameraSetter::targetHeight);
}
