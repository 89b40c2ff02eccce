/*
 * Keeps the pop-up entries with the newest at index 0 and moves their text objects from Update:
 * each glides towards the slot its index gives, waits out keepTime, fades and is destroyed.
 * AddNewSuntInfo either clones simpleText into a new front entry or adds the points to the front
 * one. Texts are held by Ref, so an entry whose text has gone is dropped at the next Update.
 */
#include "game/levels/stunts/StuntInfoShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void StuntInfoShow::Reflect(engine::TypeBuilder<StuntInfoShow>& t)
{
    t.Field("simpleText", &StuntInfoShow::simpleText);
}

void StuntInfoShow::AddNewSuntInfo(const std::string& sname, int score)
{
    // Only the front entry is compared: A, A gives one entry with both scores, but A, B, A gives
    // three.
    if (list.empty() || list.front().stuntName != sname) {
        engine::Text* model = simpleText.Get();
        if (!model) {
            engine::Log::Warning("StuntInfoShow: no text to clone", GetGameObject());
            return;
        }
        engine::Transform* from = model->GetTransform();
        engine::GameObject* copy = engine::Instantiate(model->GetGameObject(), GetTransform(), false);
        // The clone starts at the template's world place, and Update moves it to its slot from
        // there.
        copy->GetTransform()->SetPositionAndRotation(from->GetPosition(), from->GetRotation());
        copy->GetTransform()->SetLocalScale(engine::Vector3::One());
        // Switching the clone on here lets the template itself stay inactive.
        copy->SetActive(true);
        StuntTextData entry;
        entry.info = copy->GetComponent<engine::Text>();
        entry.stuntName = sname;
        entry.score = score;
        entry.keepTime = 1;
        entry.SetText();
        list.insert(list.begin(), std::move(entry));
        return;
    }
    StuntTextData& newest = list.front();
    newest.score += score;
    // White brings a half-faded text back to full alpha. keepTime is not renewed, so an entry
    // already past it starts fading again at once.
    if (engine::Text* text = newest.info.Get()) text->SetColor(engine::Color::White());
    newest.SetText();
}

void StuntInfoShow::Update()
{
    const float dt = engine::Time::DeltaTime();
    // The index advances only at the loop's end, because an erase moves the next entry into slot
    // i.
    for (size_t i = 0; i < list.size();) {
        StuntTextData& entry = list[i];
        engine::Text* text = entry.info.Get();
        if (!text) {
            list.erase(list.begin() + long(i));
            continue;
        }
        if (auto* rect = dynamic_cast<engine::RectTransform*>(text->GetTransform())) {
            // Slots lie 30 units apart: entry 0 goes to y -100, entry 2 to -160.
            const engine::Vector2 goal(-100.0f, -100.0f - 30.0f * float(i));
            rect->SetAnchoredPosition(engine::Vector2::Lerp(rect->GetAnchoredPosition(), goal, 10.0f * dt));
        }
        entry.keepTime -= dt;
        if (entry.keepTime <= 0) {
            engine::Color c = engine::Color::White();
            // Alpha drops by 1 per second, so an opaque text is gone about 1 s after keepTime runs
            // out.
            c.a = text->GetColor().a - dt;
            text->SetColor(c);
            if (c.a <= 0) {
                engine::Destroy(text->GetGameObject());
                list.erase(list.begin() + long(i));
                continue;
            }
        }
        ++i;
    }
}
