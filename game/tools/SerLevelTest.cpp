/*
 * Copies the user record's level into CurrentLevel on Awake and writes the field back when
 * SetLevel is called. If there is no user record, neither method changes anything.
 */
#include "game/tools/SerLevelTest.h"

#include "engine/core/TypeBuilder.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"

void SerLevelTest::Reflect(engine::TypeBuilder<SerLevelTest>& t)
{
    t.Field("CurrentLevel", &SerLevelTest::CurrentLevel)
        .Method("设置关卡", &SerLevelTest::SetLevel)
        .Method("SetLevel", &SerLevelTest::SetLevel);
}

void SerLevelTest::Awake()
{
    if (auto user = Main::Sington()->GetUserData()) CurrentLevel = user->nowlevel();
}

void SerLevelTest::SetLevel()
{
    if (auto user = Main::Sington()->GetUserData()) user->Set_nowlevel(CurrentLevel);
}
