/*
 * Answers file, web and picture requests from maps in memory, so that loading can be tested
 * without a disk or a network. Each request looks up or copies what it needs at once, then replies
 * through its scope on a later turn, so a caller never gets its callback inside the call itself.
 * File and web requests are also logged in call order, found or not.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Actor.h"
#include "engine/host/Files.h"
#include "engine/host/Http.h"
#include "engine/host/Images.h"

namespace core {

/// Packaged assets by path, answered on the next turn of the clock.
class FakeFiles : public engine::Files {
public:
    void readAsset(const std::string& path,
                   engine::Callback<const engine::Result<engine::Bytes>&> done) override {
        reads.push_back(path);
        const auto found = assets.find(path);
        // The lookup is already done, and the callback holds a map iterator. Adding other entries
        // meanwhile is harmless, but this entry must not be erased, nor the map reassigned, before
        // the reply.
        scope.after(0, [this, found, done] {
            if (found == assets.end()) {
                done(engine::Failure{.kind = engine::Failure::Kind::Missing});
            } else {
                done(engine::bytesOf(found->second));
            }
        });
    }
    // Nothing can be stored: reading, writing and removing each report a failure.
    engine::Result<engine::Bytes> readStored(const std::string&) override {
        return engine::Failure{};
    }
    engine::Status writeStored(const std::string&, const engine::Bytes&) override {
        return engine::Failure{};
    }
    engine::Status removeStored(const std::string&) override { return engine::Failure{}; }

    std::map<std::string, std::string> assets;
    std::vector<std::string> reads;
    engine::Scope scope;
};

/// Web pages by address, answered on the next turn of the clock.
class FakeHttp : public engine::Http {
public:
    void send(engine::HttpRequest request,
              engine::Callback<const engine::Result<engine::HttpResponse>&> done) override {
        urls.push_back(request.url);
        const auto found = pages.find(request.url);
        scope.after(0, [this, found, done] {
            if (found == pages.end()) {
                // A failure of kind Status, unlike the Missing of FakeFiles, lets a test tell
                // which host answered.
                done(engine::Failure{.kind = engine::Failure::Kind::Status, .status = 404});
            } else {
                done(engine::HttpResponse{.status = 200, .body = engine::bytesOf(found->second)});
            }
        });
    }

    std::map<std::string, std::string> pages;
    std::vector<std::string> urls;
    engine::Scope scope;
};

/// Takes a "picture" to be its size as "WIDTHxHEIGHT", all of it opaque white.
class FakeImages : public engine::Images {
public:
    void decode(engine::Bytes encoded,
                engine::Callback<const engine::Result<engine::Bitmap>&> done) override {
        const std::string text = engine::textOf(encoded);
        scope.after(0, [text, done] {
            char* rest = nullptr;
            const long width = std::strtol(text.c_str(), &rest, 10);
            // For "20x10" the first number ends at the "x" and the second starts right after it.
            // Without an "x" the height is 0, which is reported as damaged.
            const long height = *rest == 'x' ? std::strtol(rest + 1, nullptr, 10) : 0;
            if (width <= 0 || height <= 0) {
                done(engine::Failure{.kind = engine::Failure::Kind::Damaged});
                return;
            }
            engine::Bitmap pixels(static_cast<int>(width), static_cast<int>(height));
            std::fill(pixels.pixels.begin(), pixels.pixels.end(), 255);
            done(pixels);
        });
    }
    engine::Scope scope;
};

} // namespace core
