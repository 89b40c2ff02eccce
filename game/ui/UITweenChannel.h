#pragma once
#include <cstddef>
#include <functional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// The three values a show/hide tween keeps for what it drives.
enum class UITweenPreset : int { ShowStart, ShowTarget, Hide };

/// A value on the object it lives on: that object (null when the tween's object lacks it) and how to
/// read and write the value there.
template <class V>
struct UITweenDriven {
    engine::Object* target = nullptr;
    V (*get)(engine::Object*) = nullptr;
    void (*set)(engine::Object*, V) = nullptr;

    /// The value read and written through `Get` and `Set` of a `T`, on `object` (may be null).
    template <class T, auto Get, auto Set>
    static UITweenDriven On(T* object)
    {
        return {object, [](engine::Object* o) -> V { return (static_cast<T*>(o)->*Get)(); },
                [](engine::Object* o, V v) { (static_cast<T*>(o)->*Set)(v); }};
    }
};

/// One value a show/hide tween of type `Owner` drives, as one row of the tween's table of kinds: what
/// it lives on, its three presets, and the steps every kind shares (test, stop, jump, capture, play).
template <class Owner>
struct UITweenChannel {
    /// What sets one row apart from the common steps.
    struct Options {
        /// Rotations: the animation turns the Euler angles the short way.
        bool euler = false;
        /// Run before the value is captured (may add what the value lives on).
        void (*beforeCapture)(Owner&) = nullptr;
        /// A value kept in the tween itself and shown elsewhere: shown again after every write; its
        /// animation carries the tween as its identifier, by which a jump stops it.
        void (*follow)(Owner&) = nullptr;
        /// Whether the object has what the value needs, when that is more than the value's own object.
        bool (*drives)(Owner&) = nullptr;
    };

    /// True when the tween's object has what the value lives on.
    std::function<bool(Owner&)> drives;
    /// Stops, without completing, every running animation of the value.
    std::function<void(Owner&)> stop;
    /// Sets the value to a preset (nothing when the object lacks it).
    std::function<void(Owner&, UITweenPreset)> apply;
    /// Copies the value into a preset (nothing when the object lacks it).
    std::function<void(Owner&, UITweenPreset)> capture;
    /// An animation of the value to a preset over `duration` seconds; only where `drives` holds.
    std::function<engine::Tween(Owner&, UITweenPreset, float)> play;

    /// The row for a value of type V kept in the presets `showStart`, `showTarget` and `hide` of the
    /// tween and found on the tween's object by `bind`.
    template <class V>
    static UITweenChannel Of(V Owner::*showStart, V Owner::*showTarget, V Owner::*hide,
                             UITweenDriven<V> (*bind)(Owner&), Options options = {})
    {
        auto preset = [showStart, showTarget, hide](Owner& o, UITweenPreset p) -> V& {
            return p == UITweenPreset::ShowStart    ? o.*showStart
                   : p == UITweenPreset::ShowTarget ? o.*showTarget
                                                    : o.*hide;
        };
        UITweenChannel c;
        c.drives = [bind, options](Owner& o) { return options.drives ? options.drives(o) : bind(o).target != nullptr; };
        c.stop = [bind, options](Owner& o) {
            if (options.follow)
                engine::Tweens::KillId(engine::TweenId(static_cast<const engine::Object*>(&o)));
            else
                engine::Tweens::KillTarget(bind(o).target);
        };
        c.apply = [bind, options, preset](Owner& o, UITweenPreset p) {
            const UITweenDriven<V> d = bind(o);
            if (d.target) d.set(d.target, preset(o, p));
            if (options.follow) options.follow(o);
        };
        c.capture = [bind, options, preset](Owner& o, UITweenPreset p) {
            if (options.beforeCapture) options.beforeCapture(o);
            const UITweenDriven<V> d = bind(o);
            if (d.target) preset(o, p) = d.get(d.target);
        };
        c.play = [bind, options, preset](Owner& o, UITweenPreset to, float duration) {
            const UITweenDriven<V> d = bind(o);
            if constexpr (std::is_same_v<V, engine::Vector3>) {
                if (options.euler) {
                    return engine::Tween::ToEuler(
                        d.target, [d] { return d.get(d.target); }, [d](V v) { d.set(d.target, v); }, preset(o, to),
                        duration, engine::RotateMode::Shortest);
                }
            }
            engine::Tween tween = engine::Tween::To(
                d.target, [d] { return d.get(d.target); }, [d](V v) { d.set(d.target, v); }, preset(o, to), duration);
            if (options.follow) {
                engine::Ref<Owner> self(&o);
                tween.SetId(engine::TweenId(static_cast<const engine::Object*>(&o))).OnUpdate([self, options] {
                    if (Owner* c = self.Get()) options.follow(*c);
                });
            }
            return tween;
        };
        return c;
    }

    /// The rows both show/hide tweens share, in kind order: position (local with isTransfromPosition,
    /// else the rectangle's anchored 3D position), scale, rotation, the rectangle's size, and colour
    /// (the sprite's with isSprite, else the UI graphic's).
    static std::vector<UITweenChannel> Common()
    {
        using engine::Color;
        using engine::RectTransform;
        using engine::Transform;
        using engine::Vector2;
        using engine::Vector3;
        using D3 = UITweenDriven<Vector3>;
        std::vector<UITweenChannel> rows;
        rows.push_back(
            Of<Vector3>(&Owner::showStartPosition, &Owner::showTargetPosition, &Owner::hidePosition, [](Owner& o) {
                if (o.isTransfromPosition)
                    return D3::template On<Transform, &Transform::GetLocalPosition, &Transform::SetLocalPosition>(
                        o.GetTransform());
                return D3::template On<RectTransform, &RectTransform::GetAnchoredPosition3D,
                                       &RectTransform::SetAnchoredPosition3D>(o.GetRectTrandform());
            }));
        rows.push_back(Of<Vector3>(&Owner::showStartScale, &Owner::showTargetScale, &Owner::hideScale, [](Owner& o) {
            return D3::template On<Transform, &Transform::GetLocalScale, &Transform::SetLocalScale>(o.GetTransform());
        }));
        rows.push_back(Of<Vector3>(
            &Owner::showStartAngle, &Owner::showTargetAngle, &Owner::hideAngle,
            [](Owner& o) {
                return D3::template On<Transform, &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles>(
                    o.GetTransform());
            },
            {.euler = true}));
        rows.push_back(Of<Vector2>(&Owner::showStartSize, &Owner::showTargetSize, &Owner::hideSize, [](Owner& o) {
            return UITweenDriven<Vector2>::template On<RectTransform, &RectTransform::GetSizeDelta,
                                                       &RectTransform::SetSizeDelta>(o.GetRectTrandform());
        }));
        rows.push_back(Of<Color>(&Owner::showStartColor, &Owner::showTargetColor, &Owner::hideColor, [](Owner& o) {
            if (o.isSprite)
                return UITweenDriven<Color>::template On<engine::SpriteRenderer, &engine::SpriteRenderer::GetColor,
                                                         &engine::SpriteRenderer::SetColor>(o.GetSpriteRender());
            return UITweenDriven<Color>::template On<engine::Graphic, &engine::Graphic::GetColor,
                                                     &engine::Graphic::SetColor>(o.GetImage());
        }));
        return rows;
    }

    /// The row of `kind` in `rows`, or null for a kind outside the table (such a tween drives nothing).
    static const UITweenChannel* Find(std::span<const UITweenChannel> rows, int kind)
    {
        return kind >= 0 && static_cast<size_t>(kind) < rows.size() ? &rows[static_cast<size_t>(kind)] : nullptr;
    }
};

}  // namespace game
