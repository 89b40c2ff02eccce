/*
 * Answers each clock query from the time state of whichever engine is current, looked up again on
 * every call and never cached here. Inside a fixed step the delta and scaled time getters switch
 * to the fixed clock, while the setters clamp their input and do nothing without an engine.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState* State()
{
    Engine* e = Engine::Current();
    return e ? &e->GetTimeState() : nullptr;
}
}  // namespace

float Time::DeltaTime()
{
    TimeState* t = State();
    if (!t) return 0;
    return t->inFixedStep ? t->fixedDeltaTime : t->deltaTime;
}
float Time::UnscaledDeltaTime()
{
    TimeState* t = State();
    return t ? t->unscaledDeltaTime : 0;
}
float Time::FixedDeltaTime()
{
    TimeState* t = State();
    // Without an engine this gives the same 0.02 that a new TimeState starts with, not zero.
    return t ? t->fixedDeltaTime : 0.02f;
}
void Time::SetFixedDeltaTime(float seconds)
{
    // Zero or negative input becomes 0.0001, so the step length stays positive.
    if (TimeState* t = State()) t->fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::GetTime()
{
    // A float this large is coarse: from 131072 seconds on, neighbouring values lie 1/64 second
    // apart.
    return float(GetTimeAsDouble());
}
double Time::GetTimeAsDouble()
{
    TimeState* t = State();
    if (!t) return 0;
    return t->inFixedStep ? t->fixedTime : t->time;
}
float Time::UnscaledTime()
{
    TimeState* t = State();
    return t ? float(t->unscaledTime) : 0;
}
float Time::RealtimeSinceStartup()
{
    return float(RealtimeSinceStartupAsDouble());
}
double Time::RealtimeSinceStartupAsDouble()
{
    TimeState* t = State();
    return t ? t->realtime : 0;
}
int64_t Time::FrameCount()
{
    TimeState* t = State();
    return t ? t->frameCount : 0;
}
float Time::TimeScale()
{
    TimeState* t = State();
    return t ? t->timeScale : 1;
}
void Time::SetTimeScale(float scale)
{
    if (TimeState* t = State()) t->timeScale = std::max(scale, 0.0f);
}

}  // namespace engine
