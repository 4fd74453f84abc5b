#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Trelvex::Server::Data {

// Reads the members of one reply object by exact name, with the save files' member readers.
// Unknown members are ignored; a missing or null scalar keeps its default; a member of the
// wrong type, or a missing list or nested record, throws std::runtime_error (the reply then
// counts as one without data).
class JsonFields final {
public:
    explicit JsonFields(const nlohmann::json& object);

    void read(std::string_view name, std::string& out) const;
    void read(std::string_view name, std::optional<std::string>& out) const;
    void read(std::string_view name, int32_t& out) const;
    void read(std::string_view name, bool& out) const;

    template <class Record>
    void read(std::string_view name, std::vector<Record>& out) const {
        const nlohmann::json& list = required(name);
        if (!list.is_array()) {
            throw std::runtime_error("The member '" + std::string(name) + "' is not a list.");
        }
        out.clear();
        out.reserve(list.size());
        for (const nlohmann::json& element : list) {
            out.emplace_back().read(JsonFields(element));
        }
    }

    template <class Record>
    requires requires(Record r, const JsonFields& f) { r.read(f); }
    void read(std::string_view name, Record& out) const { out.read(JsonFields(required(name))); }

private:
    const nlohmann::json& required(std::string_view name) const;

    const nlohmann::json& object_;
};

}  // namespace Trelvex::Server::Data
