#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Current.h"

namespace engine {

/// Takes the lines that are meant for a developer. While there is no console they are dropped.
class Console : public Current<Console> {
public:
    explicit Console(std::function<void(std::string_view)> write) : _write(std::move(write)) {}

    static void log(std::string_view line) {
        if (exists()) {
            current()._write(line);
        }
    }

private:
    std::function<void(std::string_view)> _write;
};

} // namespace engine
