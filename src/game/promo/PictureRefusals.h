#pragma once
// What this run knows about the cached pictures' content: the link each
// cache file was downloaded from in this run, and the links whose pictures
// were refused (a bomb, not a picture). A refused link is not fetched
// again in the run — the server would send the same bytes — while a
// missing file is. Kept per engine, so every run starts knowing nothing.
#include <map>
#include <set>
#include <string>

#include "platform/Engine.h"

class PictureRefusals {
public:
    static PictureRefusals& Of(tw::Engine& engine) { return engine.Slot<PictureRefusals>(); }

    // The file at `path` now holds the bytes downloaded from `url`.
    void Downloaded(const std::string& path, const std::string& url) { sources_[path] = url; }
    // The link the file's bytes came from in this run, or "".
    std::string SourceOf(const std::string& path) const {
        auto it = sources_.find(path);
        return it == sources_.end() ? std::string() : it->second;
    }
    void Refuse(const std::string& url) { refused_.insert(url); }
    bool Refused(const std::string& url) const { return refused_.contains(url); }

private:
    std::map<std::string, std::string> sources_;
    std::set<std::string> refused_;
};
