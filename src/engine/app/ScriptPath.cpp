#include "engine/app/ScriptPath.h"

#include <string>
#include <vector>

#include "engine/app/ScriptError.h"

namespace tw {
namespace {

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        auto slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Destroy is deferred: an object queued (or under a queued parent) is
// already gone for the script.
bool Doomed(const GameObject& o) {
    for (const GameObject* at = &o; at; at = at->parent()) {
        if (at->destroyed()) return true;
    }
    return false;
}

// Every live object at the path; siblings may share a name, so each step
// follows all of them.
std::vector<GameObject*> FollowPath(const Engine& engine, const std::vector<std::string_view>& parts) {
    std::vector<GameObject*> at;
    for (const auto& root : engine.Roots()) {
        if (root->name() == parts.front() && !root->destroyed()) at.push_back(root.get());
    }
    for (std::size_t i = 1; i < parts.size() && !at.empty(); ++i) {
        std::vector<GameObject*> next;
        for (GameObject* o : at) {
            for (const auto& child : o->children()) {
                if (child->name() == parts[i] && !child->destroyed()) next.push_back(child.get());
            }
        }
        at = std::move(next);
    }
    return at;
}

}  // namespace

GameObject& ResolveScriptPath(const Engine& engine, std::string_view path) {
    const std::string quoted = "\"" + std::string(path) + "\"";
    std::vector<GameObject*> found;
    if (path.find('/') != std::string_view::npos) {
        std::string_view rooted = path.front() == '/' ? path.substr(1) : path;
        if (!rooted.empty()) found = FollowPath(engine, SplitPath(rooted));
        if (found.size() > 1) {
            throw ScriptError("path " + quoted + " names " + std::to_string(found.size()) + " objects");
        }
    } else if (!path.empty()) {
        for (GameObject* o : engine.FindAll(path)) {
            if (!Doomed(*o)) found.push_back(o);
        }
        if (found.size() > 1) {
            std::string list;
            for (GameObject* o : found) list += (list.empty() ? "" : ", ") + o->Path();
            throw ScriptError("name " + quoted + " is borne by " + std::to_string(found.size()) + " objects: " + list);
        }
    }
    if (found.empty()) throw ScriptError("no object " + quoted);
    return *found.front();
}

}  // namespace tw
