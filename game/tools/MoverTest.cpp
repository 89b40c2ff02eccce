/*
 * Awake starts a coroutine that moves the object by the frame's delta time and counts the steps in
 * index.
 */
#include "game/tools/MoverTest.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

namespace {

engine::Routine Move(MoverTest* self)
{
    while (true) {
        co_await engine::NextFrame{};
        // Tested after the wait, so no further step follows once over is set; clearing it later
        // does not restart the ended coroutine.
        if (self->over) co_return;
        ++self->index;
        self->GetTransform()->Translate(engine::Vector3(engine::Time::DeltaTime(), 0.0f, 0.0f));
    }
}

}  // namespace

void MoverTest::Reflect(engine::TypeBuilder<MoverTest>& t)
{
    t.Field("index", &MoverTest::index).Field("over", &MoverTest::over);
}

void MoverTest::Awake()
{
    StartCoroutine(Move(this));
}
