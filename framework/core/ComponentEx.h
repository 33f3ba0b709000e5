/*
 * Gives scene objects and components one shared set of static getters and setters. Each call turns
 * its receiver into a scene object through ObjectOf, then goes on to that object's transform,
 * rectangle transform or particle systems. The short overloads build a full vector and hand it to
 * the one overload that writes, so a property is set in a single place. Setters return the
 * receiver with its own pointer type, so a result can feed the next call, as in
 * SetActive(localScale(button, 2), true). Receivers are dereferenced at once and must not be null;
 * only the Ref form of SetActive accepts an object that is gone.
 */
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/core/Color.h"
#include "platform/core/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

// Fluent accessors for scene objects and components. The receiver comes first (a component of any
// type, or a scene object); setters return it so calls can be nested. Rotations are Euler degrees,
// the platform's form of a rotation. The rectangle accessors read zero and set nothing on an object
// without a rectangle transform.
class ComponentEx {
  public:
    // A raw pointer picks this overload and must be non-null. A Ref cannot match R*, so it goes to
    // the overload below, which has no receiver to return.
    template <class R>
    static R* SetActive(R* receiver, bool active) {
        ObjectOf(receiver).SetActive(active);
        return receiver;
    }
    // An object that may be gone: nothing then.
    static void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
        if (object) object->SetActive(active);
    }

    // Moves the receiver under parent (null: the scene root), keeping its world placement.
    template <class R>
    static R* SetParent(R* receiver, platform::SceneObject* parent) {
        ObjectOf(receiver).SetParent(parent, true);
        return receiver;
    }

    // T is named by the caller and R is deduced, as in GetOrAddComponent<T>(receiver). It returns
    // the component instead of the receiver, so a chain of calls continues on the component.
    template <class T, class R>
    static T* GetOrAddComponent(R* receiver) {
        return ObjectOf(receiver).template GetOrAddComponent<T>();
    }

    // The first T on the receiver's object or a descendant (inactive ones included, depth first in
    // child order) whose object is named exactly `name`; null when none. T may be platform::Transform
    // to find the object itself.
    template <class T, class R>
    static T* SeachTrs(R* receiver, std::string_view name) {
        return SeachIn<T>(ObjectOf(receiver), name);
    }

    // Removes every "(Clone)" from the receiver's object name.
    template <class R>
    static R* nameReplace(R* receiver) {
        platform::SceneObject& object = ObjectOf(receiver);
        object.SetName(WithoutClone(object.name()));
        return receiver;
    }

    // The receiver's rectangle transform; null when it has none.
    template <class R>
    static platform::RectTransform* getRect(R* receiver) {
        return ObjectOf(receiver).template GetComponent<platform::RectTransform>();
    }

    // Plays every particle system in the receiver's active tree, first giving each the start colour or
    // the renderer sorting order when one is passed.
    template <class R>
    static R* PlayAllParticleSystem(R* receiver) {
        PlayParticles(ObjectOf(receiver), std::nullopt, std::nullopt);
        return receiver;
    }
    // The argument's type chooses between this form and the sorting order form; each passes the
    // other setting as nullopt, which leaves the particle systems' own value in place.
    template <class R>
    static R* PlayAllParticleSystem(R* receiver, platform::Color color) {
        PlayParticles(ObjectOf(receiver), color, std::nullopt);
        return receiver;
    }
    template <class R>
    static R* PlayAllParticleSystem(R* receiver, int sortingOrder) {
        PlayParticles(ObjectOf(receiver), std::nullopt, sortingOrder);
        return receiver;
    }

    // The position accessors work in world space; the localPosition ones below are relative to the
    // parent.
    template <class R>
    static platform::Vec3 position(R* receiver) {
        return Trs(receiver).position();
    }
    template <class R>
    static R* position(R* receiver, platform::Vec3 value) {
        Trs(receiver).SetPosition(value);
        return receiver;
    }
    template <class R>
    static R* position(R* receiver, float x, float y, float z) {
        return position(receiver, platform::Vec3{x, y, z});
    }
    // One number fills all three axes, so 2 moves the receiver to (2, 2, 2).
    template <class R>
    static R* position(R* receiver, float xyz) {
        return position(receiver, platform::Vec3{xyz, xyz, xyz});
    }
    // Reads the current world position and writes it back with one axis replaced: (1, 2, 3) with x
    // = 9 becomes (9, 2, 3).
    template <class R>
    static R* positionX(R* receiver, float x) {
        const platform::Vec3 p = position(receiver);
        return position(receiver, platform::Vec3{x, p.y, p.z});
    }
    template <class R>
    static R* positionY(R* receiver, float y) {
        const platform::Vec3 p = position(receiver);
        return position(receiver, platform::Vec3{p.x, y, p.z});
    }
    // Keeps the current z, so an object moved in the plane stays at its depth.
    template <class R>
    static R* positionXY(R* receiver, float x, float y) {
        return position(receiver, platform::Vec3{x, y, position(receiver).z});
    }

    template <class R>
    static platform::Vec3 localPosition(R* receiver) {
        return Trs(receiver).localPosition();
    }
    template <class R>
    static R* localPosition(R* receiver, platform::Vec3 value) {
        Trs(receiver).SetLocalPosition(value);
        return receiver;
    }
    template <class R>
    static R* localPosition(R* receiver, float x, float y, float z) {
        return localPosition(receiver, platform::Vec3{x, y, z});
    }
    template <class R>
    static R* localPosition(R* receiver, float xyz) {
        return localPosition(receiver, platform::Vec3{xyz, xyz, xyz});
    }
    // Like positionXY, but both the z that is kept and the x and y that are given are relative to
    // the parent.
    template <class R>
    static R* localPositionXY(R* receiver, float x, float y) {
        return localPosition(receiver, platform::Vec3{x, y, localPosition(receiver).z});
    }

    template <class R>
    static platform::Vec3 rotation(R* receiver) {
        return Trs(receiver).eulerAngles();
    }
    template <class R>
    static R* rotation(R* receiver, platform::Vec3 value) {
        Trs(receiver).SetEulerAngles(value);
        return receiver;
    }
    // Another name for localEulerAngles: getter and setter both forward there, so a change to that
    // pair shows up here too.
    template <class R>
    static platform::Vec3 localRotation(R* receiver) {
        return localEulerAngles(receiver);
    }
    template <class R>
    static R* localRotation(R* receiver, platform::Vec3 value) {
        return localEulerAngles(receiver, value);
    }

    template <class R>
    static platform::Vec3 localEulerAngles(R* receiver) {
        return Trs(receiver).localEulerAngles();
    }
    template <class R>
    static R* localEulerAngles(R* receiver, platform::Vec3 value) {
        Trs(receiver).SetLocalEulerAngles(value);
        return receiver;
    }
    template <class R>
    static R* localEulerAngles(R* receiver, float x, float y, float z) {
        return localEulerAngles(receiver, platform::Vec3{x, y, z});
    }
    // The same angle goes to all three axes; to turn about a single axis, use the three-number
    // form with zeros.
    template <class R>
    static R* localEulerAngles(R* receiver, float xyz) {
        return localEulerAngles(receiver, platform::Vec3{xyz, xyz, xyz});
    }

    template <class R>
    static platform::Vec3 localScale(R* receiver) {
        return Trs(receiver).localScale();
    }
    template <class R>
    static R* localScale(R* receiver, platform::Vec3 value) {
        Trs(receiver).SetLocalScale(value);
        return receiver;
    }
    template <class R>
    static R* localScale(R* receiver, float x, float y, float z) {
        return localScale(receiver, platform::Vec3{x, y, z});
    }
    // Uniform scale: the number replaces the current scale and does not multiply it, so calling it
    // twice with 2 still leaves (2, 2, 2).
    template <class R>
    static R* localScale(R* receiver, float xyz) {
        return localScale(receiver, platform::Vec3{xyz, xyz, xyz});
    }

    // Without a rectangle transform this gives (0, 0), which a caller cannot tell from a real
    // zero; getRect shows the difference.
    template <class R>
    static platform::Vec2 anchoredPosition(R* receiver) {
        return RectGet(receiver, &platform::RectTransform::anchoredPosition);
    }
    template <class R>
    static R* anchoredPosition(R* receiver, platform::Vec2 value) {
        return RectSet(receiver, &platform::RectTransform::SetAnchoredPosition, value);
    }
    template <class R>
    static R* anchoredPosition(R* receiver, float x, float y) {
        return anchoredPosition(receiver, platform::Vec2{x, y});
    }

    // The one-number forms of sizeDelta, offsetMin and offsetMax scale both current components.
    template <class R>
    static platform::Vec2 sizeDelta(R* receiver) {
        return RectGet(receiver, &platform::RectTransform::sizeDelta);
    }
    template <class R>
    static R* sizeDelta(R* receiver, platform::Vec2 value) {
        return RectSet(receiver, &platform::RectTransform::SetSizeDelta, value);
    }
    template <class R>
    static R* sizeDelta(R* receiver, float x, float y) {
        return sizeDelta(receiver, platform::Vec2{x, y});
    }
    // Multiplies what is there, so repeated calls add up: (100, 50) with 0.5 becomes (50, 25), and
    // a second call gives (25, 12.5). Use the two-number form to set an absolute size.
    template <class R>
    static R* sizeDelta(R* receiver, float xy) {
        return sizeDelta(receiver, sizeDelta(receiver) * xy);
    }

    template <class R>
    static platform::Vec2 offsetMin(R* receiver) {
        return RectGet(receiver, &platform::RectTransform::offsetMin);
    }
    template <class R>
    static R* offsetMin(R* receiver, platform::Vec2 value) {
        return RectSet(receiver, &platform::RectTransform::SetOffsetMin, value);
    }
    template <class R>
    static R* offsetMin(R* receiver, float x, float y) {
        return offsetMin(receiver, platform::Vec2{x, y});
    }
    // Scales the current offset: (10, 20) with 2 becomes (20, 40), and an offset of zero stays
    // zero whatever the factor.
    template <class R>
    static R* offsetMin(R* receiver, float xy) {
        return offsetMin(receiver, offsetMin(receiver) * xy);
    }

    template <class R>
    static platform::Vec2 offsetMax(R* receiver) {
        return RectGet(receiver, &platform::RectTransform::offsetMax);
    }
    template <class R>
    static R* offsetMax(R* receiver, platform::Vec2 value) {
        return RectSet(receiver, &platform::RectTransform::SetOffsetMax, value);
    }
    template <class R>
    static R* offsetMax(R* receiver, float x, float y) {
        return offsetMax(receiver, platform::Vec2{x, y});
    }
    // Works on the current offset as well, so the sign is kept by a positive factor: (-10, -20)
    // with 0.5 becomes (-5, -10).
    template <class R>
    static R* offsetMax(R* receiver, float xy) {
        return offsetMax(receiver, offsetMax(receiver) * xy);
    }

  private:
    // These two overloads are what lets every accessor take either kind of receiver. A pointer to
    // a derived component converts to the second one; any other type fails to compile.
    static platform::SceneObject& ObjectOf(platform::SceneObject* receiver) { return *receiver; }
    // Takes a const component but gives a mutable object, so setters also work through a pointer
    // to const component.
    static platform::SceneObject& ObjectOf(const platform::Component* receiver) {
        return receiver->gameObject();
    }

    template <class R>
    static platform::Transform& Trs(R* receiver) {
        return ObjectOf(receiver).transform();
    }

    // The getter comes in as a member pointer, so the null check and the zero default are written
    // once for all the rectangle properties.
    template <class R>
    static platform::Vec2 RectGet(R* receiver, platform::Vec2 (platform::RectTransform::*get)() const) {
        const platform::RectTransform* rect = getRect(receiver);
        return rect ? (rect->*get)() : platform::Vec2{};
    }
    // Returns the receiver even when there was no rectangle to write to, so a chain of calls goes
    // on either way.
    template <class R>
    static R* RectSet(R* receiver, void (platform::RectTransform::*set)(platform::Vec2),
                      platform::Vec2 value) {
        if (platform::RectTransform* rect = getRect(receiver)) (rect->*set)(value);
        return receiver;
    }

    static std::string WithoutClone(std::string_view name);
    static void PlayParticles(platform::SceneObject& root, std::optional<platform::Color> color,
                              std::optional<int> sortingOrder);

    // Tests the object itself before its children, so the receiver can be its own result. Names
    // are compared in full and with case.
    template <class T>
    static T* SeachIn(platform::SceneObject& object, std::string_view name) {
        if (object.name() == name) {
            // Decided at compile time: a transform is taken from the object directly, so a name
            // match always ends the search for that T.
            if constexpr (std::is_same_v<T, platform::Transform>) {
                return &object.transform();
            } else if (T* found = object.GetComponent<T>()) {
                // A matching name without a T does not end the search; it goes on below, and a
                // deeper object of the same name can still be found.
                return found;
            }
        }
        // The first child's whole subtree is searched before the second child, so a deep match
        // under an earlier sibling wins over a shallow one under a later sibling.
        for (platform::SceneObject* child : object.children()) {
            if (T* found = SeachIn<T>(*child, name)) return found;
        }
        return nullptr;
    }
};
