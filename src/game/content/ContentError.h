#pragma once
// Bad shipped content: which file, where in it, and what is wrong, as one
// line "file: json.path: problem" (control bytes escaped: the problem may
// quote the file). The game refuses to start on it.
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/SafeText.h"

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string path, std::string problem)
        : std::runtime_error(tw::EscapeControlBytes(file + ": " + path + ": " + problem)),
          file_(std::move(file)),
          path_(std::move(path)),
          problem_(std::move(problem)) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string path_;
    std::string problem_;
};
