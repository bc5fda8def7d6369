/*
 * Turns parsed scene and prefab JSON into game objects in two passes. The first walks the entries
 * depth first, creating each object, applying its settings, adding its components and then
 * building its children; an entry that names a prefab builds that prefab's document in place and
 * lays its own settings on top. Reference fields met on the way are only queued, and the second
 * pass resolves and sets them in order. One Builder serves one load, so its limits and queue span
 * every nested prefab. The first failure fills the shared error and stops the walk.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <deque>
#include <span>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/scene/ContentDocument.h"
#include "engine/scene/FieldValues.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Keys each kind of entry may have; anything else is a typo the author wants to hear about.
constexpr std::string_view kSceneKeys[] = {"name", "objects"};
constexpr std::string_view kObjectKeys[] = {"name",  "tag",   "layer",      "active",  "position",
                                            "rotation", "scale", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"prefab",   "name",  "tag",        "layer",   "active",
                                              "position", "rotation", "scale", "components", "children"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

// One built copy of a document. A prefab used twice gets two scopes, so each copy's references
// resolve inside that copy. A scope with no document stands for a request made by code.
struct Scope {
    const ContentDocument* doc = nullptr;
    GameObject* base = nullptr;  // a scene: the staging object; a prefab: its root, set once it exists
    bool prefab = false;
    std::string rootName;  // a prefab: its root's name as the file gives it, which is where its paths start
};

// Object paths are made only for an error message: keeping one per object would cost the square of the depth.
struct Where {
    const GameObject* at = nullptr;  // the object, or the parent of one not made yet (null: outside any object)
    std::string_view leaf;           // the name of the object not made yet
};

// A reference field met during the walk. It owns nothing: the scope and the JSON must outlive
// resolveReferences(), which scopes_, held_ and the caller's scene document see to.
struct PendingReference {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    const json* value = nullptr;
    // The file that wrote the reference: an override on a prefab instance looks up its path in the
    // file holding the instance, not in the prefab.
    const Scope* scope = nullptr;
    const std::string* componentName = nullptr;  // both point into the held documents
    const std::string* fieldName = nullptr;
};

// `object`'s path as the file of `scope` writes it: from the scene's roots, or from the prefab's root.
std::string pathIn(const Scope& scope, const Where& where) {
    std::vector<std::string_view> names;
    if (!where.leaf.empty()) {
        names.push_back(where.leaf);
    }
    const GameObject* o = where.at;
    // Stops at the base, so a scene's staging object stays out of the path and a prefab's path
    // does not run on into the file that uses it.
    while (o != nullptr && o != scope.base) {
        names.push_back(o->name());
        o = o->parent();
    }
    if (scope.prefab) {
        // Before the prefab's root exists only the leaf is known; after, stop at the root and name it as the file does.
        if (scope.base == nullptr) {
            // The leaf was pushed first, so resizing to one keeps it and drops the outer file's
            // objects gathered after it.
            names.resize(where.leaf.empty() ? 0 : 1);
        } else if (o == scope.base) {
            names.push_back(scope.rootName);
        }
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        path += (path.empty() ? "" : "/") + std::string(*it);
    }
    return path;
}

class Builder {
public:
    Builder(World& world, PrefabSource& prefabs, ContentError& error)
        : world_(world), prefabs_(prefabs), error_(error) {}

    // `sceneName` is written only when the document has a name and otherwise keeps the caller's
    // value. An empty "objects" array is a valid scene.
    bool scene(const ContentDocument& doc, GameObject& staging, std::string& sceneName) {
        Scope& scope = scopes_.emplace_back(Scope{&doc, &staging, false, {}});
        const Where top{&staging, {}};
        const json& root = doc.root;
        if (!root.is_object()) {
            return fail(scope, top, "", "", std::string("a scene file must be a JSON object, got ") + describeJson(root));
        }
        if (!checkKeys(root, kSceneKeys, scope, top, "")) {
            return false;
        }
        if (const auto it = root.find("name"); it != root.end()) {
            if (!it->is_string()) {
                return fail(scope, top, "", "name", std::string("expected a string, got ") + describeJson(*it));
            }
            sceneName = it->get<std::string>();
        }
        const auto objects = root.find("objects");
        if (objects == root.end() || !objects->is_array()) {
            return fail(scope, top, "", "objects", "a scene needs an \"objects\" array");
        }
        for (const json& entry : *objects) {
            GameObject* built = nullptr;
            if (!buildEntry(entry, staging, scope, built)) {
                return false;
            }
        }
        // Waiting until here lets an object refer to one that comes later in the array.
        return resolveReferences();
    }

    // The null `from` marks a request made by code. The references must resolve too before the
    // root is handed back; either failure returns null and leaves what was built under `staging`.
    GameObject* prefab(std::string_view name, GameObject& staging) {
        GameObject* built = nullptr;
        if (!buildPrefabRoot(name, staging, nullptr, Where{}, built) || !resolveReferences()) {
            return nullptr;
        }
        return built;
    }

private:
    // Always returns false, so a caller can report and leave in one statement. The error is reset
    // first so that nothing of an earlier one shows through, and the path is worked out here,
    // while the objects it climbs still exist.
    bool fail(const Scope& scope, const Where& where, std::string component, std::string field, std::string reason) {
        error_ = ContentError{};
        error_.file = scope.doc ? scope.doc->file : std::string();
        error_.objectPath = pathIn(scope, where);
        error_.component = std::move(component);
        error_.field = std::move(field);
        error_.reason = std::move(reason);
        return false;
    }

    // `entry` must already be known to be an object, since it.key() throws for array elements.
    // Stops at the first unknown key; `component` only goes into the error.
    bool checkKeys(const json& entry, std::span<const std::string_view> allowed, const Scope& scope,
                   const Where& where, const std::string& component) {
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
                return fail(scope, where, component, "", "unknown key \"" + it.key() + "\"");
            }
        }
        return true;
    }

    // Every object of a load passes here, so this is where the depth and the count are held to their limits.
    bool buildEntry(const json& entry, GameObject& parent, Scope& scope, GameObject*& built) {
        const Where here{&parent, {}};
        if (!entry.is_object()) {
            return fail(scope, here, "", "",
                        std::string("an object entry must be a JSON object, got ") + describeJson(entry));
        }
        // depth_ is 0 for a top-level entry, so a limit of 3 would allow depths 0, 1 and 2 and
        // refuse the fourth level. A prefab instance raises it twice: for its own entry and for
        // the root entry of the prefab's document.
        if (depth_ >= kMaxObjectDepth) {
            return fail(scope, here, "", "children",
                        "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
        }
        // The count runs on through nested prefabs, so a small file that multiplies objects
        // through them is stopped too. It is tested before creating, so the limit may be reached
        // but not passed.
        if (objectCount_ >= kMaxObjectCount) {
            return fail(scope, here, "", "",
                        "more than " + std::to_string(kMaxObjectCount) + " objects in one load");
        }
        ++depth_;
        const bool ok = entry.contains("prefab") ? buildPrefabInstance(entry, parent, scope, built)
                                                 : buildPlainObject(entry, parent, scope, built);
        --depth_;
        return ok;
    }

    // Leaves `name` at the caller's default when the entry gives none: "GameObject" for a plain
    // object, the prefab's name for an instance. The object does not exist yet, so errors are
    // placed at the parent.
    bool readName(const json& entry, const Scope& scope, const GameObject& parent, std::string& name) {
        const auto it = entry.find("name");
        if (it == entry.end()) {
            return true;
        }
        if (!it->is_string()) {
            return fail(scope, Where{&parent, {}}, "", "name", std::string("expected a string, got ") + describeJson(*it));
        }
        const std::string& text = it->get_ref<const std::string&>();
        if (text.size() > kMaxNameLength) {
            return fail(scope, Where{&parent, {}}, "", "name",
                        "a name of " + std::to_string(text.size()) + " characters; names may have at most " +
                            std::to_string(kMaxNameLength));
        }
        name = text;
        return true;
    }

    // A scene's scope starts with the staging object as its base, so the branch below runs only
    // for a prefab, on the first object made in its scope.
    GameObject& createObject(const std::string& name, GameObject& parent, Scope& scope) {
        GameObject& object = world_.createObject(name, &parent);
        ++objectCount_;
        if (scope.base == nullptr) {
            scope.base = &object;  // the root of a prefab
            // Kept apart from the object, because an instance may rename the root before the
            // prefab's references are resolved, and errors about the prefab's file still use the
            // name written there.
            scope.rootName = name;
        }
        return object;
    }

    bool buildPlainObject(const json& entry, GameObject& parent, Scope& scope, GameObject*& built) {
        std::string name = "GameObject";
        if (!readName(entry, scope, parent, name)) {
            return false;
        }
        // Created before its keys are checked, so that an unknown key is reported with this
        // object's own path.
        GameObject& object = createObject(name, parent, scope);
        built = &object;
        return checkKeys(entry, kObjectKeys, scope, Where{&object, {}}, "") && applySettings(entry, object, scope) &&
               addComponents(entry, object, scope, false) && buildChildren(entry, object, scope);
    }

    // Builds the prefab's root directly under `parent`, then applies the entry to that root as a
    // list of changes. The entry makes no object of its own, so its children join those the prefab
    // already gave the root.
    bool buildPrefabInstance(const json& entry, GameObject& parent, Scope& scope, GameObject*& built) {
        const json& prefabName = entry["prefab"];
        if (!prefabName.is_string()) {
            return fail(scope, Where{&parent, {}}, "", "prefab",
                        std::string("expected a prefab name, got ") + describeJson(prefabName));
        }
        // The prefab's name stands in when the entry gives none, but only for error paths and
        // rootName: setName() is then skipped and the object keeps the name from the prefab's
        // file.
        std::string name = prefabName.get<std::string>();
        if (!readName(entry, scope, parent, name)) {
            return false;
        }
        const Where entryWhere{&parent, name};
        // Keys are checked first, so a typo is found before the prefab is read. entryWhere holds a
        // view of `name`, which must not change while it is in use.
        if (!checkKeys(entry, kInstanceKeys, scope, entryWhere, "") ||
            !buildPrefabRoot(prefabName.get_ref<const std::string&>(), parent, &scope, entryWhere, built)) {
            return false;
        }
        // Two scopes then share one object as their base, each with its own name for it. The base
        // must be set before the settings below, whose errors need the path.
        if (scope.base == nullptr) {
            scope.base = built;  // a prefab whose root is itself another prefab
            scope.rootName = name;
        }
        // The entry's own settings override the prefab's; references they hold resolve in this file.
        if (entry.contains("name")) {
            built->setName(name);
        }
        // Runs after the prefab's root is complete, so values here win over the prefab's, and
        // references queued here come later in pending_.
        return applySettings(entry, *built, scope) && addComponents(entry, *built, scope, true) &&
               buildChildren(entry, *built, scope);
    }

    // Builds the root entry of prefab NAME under `parent`. `from` is the file that asked for it (null when code
    // did), which is where a bad name, a missing prefab or a cycle is reported.
    bool buildPrefabRoot(std::string_view name, GameObject& parent, const Scope* from, const Where& entry,
                         GameObject*& built) {
        const Scope none;
        const Scope& asker = from ? *from : none;
        if (const char* problem = prefabNameProblem(name)) {
            return fail(asker, entry, "", "prefab", std::string(problem) + ", got " + quoteJson(json(name)));
        }
        // prefabStack_ holds only prefabs still being built, so using one twice side by side is
        // allowed. With a and b on the stack, asking for a again gives "prefab cycle: a -> b ->
        // a".
        if (std::find(prefabStack_.begin(), prefabStack_.end(), name) != prefabStack_.end()) {
            std::string cycle;
            for (const auto& p : prefabStack_) {
                cycle += p + " -> ";
            }
            return fail(asker, entry, "", "prefab", "prefab cycle: " + cycle + std::string(name));
        }
        ContentError loadError;
        std::shared_ptr<const ContentDocument> doc = prefabs_.prefab(name, loadError);
        if (!doc) {
            // A missing file is reported at the entry that named it; other load errors are passed
            // on just as the prefab source filled them in.
            if (loadError.reason != kFileNotFound) {
                error_ = loadError;  // the prefab file itself is bad
                return false;
            }
            const std::string reason = "unknown prefab \"" + std::string(name) + "\"";
            if (from == nullptr) {
                loadError.reason = reason;
                error_ = loadError;
                return false;
            }
            return fail(asker, entry, "", "prefab", reason);
        }
        // Shares ownership until the Builder goes, because queued references keep pointers into
        // this JSON after the prefab itself is built.
        held_.push_back(doc);
        Scope& inner = scopes_.emplace_back(Scope{doc.get(), nullptr, true, {}});
        prefabStack_.emplace_back(name);
        // Going through buildEntry puts the root under the depth and count limits and lets it be
        // an instance of another prefab.
        const bool ok = buildEntry(doc->root, parent, inner, built);
        prefabStack_.pop_back();
        return ok;
    }

    // Keys handled elsewhere, such as "components", are passed over, and checkKeys() has already
    // refused unknown ones. An absent key changes nothing, which is how an instance keeps the
    // prefab's tag, layer or position.
    bool applySettings(const json& entry, GameObject& object, const Scope& scope) {
        const Where here{&object, {}};
        std::string reason;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            Value value;
            if (key == "tag") {
                if (!jsonToValue(v, TypeDesc{ValueKind::String}, nullptr, value, reason)) {
                    return fail(scope, here, "", key, reason);
                }
                object.setTag(*value.as<std::string>());
            } else if (key == "layer") {
                if (!jsonToValue(v, TypeDesc{ValueKind::Int}, nullptr, value, reason)) {
                    return fail(scope, here, "", key, reason);
                }
                const int32_t layer = *value.as<int32_t>();
                if (layer < 0 || layer > 31) {
                    return fail(scope, here, "", key, "layer " + std::to_string(layer) + " is outside 0..31");
                }
                object.setLayer(layer);
            } else if (key == "active") {
                if (!v.is_boolean()) {
                    return fail(scope, here, "", key, std::string("expected a bool, got ") + describeJson(v));
                }
                object.setActive(v.get<bool>());
            } else if (key == "position" || key == "rotation" || key == "scale") {
                Vec3 vec{};
                if (!jsonToVec3(v, vec, reason)) {
                    return fail(scope, here, "", key, reason);
                }
                Transform& t = object.transform();
                // The values are local: an object's position counts from its parent, and an
                // instance's from the object it is placed under.
                if (key == "position") {
                    t.setLocalPosition(vec);
                } else if (key == "rotation") {
                    t.setLocalEulerAngles(vec);
                } else {
                    t.setLocalScale(vec);
                }
            }
        }
        return true;
    }

    // A missing "children" counts as an empty array. Children are made in file order, each with
    // its whole subtree before the next.
    bool buildChildren(const json& entry, GameObject& object, Scope& scope) {
        const auto children = entry.find("children");
        if (children == entry.end()) {
            return true;
        }
        if (!children->is_array()) {
            return fail(scope, Where{&object, {}}, "", "children",
                        std::string("expected an array, got ") + describeJson(*children));
        }
        for (const json& child : *children) {
            GameObject* built = nullptr;
            if (!buildEntry(child, object, scope, built)) {
                return false;
            }
        }
        return true;
    }

    // On a prefab instance (`overrides`), an entry changes the root's first component of its type, or adds one.
    bool addComponents(const json& entry, GameObject& object, const Scope& scope, bool overrides) {
        const Where here{&object, {}};
        const auto list = entry.find("components");
        if (list == entry.end()) {
            return true;
        }
        if (!list->is_array()) {
            return fail(scope, here, "", "components", std::string("expected an array, got ") + describeJson(*list));
        }
        for (const json& c : *list) {
            if (!c.is_object()) {
                return fail(scope, here, "", "", std::string("a component entry must be a JSON object, got ") +
                                                     describeJson(c));
            }
            const auto typeIt = c.find("type");
            if (typeIt == c.end() || !typeIt->is_string()) {
                return fail(scope, here, "", "", "a component entry needs a \"type\" string");
            }
            // Must stay a reference into the document: setFields() puts its address in the queue,
            // where that of a local copy would dangle.
            const std::string& typeName = typeIt->get_ref<const std::string&>();
            Component* component = nullptr;
            if (!checkKeys(c, kComponentKeys, scope, here, typeName) ||
                !componentFor(object, typeName, scope, overrides, component) ||
                !setEnabled(c, *component, scope, typeName)) {
                return false;
            }
            if (const auto fields = c.find("fields"); fields != c.end() &&
                                                      !setFields(*fields, *component, scope, typeName)) {
                return false;
            }
        }
        return true;
    }

    // Finds or makes the component an entry speaks of. On a plain object two entries of one type
    // give two components; on an instance the second entry reaches the component the first one
    // used or added.
    bool componentFor(GameObject& object, const std::string& typeName, const Scope& scope, bool overrides,
                      Component*& out) {
        const Where here{&object, {}};
        const TypeInfo* type = Registry::instance().find(typeName);
        if (type == nullptr) {
            return fail(scope, here, typeName, "", "unknown component type");
        }
        if (!type->isComponent) {
            return fail(scope, here, typeName, "", "not a component type");
        }
        // Every object already has its transform; an entry for it sets its fields.
        if (type == &typeOf<Transform>()) {
            out = &object.transform();
            return true;
        }
        // Comes before the check on `create`, since a type that content cannot create may still be
        // changed where the object already has it.
        if (overrides) {
            out = object.getComponent(*type);
            if (out != nullptr) {
                return true;
            }
        }
        if (!type->create) {
            return fail(scope, here, typeName, "", "cannot be created from content");
        }
        out = object.addComponent(type->create(), *type);
        return true;
    }

    // Without the key the component keeps its state, so an instance need not repeat what the
    // prefab set.
    bool setEnabled(const json& entry, Component& component, const Scope& scope, const std::string& typeName) {
        const Where here{&component.gameObject(), {}};
        const auto it = entry.find("enabled");
        if (it == entry.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            return fail(scope, here, typeName, "enabled", std::string("expected a bool, got ") + describeJson(*it));
        }
        if (&component == &component.gameObject().transform()) {
            // True on a transform is accepted and changes nothing; false goes on to fail(), whose
            // own false becomes the result.
            return it->get<bool>() || fail(scope, here, typeName, "enabled", "a transform cannot be disabled");
        }
        component.setEnabled(it->get<bool>());
        return true;
    }

    // Sets plain fields at once, in file order, and queues reference fields. Fields set before a
    // failing one stay set, as the whole tree is then thrown away.
    bool setFields(const json& fields, Component& component, const Scope& scope, const std::string& typeName) {
        const Where here{&component.gameObject(), {}};
        if (!fields.is_object()) {
            return fail(scope, here, typeName, "", std::string("\"fields\" must be a JSON object, got ") +
                                                       describeJson(fields));
        }
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* field = component.type().findField(it.key());
            if (field == nullptr) {
                return fail(scope, here, typeName, it.key(), "unknown field");
            }
            // References wait until every object of the file exists; so does null for a reference, so that an
            // override clearing a prefab's reference still wins.
            if (holdsReferences(field->desc)) {
                // These are the addresses of the document's own value and key, not of anything in
                // the iterator, so they stay good when the loop moves on.
                pending_.push_back(PendingReference{&component, field, &it.value(), &scope, &typeName, &it.key()});
                continue;
            }
            Value value;
            std::string reason;
            if (!jsonToValue(it.value(), field->desc, nullptr, value, reason)) {
                return fail(scope, here, typeName, it.key(), reason);
            }
            if (!field->set(component, value)) {
                return fail(scope, here, typeName, it.key(), "the value does not fit the field");
            }
        }
        return true;
    }

    // In recorded order, so that a prefab instance's overrides land after the prefab's own references.
    bool resolveReferences() {
        // Say a prefab points a field at A and its instance points it at B: buildPrefabRoot() ran
        // first and queued A first, so B is written last and stays.
        for (const PendingReference& p : pending_) {
            const ObjectResolver resolve = [this, &p](std::string_view path, std::string& reason) {
                return resolvePath(*p.scope, path, reason);
            };
            const Where here{&p.component->gameObject(), {}};
            Value value;
            std::string reason;
            if (!jsonToValue(*p.value, p.field->desc, resolve, value, reason)) {
                return fail(*p.scope, here, *p.componentName, *p.fieldName, reason);
            }
            if (!p.field->set(*p.component, value)) {
                return fail(*p.scope, here, *p.componentName, *p.fieldName, "the value does not fit the field");
            }
        }
        pending_.clear();
        return true;
    }

    // A scene's paths start at its root objects; a prefab's at its root, "" naming the root itself.
    GameObject* resolvePath(const Scope& scope, std::string_view path, std::string& reason) const {
        if (!scope.prefab) {
            // In a scene "/Door/Handle" and "Door/Handle" mean the same. "//" ends up empty and is
            // refused, because it would name the staging object, which is not part of the scene.
            while (!path.empty() && path.front() == '/') {
                path.remove_prefix(1);
            }
            if (path.empty()) {
                reason = "an empty path names no object in a scene";
                return nullptr;
            }
        }
        // The base's own name is not part of the path, so an instance that renames a prefab's root
        // breaks none of the prefab's references. A scene's roots must still sit under the staging
        // object here.
        GameObject* found = scope.base ? scope.base->findPath(path) : nullptr;
        if (found == nullptr) {
            reason = "no object at path \"" + std::string(path) + "\"" + (scope.prefab ? " in the prefab" : "");
        }
        return found;
    }

    World& world_;
    PrefabSource& prefabs_;
    ContentError& error_;
    std::deque<Scope> scopes_;  // stable addresses: pending references point at their scope
    std::vector<PendingReference> pending_;
    std::vector<std::shared_ptr<const ContentDocument>> held_;  // the JSON pending references point into
    std::vector<std::string> prefabStack_;                      // prefabs being built, to catch cycles
    size_t depth_ = 0;                                          // objects above the one being built
    size_t objectCount_ = 0;                                    // objects built so far
};

}  // namespace

// The Builder is a temporary, so its counts start at zero for each load and its hold on prefab
// documents ends with the call. `scene` must live until then, as queued references point into it.
bool buildScene(World& world, PrefabSource& prefabs, const ContentDocument& scene, GameObject& staging,
                std::string& sceneName, ContentError& error) {
    return Builder(world, prefabs, error).scene(scene, staging, sceneName);
}

GameObject* buildPrefab(World& world, PrefabSource& prefabs, std::string_view name, GameObject& staging,
                        ContentError& error) {
    return Builder(world, prefabs, error).prefab(name, staging);
}

}  // namespace engine
