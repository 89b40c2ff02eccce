#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The generic scene singleton: a component base with one instance per component type T.
///
/// Instance() looks the object up in the scene whenever the stored one is unset or destroyed, so
/// after a scene change the first call finds the new scene's object. The creation hook keeps the
/// first instance and destroys the whole object of any later one.
template <class T>
class wSingleton : public engine::Behaviour {
public:
    /// The live instance: the stored one, else the first active T in the loaded scenes (then
    /// stored); null when there is none.
    static T* Instance()
    {
        if (!m_instance) m_instance = engine::FindObjectOfType<T>();
        return m_instance.Get();
    }

    /// Stores this instance when none is stored; destroys this object when another live one is.
    void Awake() override
    {
        if (!m_instance)
            m_instance = static_cast<T*>(this);
        else if (m_instance.Get() != this)
            engine::Destroy(GetGameObject());
    }

protected:
    wSingleton() = default;

    static inline engine::Ref<T> m_instance;
};
