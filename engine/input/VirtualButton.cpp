/*
 * Stamps the frame count on real state changes and compares it later, so a press stamped in frame
 * 10 reads as down in frame 11 without any reset.
 */
#include "engine/input/VirtualButton.h"

#include "engine/core/Time.h"

namespace engine {

void VirtualButton::Pressed()
{
    if (pressed_) return;
    pressed_ = true;
    downFrame_ = Time::FrameCount();
}

void VirtualButton::Released()
{
    if (!pressed_) return;
    pressed_ = false;
    upFrame_ = Time::FrameCount();
}

bool VirtualButton::GetButtonDown() const
{
    return downFrame_ >= 0 && downFrame_ + 1 == Time::FrameCount();
}

bool VirtualButton::GetButtonUp() const
{
    return upFrame_ >= 0 && upFrame_ + 1 == Time::FrameCount();
}

}  // namespace engine
