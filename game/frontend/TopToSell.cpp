#include "game/frontend/TopToSell.h"

#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"

void TopToSell::Start()
{
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    if (user && user->nowlevel() == 1)
        if (engine::GameObject* go = obj.Get()) go->SetActive(true);
}

void TopToSell::Reflect(engine::TypeBuilder<TopToSell>& t)
{
    t.Field("obj", &TopToSell::obj);
}
