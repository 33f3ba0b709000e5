#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// The binding marks of one class: a table of (member, object name) entries, filled once in the
// owner's constructor. A member is bound to the first object of its wanted name at or below a root,
// depth first, inactive objects included; a component member takes that object's component of
// exactly its type. The wanted name is `goName`, or the member's own name when `goName` is empty.
//
//     DynamicLoad marks;
//     platform::Ref<platform::Text> Txt_Score;
//     MyView() { marks.Field(Txt_Score, "Txt_Score"); marks.Field(Group, "Group", "Content"); }
//
// Properties (members set through a setter) are bound before fields, each kind in table order.
class DynamicLoad {
  public:
    enum class Kind { Property, Field };

    struct Entry {
        Kind kind;
        std::string memberName;
        std::string goName;
        // Stores the object or component found under `root` by `name`; false when there is none.
        std::function<bool(platform::SceneObject& root, const std::string& name)> bind;

        const std::string& WantedName() const { return goName.empty() ? memberName : goName; }
    };

    template <class T>
    void Field(platform::Ref<T>& member, std::string memberName, std::string goName = "") {
        Add<T>(Kind::Field, std::move(memberName), std::move(goName),
               [&member](T* found) { member = found; });
    }
    template <class T>
    void Property(std::function<void(T*)> setter, std::string memberName, std::string goName = "") {
        Add<T>(Kind::Property, std::move(memberName), std::move(goName), std::move(setter));
    }

    // Binds every entry under `root`, properties first, then fields. A member that is not found keeps
    // its value and is logged ("<root name>", "物体中查找 <name> 失败"); fields only when
    // `logMissingFields`.
    void BindAll(platform::SceneObject& root, bool logMissingFields) const;
    const std::vector<Entry>& entries() const { return entries_; }

    // The first object named `name` at or below `root`, depth first, inactive ones included.
    static platform::SceneObject* FindObject(platform::SceneObject& root, const std::string& name);
    // The first component of exactly `type` on an object named `name` at or below `root`.
    static platform::Component* FindComponent(platform::SceneObject& root, const std::string& name,
                                              const std::type_info& type);

  private:
    template <class T>
    void Add(Kind kind, std::string memberName, std::string goName, std::function<void(T*)> store) {
        entries_.push_back({kind, std::move(memberName), std::move(goName),
                            [store = std::move(store)](platform::SceneObject& root, const std::string& name) {
                                T* found = Find<T>(root, name);
                                if (!found) return false;
                                store(found);
                                return true;
                            }});
    }
    template <class T>
    static T* Find(platform::SceneObject& root, const std::string& name) {
        if constexpr (std::is_same_v<T, platform::SceneObject>) {
            return FindObject(root, name);
        } else {
            return static_cast<T*>(FindComponent(root, name, typeid(T)));
        }
    }

    std::vector<Entry> entries_;
};
