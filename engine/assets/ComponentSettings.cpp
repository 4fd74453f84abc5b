/*
 * Reads the JSON settings of one component while a scene is being built. A getter returns its
 * fallback for a missing key and throws, with the JSON path, for a value of the wrong type, so the
 * code after a check can rely on it. The getters note the keys they were asked for in read_, which
 * checkAllRead compares with the object at the end. Objects and components named by path may not
 * exist yet, so those lookups are queued on the SceneBuild and run from its resolveReferences.
 */
#include "engine/assets/ComponentSettings.h"

#include <cmath>

#include "engine/assets/SceneBuild.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Escapes a key for a JSON Pointer, where '/' separates steps and '~' starts an escape: "a/b~c"
// becomes "a~1b~0c". Working character by character keeps a new "~1" from being escaped again.
std::string escapeKey(std::string_view key) {
    std::string out;
    for (const char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

float toFloat(const nlohmann::json& value) {
    return value.get<float>();
}
}  // namespace

// The JSON object is held by reference and has to outlive these settings.
ComponentSettings::ComponentSettings(const nlohmann::json& object, std::string path,
                                     SceneBuild& build)
    : object_(object), path_(std::move(path)), build_(build) {
    // No getter here asks for these three, so they are marked up front to keep checkAllRead from
    // reporting them.
    read_.insert("type");
    read_.insert("enabled");
    read_.insert("comment");
}

std::string ComponentSettings::pathOf(std::string_view key) const {
    return path_ + "/" + escapeKey(key);
}

void ComponentSettings::fail(std::string_view key, const std::string& message) const {
    build_.fail(pathOf(key), message);
}

// Marks the key as read whether or not it is there. has() and isString() don't mark, so a key that
// is only probed with them still counts as unknown in checkAllRead.
const nlohmann::json* ComponentSettings::find(std::string_view key) const {
    read_.insert(std::string(key));
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

bool ComponentSettings::has(std::string_view key) const {
    return object_.find(key) != object_.end();
}

bool ComponentSettings::isString(std::string_view key) const {
    const auto it = object_.find(key);
    return it != object_.end() && it->is_string();
}

float ComponentSettings::number(std::string_view key, float fallback) const {
    const nlohmann::json* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    // The type test comes first because get<double> on a text would throw the JSON library's own
    // error, without the scene path. A null fails here too; only a missing key gives the fallback.
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        fail(key, "expected a number");
    }
    return toFloat(*v);
}

int ComponentSettings::integer(std::string_view key, int fallback) const {
    const nlohmann::json* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    // A value written as 2.0 is parsed as a float and refused; 2 is accepted.
    if (!v->is_number_integer()) {
        fail(key, "expected a whole number");
    }
    return v->get<int>();
}

bool ComponentSettings::boolean(std::string_view key, bool fallback) const {
    const nlohmann::json* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        fail(key, "expected true or false");
    }
    return v->get<bool>();
}

std::string ComponentSettings::string(std::string_view key, std::string fallback) const {
    const nlohmann::json* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_string()) {
        fail(key, "expected a text");
    }
    return v->get<std::string>();
}

std::vector<float> ComponentSettings::numbers(std::string_view key,
                                              std::vector<float> fallback) const {
    const nlohmann::json* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_array()) {
        fail(key, "expected a list of numbers");
    }
    std::vector<float> out;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const auto& item = (*v)[i];
        if (!item.is_number() || !std::isfinite(item.get<double>())) {
            // Goes to build_ directly, since fail() would escape the '/' before the index. A bad
            // second entry of "size" is reported at a path ending in /size/1.
            build_.fail(pathOf(key) + "/" + std::to_string(i), "expected a number");
        }
        out.push_back(toFloat(item));
    }
    return out;
}

Vec2 ComponentSettings::vec2(std::string_view key, Vec2 fallback) const {
    // Presence is tested first because numbers() would return an empty list for a missing key as
    // well as for []. This way [] fails the size check below instead of passing as the fallback.
    if (!has(key)) {
        read_.insert(std::string(key));
        return fallback;
    }
    const std::vector<float> n = numbers(key, {});
    if (n.size() != 2) {
        fail(key, "expected [x, y]");
    }
    return {n[0], n[1]};
}

Vec3 ComponentSettings::vec3(std::string_view key, Vec3 fallback) const {
    if (!has(key)) {
        read_.insert(std::string(key));
        return fallback;
    }
    const std::vector<float> n = numbers(key, {});
    if (n.size() != 2 && n.size() != 3) {
        fail(key, "expected [x, y] or [x, y, z]");
    }
    // Two numbers give z = 0, not the fallback's z: [3, 4] becomes (3, 4, 0).
    return {n[0], n[1], n.size() == 3 ? n[2] : 0.0f};
}

std::vector<Vec2> ComponentSettings::points(std::string_view key,
                                            std::vector<Vec2> fallback) const {
    const nlohmann::json* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_array()) {
        fail(key, "expected a list of [x, y] points");
    }
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const auto& p = (*v)[i];
        // The order of the tests matters: p[0] and p[1] are looked at only once p is known to be a
        // list of two.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            build_.fail(pathOf(key) + "/" + std::to_string(i), "expected [x, y]");
        }
        out.push_back({toFloat(p[0]), toFloat(p[1])});
    }
    return out;
}

std::uint32_t ComponentSettings::layerMask(std::string_view key, std::uint32_t fallback) const {
    const nlohmann::json* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_array()) {
        fail(key, "expected a list of layer names");
    }
    // An empty list yields 0, no layers at all, which is different from a missing key.
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const auto& item = (*v)[i];
        // An entry that is no text becomes -1 and so shares the error below with a name that
        // define() answers with a negative index. No negative index gets as far as bit().
        const int index =
            item.is_string() ? build_.world().layers().define(item.get<std::string>()) : -1;
        if (index < 0) {
            build_.fail(pathOf(key) + "/" + std::to_string(i),
                        "expected a layer name (at most 16 layers)");
        }
        mask |= LayerRegistry::bit(index);
    }
    return mask;
}

// The result is a position in `names`, so callers depend on the order they list them in: with
// "dynamic", "kinematic", "static", the text "static" gives 2. The fallback is such an index too
// and is returned unchecked.
int ComponentSettings::choice(std::string_view key, std::initializer_list<std::string_view> names,
                              int fallback) const {
    if (!has(key)) {
        read_.insert(std::string(key));
        return fallback;
    }
    const std::string value = string(key, "");
    int index = 0;
    std::string all;
    for (const std::string_view name : names) {
        if (name == value) {
            return index;
        }
        all += (all.empty() ? "" : ", ") + std::string(name);
        ++index;
    }
    // Reached only when no name matched, so `all` holds the complete list by now. fail() throws,
    // which is why no return follows.
    fail(key, "expected one of " + all);
}

// A missing key never calls assign, so the receiver keeps what it had. A null calls it at once,
// during configuring, while a path calls it later from the deferred step.
void ComponentSettings::object(std::string_view key,
                               std::function<void(GameObject*)> assign) const {
    const nlohmann::json* v = find(key);
    if (v == nullptr) {
        return;
    }
    if (v->is_null()) {
        assign(nullptr);
        return;
    }
    if (!v->is_string()) {
        fail(key, "expected an object path");
    }
    const std::string path = v->get<std::string>();
    // Worked out now because the deferred step may run when these settings are gone. The lambda
    // therefore holds copies and a pointer to the build, not `this`.
    const std::string where = pathOf(key);
    SceneBuild* build = &build_;
    build_.defer([build, path, where, assign = std::move(assign)] {
        GameObject* target = build->findObject(path);
        if (target == nullptr) {
            build->fail(where, "no object at \"" + path + "\" in this file");
        }
        assign(target);
    });
}

// Entry types are checked now, paths are looked up later. assign then gets the complete list in
// one call, or no call if a path leads nowhere.
void ComponentSettings::objects(std::string_view key,
                                std::function<void(std::vector<GameObject*>)> assign) const {
    const nlohmann::json* v = find(key);
    if (v == nullptr) {
        return;
    }
    if (!v->is_array()) {
        fail(key, "expected a list of object paths");
    }
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const auto& item = (*v)[i];
        if (!item.is_string() && !item.is_null()) {
            build_.fail(pathOf(key) + "/" + std::to_string(i), "expected an object path");
        }
        // A null is kept as an empty text so that positions still match the file: ["/A", null,
        // "/B"] ends as three entries with a null in the middle.
        paths.push_back(item.is_null() ? std::string() : item.get<std::string>());
    }
    const std::string where = pathOf(key);
    SceneBuild* build = &build_;
    build_.defer([build, paths, where, assign = std::move(assign)] {
        std::vector<GameObject*> out;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (paths[i].empty()) {
                out.push_back(nullptr);  // a null entry stays a hole in the list
                continue;
            }
            GameObject* target = build->findObject(paths[i]);
            if (target == nullptr) {
                build->fail(where + "/" + std::to_string(i),
                            "no object at \"" + paths[i] + "\" in this file");
            }
            out.push_back(target);
        }
        assign(std::move(out));
    });
}

// assign both tests and takes a component: it returns false to refuse one of the wrong kind, and
// the caller decides what a refusal means.
void ComponentSettings::componentRef(
    std::string_view key, std::function<bool(Component*, const std::string&)> assign) const {
    const nlohmann::json* v = find(key);
    if (v == nullptr) {
        return;
    }
    if (v->is_null()) {
        assign(nullptr, "");
        return;
    }
    if (!v->is_string()) {
        fail(key, "expected a component reference \"/path:Type:n\"");
    }
    const std::string reference = v->get<std::string>();
    const std::string where = pathOf(key);
    SceneBuild* build = &build_;
    build_.defer([build, reference, where, assign = std::move(assign)] {
        std::string error;
        if (reference.find(':') == std::string::npos) {
            // Only a path: the first component there of the wanted kind.
            GameObject* target = build->findObject(reference);
            if (target == nullptr) {
                build->fail(where, "no object at \"" + reference + "\" in this file");
            }
            // Offers the components in their order on the object and stops at the first one taken.
            // A refusal only moves on to the next.
            for (const auto& c : target->components()) {
                if (assign(c.get(), where)) {
                    return;
                }
            }
            build->fail(where, "no component of the wanted kind on \"" + reference + "\"");
        }
        Component* found = build->findComponent(reference, error);
        if (found == nullptr) {
            build->fail(where, error);
        }
        // The reference picked out one component, so a refusal is an error here rather than a
        // reason to try another.
        if (!assign(found, where)) {
            build->fail(where, "\"" + reference + "\" is not a component of the wanted kind");
        }
    });
}

// Has to run after the configure function, or keys it was still going to read would be reported.
// It throws at the first unread key, so further ones show up only once that is corrected.
void ComponentSettings::checkAllRead() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (read_.find(it.key()) == read_.end()) {
            fail(it.key(), "unknown setting");
        }
    }
}

}  // namespace engine
