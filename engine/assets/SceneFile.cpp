/*
 * Turns the text of a scene or template into a checked JSON document, and that document into
 * objects in a world. Parsing looks at the outer fields and computes the content hash; what the
 * objects hold is checked only while they are built. A build applies the layer settings, makes the
 * object trees depth first, then resolves the references between components. The steps share one
 * SceneBuild, which collects the roots and turns a bad field into an error with its JSON path. An
 * exception during the build destroys the collected roots and travels on to the caller.
 */
#include "engine/assets/SceneFile.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ComponentSettings.h"
#include "engine/assets/SceneBuild.h"
#include "engine/assets/SceneError.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Encoding.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

using nlohmann::json;

// Extends a JSON path by one key: "/objects/0" and "name" give "/objects/0/name".
std::string at(const std::string& path, std::string_view key) {
    return path + "/" + std::string(key);
}

// Refuses a key outside `allowed`, so a misspelt "postion" stops the build instead of quietly
// leaving the default. Component settings have their own check, checkAllRead.
void checkKeys(const SceneBuild& build, const json& object, const std::string& path,
               std::initializer_list<std::string_view> allowed) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const std::string_view key : allowed) {
            known = known || key == it.key();
        }
        if (!known) {
            build.fail(at(path, it.key()), "unknown field");
        }
    }
}

// Reads a list of `min` to `max` numbers, both included. Callers index the result without checking
// its size again, which works because fail() does not return. `what` completes the message
// "expected ...".
std::vector<float> numberList(const SceneBuild& build, const json& value, const std::string& path,
                              std::size_t min, std::size_t max, const char* what) {
    if (!value.is_array() || value.size() < min || value.size() > max) {
        build.fail(path, std::string("expected ") + what);
    }
    std::vector<float> out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) {
            build.fail(path + "/" + std::to_string(i), "expected a number");
        }
        out.push_back(value[i].get<float>());
    }
    return out;
}

// Writes just the parts the file gives; a missing key leaves the transform as it was created.
// Two-number lists get a neutral z: position [4, 5] becomes (4, 5, 0) and scale [2, 3] becomes (2,
// 3, 1).
void readTransform(const SceneBuild& build, const json& object, const std::string& path,
                   Transform& transform) {
    if (const auto it = object.find("position"); it != object.end()) {
        const auto p = numberList(build, *it, at(path, "position"), 2, 3, "[x, y] or [x, y, z]");
        transform.setLocalPosition({p[0], p[1], p.size() > 2 ? p[2] : 0.0f});
    }
    if (const auto it = object.find("rotation"); it != object.end()) {
        if (it->is_number()) {
            transform.setLocalEulerZ(it->get<float>());
        } else {
            const auto r = numberList(build, *it, at(path, "rotation"), 3, 3,
                                      "degrees about z or [x, y, z] in degrees");
            transform.setLocalEulerAngles({r[0], r[1], r[2]});
        }
    }
    if (const auto it = object.find("scale"); it != object.end()) {
        const auto s = numberList(build, *it, at(path, "scale"), 2, 3, "[x, y] or [x, y, z]");
        transform.setLocalScale({s[0], s[1], s.size() > 2 ? s[2] : 1.0f});
    }
}

void buildComponents(SceneBuild& build, const json& list, const std::string& path,
                     GameObject& object) {
    if (!list.is_array()) {
        build.fail(path, "expected a list of components");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string here = path + "/" + std::to_string(i);
        const json& settings = list[i];
        if (!settings.is_object()) {
            build.fail(here, "expected a component object");
        }
        const auto type = settings.find("type");
        // The end test must come first, since an end iterator cannot be dereferenced.
        if (type == settings.end() || !type->is_string()) {
            build.fail(at(here, "type"), "expected the component's type name");
        }
        const ComponentRegistry::Entry* entry = build.registry().find(type->get<std::string>());
        if (entry == nullptr) {
            build.fail(at(here, "type"),
                       "unknown component type \"" + type->get<std::string>() + "\"");
        }
        // The component is attached before its settings are read, because configure writes into
        // it. If a setting then fails, it goes away with its root in build().
        Component& component = entry->create(object);
        ComponentSettings reader(settings, here, build);
        // "enabled" belongs to every component type, so it is read here and not in the configure
        // callbacks. checkAllRead has to come after both, or keys they had yet to read would be
        // reported as unknown.
        const bool enabled = reader.boolean("enabled", true);
        entry->configure(component, reader);
        reader.checkAllRead();
        if (!enabled) {
            component.setEnabled(false);
        }
    }
}

// Builds one object with its whole subtree. A parent takes precedence over the scene, and one of
// the two must be non-null. `top` is true just for the entries of "objects"; children pass false,
// as they are reached through their root.
GameObject& buildObject(SceneBuild& build, const json& object, const std::string& path,
                        Scene* scene, GameObject* parent, bool top) {
    if (!object.is_object()) {
        build.fail(path, "expected an object");
    }
    checkKeys(build, object, path,
              {"name", "active", "layer", "position", "rotation", "scale", "components", "children",
               "comment"});
    const auto name = object.find("name");
    if (name == object.end() || !name->is_string()) {
        build.fail(at(path, "name"), "expected the object's name");
    }
    GameObject& made = parent != nullptr ? parent->createChild(name->get<std::string>())
                                         : scene->createObject(name->get<std::string>());
    // Registered straight after creation, so that a failure in any later step of this object or
    // its children finds the root to destroy.
    if (top) {
        build.addRoot(made);
    }
    if (const auto layer = object.find("layer"); layer != object.end()) {
        // -1 survives for a value that is neither text nor integer (3.0 included), and a negative
        // result from define ends in the same range check.
        int index = -1;
        if (layer->is_string()) {
            index = build.world().layers().define(layer->get<std::string>());
        } else if (layer->is_number_integer()) {
            index = layer->get<int>();
        }
        if (index < 0 || index >= LayerRegistry::kMaxLayers) {
            build.fail(at(path, "layer"), "expected a layer name or index (at most 16 layers)");
        }
        made.setLayer(index);
    }
    readTransform(build, object, path, made.transform());
    if (const auto components = object.find("components"); components != object.end()) {
        buildComponents(build, *components, at(path, "components"), made);
    }
    if (const auto children = object.find("children"); children != object.end()) {
        if (!children->is_array()) {
            build.fail(at(path, "children"), "expected a list of objects");
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            buildObject(build, (*children)[i], at(path, "children") + "/" + std::to_string(i),
                        scene, &made, false);
        }
    }
    // Applied last, when the components and children it affects are all in place.
    if (const auto active = object.find("active"); active != object.end()) {
        if (!active->is_boolean()) {
            build.fail(at(path, "active"), "expected true or false");
        }
        made.setActive(active->get<bool>());
    }
    return made;
}

// Runs before any object is built, so the indexes fixed in "layers" are claimed before an object's
// layer name goes through define.
void applyLayerSettings(SceneBuild& build, const json& document) {
    if (const auto layers = document.find("layers"); layers != document.end()) {
        if (!layers->is_object()) {
            build.fail("/layers", "expected {\"index\": \"name\"}");
        }
        for (auto it = layers->begin(); it != layers->end(); ++it) {
            const std::string& key = it.key();
            // One or two digits keep std::stoi from throwing: "7" and "12" pass, while "", "-1"
            // and "100" do not. Whether the index is in range is left to defineAt.
            const bool digits = !key.empty() && key.size() <= 2 &&
                                key.find_first_not_of("0123456789") == std::string::npos;
            if (!digits || !it->is_string() ||
                !build.world().layers().defineAt(std::stoi(key), it->get<std::string>())) {
                build.fail("/layers/" + key, "layer index taken by another name or out of range");
            }
        }
    }
    if (const auto ignore = document.find("ignoreLayerCollisions"); ignore != document.end()) {
        if (!ignore->is_array()) {
            build.fail("/ignoreLayerCollisions", "expected a list of [\"A\", \"B\"] pairs");
        }
        // May be null. The pairs are then still checked and their names defined, but no collision
        // is switched off.
        PhysicsSystem* physics = PhysicsSystem::of(build.world());
        for (std::size_t i = 0; i < ignore->size(); ++i) {
            const json& pair = (*ignore)[i];
            const std::string here = "/ignoreLayerCollisions/" + std::to_string(i);
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                !pair[1].is_string()) {
                build.fail(here, "expected [\"A\", \"B\"]");
            }
            const int a = build.world().layers().define(pair[0].get<std::string>());
            const int b = build.world().layers().define(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                build.fail(here, "more than 16 layers");
            }
            if (physics != nullptr) {
                physics->setLayerCollision(pair[0].get<std::string>(), pair[1].get<std::string>(),
                                           false);
            }
        }
    }
}

}  // namespace

// The hash cannot cover itself, so the stored one is dropped from a copy first. The JSON type
// keeps its keys sorted and dump() writes no spacing, so {"b": 1, "a": 2} and {"a":2,"b":1} hash
// alike. A top-level "comment" does count.
std::string canonicalSceneHash(const json& document) {
    json copy = document;
    if (copy.is_object()) {
        copy.erase("contentHash");
    }
    return sha1Hex(copy.dump());
}

SceneFile SceneFile::parse(std::string file, std::string name, std::string_view text) {
    SceneFile out;
    try {
        out.document_ = json::parse(text);
    } catch (const json::parse_error& e) {
        throw SceneError(file, "", std::string("not valid JSON (") + e.what() + ")");
    }
    const json& doc = out.document_;
    if (!doc.is_object()) {
        throw SceneError(file, "", "expected a JSON object");
    }
    const auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer()) {
        throw SceneError(file, "/format", "expected the format version");
    }
    const int version = format->get<int>();
    if (version < 1 || version > kFormatVersion) {
        throw SceneError(file, "/format",
                         "format " + std::to_string(version) + " is not one this build reads (1.." +
                             std::to_string(kFormatVersion) + ")");
    }
    const auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        throw SceneError(file, "/objects", "expected a list of objects");
    }
    // "layers" and "ignoreLayerCollisions" are accepted by name here; applyLayerSettings checks
    // their contents during the build.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key != "format" && key != "objects" && key != "contentHash" && key != "layers" &&
            key != "ignoreLayerCollisions" && key != "comment") {
            throw SceneError(file, "/" + key, "unknown field");
        }
    }
    out.info_.name = std::move(name);
    // `file` is moved from here on, so later errors take the name from out.info_.
    out.info_.file = std::move(file);
    out.info_.formatVersion = version;
    out.info_.contentHash = canonicalSceneHash(doc);
    if (const auto stored = doc.find("contentHash"); stored != doc.end()) {
        if (!stored->is_string()) {
            throw SceneError(out.info_.file, "/contentHash", "expected a text");
        }
        // A mismatch is no error: the computed hash is the one kept, and the stored one serves for
        // comparison alone.
        if (stored->get<std::string>() != out.info_.contentHash) {
            Log::warning(out.info_.file + ": stored content hash is stale; using " +
                         out.info_.contentHash);
        }
    }
    return out;
}

// Uses the JSON parser directly, so bad text throws its parse_error rather than a SceneError, and
// the format version is not checked. Stamping twice gives the same result, because the hash leaves
// the old stamp out. The output has sorted keys and two-space indents, whatever the input looked
// like.
std::string SceneFile::stamped(std::string_view text) {
    json doc = json::parse(text);
    doc["contentHash"] = canonicalSceneHash(doc);
    return doc.dump(2) + "\n";
}

std::vector<GameObject*> SceneFile::build(World& world, const ComponentRegistry& registry,
                                          Scene* scene, GameObject* parent) const {
    SceneBuild build(info_.file, registry, world);
    // With neither scene nor parent the objects go into the main scene. With just a parent the
    // target stays null, which buildObject never touches in that case.
    Scene* target = scene != nullptr ? scene : (parent != nullptr ? nullptr : &world.mainScene());
    World::CreationBatch batch(world);
    try {
        applyLayerSettings(build, document_);
        // The const operator[] needs the key to exist; parse() has made sure of it.
        const json& objects = document_["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            buildObject(build, objects[i], "/objects/" + std::to_string(i), target, parent, true);
        }
        // Has to follow the loop: object 0 may refer to a component of object 3. A reference that
        // fails here still undoes the whole build.
        build.resolveReferences();
    } catch (...) {
        // Tear down what was made before the batch closes, so no Awake runs for any of it.
        for (GameObject* root : build.roots()) {
            world.destroyImmediate(*root);
        }
        throw;
    }
    return build.roots();
}

}  // namespace engine
