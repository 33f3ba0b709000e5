/*
 * Builds a detached object tree from JSON in two passes. The first walks the nodes depth first,
 * creates each object and attaches its components with their fields still unread, queueing those
 * fields. The second reads the queue with the finished root in scope, so a reference may name an
 * object that comes later in the text. The first error ends the build and discards the tree.
 */
#include "platform/data/TemplateReader.h"

#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateFields.h"
#include "platform/json/JsonRecord.h"

namespace platform {
namespace {

// Real templates nest a dozen levels; the bound keeps the recursive build (and every later walk of the
// tree) off the end of the stack for a hostile text.
constexpr int kMaxTemplateDepth = 64;

struct PoseFields {
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale = Vec3::One();
    PLATFORM_JSON_FIELDS(localPosition, localEulerAngles, localScale)
};

// The name is optional so that a missing one can be told from an empty one and reported; the other
// initial values stand for keys left out.
struct NodeFields {
    std::optional<std::string> name;
    bool active = true;
    std::string tag = "Untagged";
    int layer = SceneObject::kDefaultLayer;
    PoseFields transform;
    PLATFORM_JSON_FIELDS(name, active, tag, layer, transform)
};

// A component made in the first pass, whose fields are read once the whole tree exists.
struct PendingFields {
    const ComponentType* type;
    Component* component;
    // Points into the caller's JSON, which must stay alive and unchanged until the second pass
    // ends.
    const Json* fields;
    std::string where;
};

// Good for a single Build: the queue and the error are not reset, so a second call would also read
// fields into the first tree's components.
class Builder {
  public:
    std::unique_ptr<SceneObject> Build(const Json& json) {
        std::unique_ptr<SceneObject> root = BuildNode(json, "", 1);
        if (!root) return nullptr;
        const TemplateReadScope scope(*root);
        // Entries run in the order they were queued: an object's components in list order, then
        // those of its children.
        for (const PendingFields& pending : pending_) {
            detail::ReadFailure failure;
            if (!pending.type->read(*pending.fields, *pending.component, failure))
                return Fail(pending.where + ": " + failure.Message());
        }
        return root;
    }

    const std::string& error() const { return error_; }

  private:
    // `parentPath` is empty for the root, whose `depth` is 1.
    std::unique_ptr<SceneObject> BuildNode(const Json& json, const std::string& parentPath, int depth) {
        const std::string unnamed =
            parentPath.empty() ? "the root object" : "a child of '" + parentPath + "'";
        // Checked before the node is read or created. The root counts as 1, so level 64 still
        // builds and level 65 fails.
        if (depth > kMaxTemplateDepth)
            return Fail(unnamed + ": objects nest deeper than " + std::to_string(kMaxTemplateDepth) +
                        " levels");
        NodeFields fields;
        std::string error;
        if (!FromJson(json, fields, &error)) return Fail(unnamed + ": " + error);
        if (!fields.name) return Fail(unnamed + " has no \"name\"");
        // Used for messages only. It begins with the root's name, unlike a reference path: child
        // Bg of DialogWin is "DialogWin/Bg" here but "Bg" in a reference.
        const std::string path = parentPath.empty() ? *fields.name : parentPath + "/" + *fields.name;
        auto object = SceneObject::CreateDetached(*fields.name);
        object->SetActive(fields.active);
        object->SetTag(fields.tag);
        object->SetLayer(fields.layer);
        object->transform().SetLocalPosition(fields.transform.localPosition);
        object->transform().SetLocalEulerAngles(fields.transform.localEulerAngles);
        object->transform().SetLocalScale(fields.transform.localScale);
        if (!AddComponents(*object, json, path)) return nullptr;
        const Json* children = ListAt(json, "children", path);
        if (!children) return nullptr;
        for (const Json& child : *children) {
            std::unique_ptr<SceneObject> built = BuildNode(child, path, depth + 1);
            // Each level returns null in turn and drops the object it was building, so a fault
            // deep down leaves nothing behind.
            if (!built) return nullptr;
            object->AdoptChild(std::move(built));
        }
        return object;
    }

    bool AddComponents(SceneObject& object, const Json& json, const std::string& path) {
        const Json* components = ListAt(json, "components", path);
        if (!components) return false;
        for (const Json& entry : *components) {
            const auto typeKey = entry.find("type");  // end() for anything but an object
            if (typeKey == entry.end() || !typeKey->is_string()) {
                Fail("object '" + path + "': a component needs a \"type\" text, got " +
                     detail::Excerpt(entry));
                return false;
            }
            const auto& typeName = typeKey->get_ref<const std::string&>();
            const ComponentType* type = FindComponentType(typeName);
            if (!type) {
                Fail("object '" + path + "': unknown component type '" + typeName + "'");
                return false;
            }
            // Attached before its fields are read, so that in the second pass a reference from any
            // other component can already find it.
            Component* component = object.AttachComponent(type->create());
            pending_.push_back({type, component, &entry, "object '" + path + "', component " + typeName});
        }
        return true;
    }

    // The list under `key`, an empty one when absent; null (failed) when it is not a list.
    const Json* ListAt(const Json& json, const char* key, const std::string& path) {
        // Static, so the pointer handed back stays valid after the call; the caller's loop then
        // simply runs zero times.
        static const Json empty = Json::array();
        const auto it = json.find(key);
        if (it == json.end() || it->is_null()) return &empty;
        if (it->is_array()) return &*it;
        Fail("object '" + path + "': \"" + key + "\" must be a list, got " + it->type_name());
        return nullptr;
    }

    // Returning nullptr lets functions that give a pointer record the message and fail in one
    // statement; AddComponents, which gives a bool, returns false itself.
    std::nullptr_t Fail(std::string message) {
        error_ = std::move(message);
        return nullptr;
    }

    std::vector<PendingFields> pending_;
    std::string error_;
};

}  // namespace

std::unique_ptr<SceneObject> ReadTemplate(const Json& json, std::string* error) {
    Builder builder;
    std::unique_ptr<SceneObject> root = builder.Build(json);
    // Written only on failure; after a success the caller's string keeps what it held.
    if (!root && error) *error = builder.error();
    return root;
}

std::unique_ptr<SceneObject> ReadTemplateText(std::string_view text, std::string* error) {
    const std::optional<Json> json = ParseJson(text, error);
    // The parsed JSON is held here for the whole of ReadTemplate, as the queued field pointers
    // require.
    return json ? ReadTemplate(*json, error) : nullptr;
}

}  // namespace platform
