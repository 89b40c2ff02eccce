/*
 * Turns the panel toward the main camera's position every frame; without a main camera it keeps
 * its last rotation.
 */
#include "game/levels/scene/SceneFaceCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"

void SceneFaceCanvas::Reflect(engine::TypeBuilder<SceneFaceCanvas>&) {}

void SceneFaceCanvas::Update()
{
    if (engine::Camera* cam = engine::Camera::Main()) GetTransform()->LookAt(cam->GetTransform()->GetPosition());
}
