/*
 * Finds the one live object a script path names, or throws ScriptError when there is none or more
 * than one. ResolveScriptPath looks first at the part before the first slash: with an inner dot it
 * is tried as a component field through FieldObject, and when no component has that type the text
 * is taken as an ordinary name. After that, a path with a slash is walked down from the roots, and
 * a bare name is looked up with FindAll.
 */
#include "engine/app/ScriptPath.h"

#include <string>
#include <vector>

#include "engine/app/ScriptError.h"

namespace tw {
namespace {

// The result has at least one part, so FollowPath may call front(). Doubled or trailing slashes
// give empty parts: "a//b" becomes a, an empty part and b. The parts are views into the caller's
// text, which must outlive them.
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
                // Testing the child alone is enough, as its ancestors passed the same test on the
                // way down.
                if (child->name() == parts[i] && !child->destroyed()) next.push_back(child.get());
            }
        }
        at = std::move(next);
    }
    return at;
}

void CollectComponents(const GameObject& o, std::string_view type, std::vector<const Component*>& out) {
    // Leaves out the whole subtree, since children of a queued object go with it. Inactive objects
    // are still searched.
    if (o.destroyed()) return;
    for (const auto& c : o.components()) {
        if (!c->destroyed() && c->TypeName() == type) out.push_back(c.get());
    }
    for (const auto& child : o.children()) CollectComponents(*child, type, out);
}

// "Component.field": the object that field of the one live component of
// that type refers to; nullptr when no component has that type name.
GameObject* FieldObject(const Engine& engine, std::string_view head) {
    const auto dot = head.find('.');
    const std::string_view type = head.substr(0, dot);
    const std::string_view field = head.substr(dot + 1);
    std::vector<const Component*> found;
    for (const auto& root : engine.Roots()) CollectComponents(*root, type, found);
    const std::string quoted = "\"" + std::string(head) + "\"";
    if (found.empty()) return nullptr;  // not a component: an object name with a dot
    if (found.size() > 1) {
        throw ScriptError(std::to_string(found.size()) + " components " + std::string(type) + " for " + quoted);
    }
    const OperationTable* ops = found.front()->Ops();
    const FieldFn* fn = ops ? ops->FindField(field) : nullptr;
    if (!fn) throw ScriptError(std::string(type) + " has no object field " + std::string(field));
    GameObject* target = (*fn)(*found.front());
    // A field can still point to an object that is queued or sits under a queued parent, so the
    // ancestors are checked too.
    if (!target || Doomed(*target)) throw ScriptError(quoted + " refers to no object");
    return target;
}

}  // namespace

GameObject& ResolveScriptPath(const Engine& engine, std::string_view path) {
    const std::string quoted = "\"" + std::string(path) + "\"";
    std::vector<GameObject*> found;
    const std::string_view head = path.substr(0, path.find('/'));
    GameObject* start = nullptr;
    // The search for a dot comes first, so front() and back() are not called on the empty head of
    // a path such as "/Menu".
    if (head.find('.') != std::string_view::npos && head.front() != '.' && head.back() != '.') {
        start = FieldObject(engine, head);
    }
    if (start) {
        std::vector<GameObject*> at{start};
        if (head.size() < path.size()) {
            // For "UpdateUI.levelContent/4/4" the head has 21 characters; the rest, "4/4", gives
            // two steps down.
            const auto parts = SplitPath(path.substr(head.size() + 1));
            for (std::string_view part : parts) {
                std::vector<GameObject*> next;
                for (GameObject* o : at) {
                    for (const auto& child : o->children()) {
                        if (child->name() == part && !child->destroyed()) next.push_back(child.get());
                    }
                }
                at = std::move(next);
            }
        }
        if (at.size() > 1) throw ScriptError("path " + quoted + " names " + std::to_string(at.size()) + " objects");
        if (at.empty()) throw ScriptError("no object " + quoted);
        return *at.front();
    }
    if (path.find('/') != std::string_view::npos) {
        // "/Menu/Play" and "Menu/Play" mean the same, but "/Menu" must be a root while plain
        // "Menu" is searched by name. A lone "/" leaves nothing to follow and ends in the "no
        // object" error.
        std::string_view rooted = path.front() == '/' ? path.substr(1) : path;
        if (!rooted.empty()) found = FollowPath(engine, SplitPath(rooted));
        if (found.size() > 1) {
            throw ScriptError("path " + quoted + " names " + std::to_string(found.size()) + " objects");
        }
    } else if (!path.empty()) {
        for (GameObject* o : engine.FindAll(path)) {
            // This lookup did not walk down from a root, so the parents have to be checked here.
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
