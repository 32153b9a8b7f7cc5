/*
 * Registers a set of named callbacks with the host's page and turns each call into one use of a
 * host service, then reports the outcome to the page as hand-built JSON. Arguments arrive as JSON
 * texts and are unpacked by `argument`; results leave through `answer`, tagged with the service's
 * name. File, HTTP, image and sound probes answer later from callbacks, while the others answer
 * before they return. Pointer input takes a separate path: `pointer` gathers strokes in `_strokes`
 * as they happen, and the strokes probe reports and empties that list.
 */
#include "tests/browser/probes/HostProbes.h"

#include <string>

#include "engine/base/Numbers.h"
#include "engine/host/Host.h"

namespace probes {
namespace {

constexpr double MILLISECONDS_PER_SECOND = 1000;

/// Reads a value that the page passed: a JSON text that holds a string or a number.
std::string textOf(const std::string& json) {
    // Text that doesn't open with a quote passes through unchanged, so the number 1500 becomes
    // "1500" and a bare true becomes "true".
    if (json.size() < 2 || json.front() != '"') {
        return json;
    }
    std::string text;
    // Starts after the opening quote and stops before the closing one.
    for (std::size_t i = 1; i + 1 < json.size(); ++i) {
        // A backslash is dropped and the letter after it is kept as it stands, so an escaped quote
        // inside the text doesn't lose its quote.
        if (json[i] == '\\') {
            ++i;
        }
        text += json[i];
    }
    return text;
}

// The result carries its own surrounding quotes, so callers join it straight into JSON as a key or
// a value.
std::string quoted(const std::string& text) {
    std::string json = "\"";
    for (const char letter : text) {
        if (letter == '"' || letter == '\\') {
            json += '\\';
            // The cast matters where char is signed: bytes of 0x80 and above would otherwise be
            // negative, count as control characters and index HEX out of range. With it, UTF-8
            // bytes pass through untouched.
            json += letter;
        } else if (static_cast<unsigned char>(letter) < ' ') {
            static constexpr const char* HEX = "0123456789abcdef";
            json += "\\u00";
            json += HEX[letter >> 4];
            json += HEX[letter & 0xf];
        } else {
            json += letter;
        }
    }
    return json + "\"";
}

// The kind travels as the enumerator's number, so reordering `engine::Failure`'s kinds changes
// what the page receives.
std::string failureJson(const engine::Failure& failure) {
    return "{\"ok\":false,\"kind\":" + std::to_string(static_cast<int>(failure.kind)) +
           ",\"status\":" + std::to_string(failure.status) + "}";
}

// A missing argument reads as empty text, so the probes can't tell it from an empty string and
// treat both alike.
std::string argument(const std::vector<std::string>& arguments, std::size_t index) {
    return index < arguments.size() ? textOf(arguments[index]) : std::string();
}

engine::Host& host() {
    return engine::Host::current();
}

} // namespace

void HostProbes::expose() {
    engine::Page& page = host().page();
    // The page's name has the prefix "probe.", but the answer goes out under the bare service
    // name, here "readAsset". Both must stay in step with the page's script.
    page.expose("probe.readAsset", {this, [this](const Arguments& values) { readAsset(values); }});
    page.expose("probe.http", {this, [this](const Arguments& values) { send(values); }});
    page.expose("probe.decodeImage",
                {this, [this](const Arguments& values) { decodeImage(values); }});
    page.expose("probe.playSound", {this, [this](const Arguments& values) { playSound(values); }});
    page.expose("probe.store", {this, [this](const Arguments& values) { store(values); }});
    page.expose("probe.parameters", {this, [this] { parameters(); }});
    page.expose("probe.openAddress",
                {this, [this](const Arguments& values) { openAddress(values); }});
    page.expose("probe.fullScreen",
                {this, [this](const Arguments& values) { fullScreen(values); }});
    page.expose("probe.strokes", {this, [this] { strokes(); }});
}

// `json` is passed on as it is, so it must already be valid JSON; only the service name is quoted
// here.
void HostProbes::answer(const std::string& service, const std::string& json) {
    host().page().call("probeAnswer", {quoted(service), json});
}

void HostProbes::readAsset(const Arguments& arguments) {
    host().files().readAsset(
        argument(arguments, 0),
        {this, [](const engine::Result<engine::Bytes>& read) {
             answer("readAsset",
                    read ? "{\"ok\":true,\"text\":" + quoted(engine::textOf(read.value())) + "}"
                         : failureJson(read.failure()));
         }});
}

// Arguments by position: method, address, form body, timeout in milliseconds. The last two may be
// left out.
void HostProbes::send(const Arguments& arguments) {
    engine::HttpRequest request{.method = argument(arguments, 0), .url = argument(arguments, 1)};
    // Without a body, neither the content type nor the body is set, so the request keeps its
    // defaults.
    if (const std::string body = argument(arguments, 2); !body.empty()) {
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        request.body = engine::bytesOf(body);
    }
    if (const std::string timeout = argument(arguments, 3); !timeout.empty()) {
        // The division is done in double to keep fractions: 1500 becomes 1.5 seconds. The text
        // must start with a whole number, as `std::stoi` throws otherwise.
        request.timeout = static_cast<double>(std::stoi(timeout)) / MILLISECONDS_PER_SECOND;
    }
    host().http().send(
        std::move(request),
        {this, [](const engine::Result<engine::HttpResponse>& response) {
             if (!response) {
                 answer("http", failureJson(response.failure()));
                 return;
             }
             answer("http", "{\"ok\":true,\"status\":" + std::to_string(response.value().status) +
                                ",\"body\":" + quoted(engine::textOf(response.value().body)) + "}");
         }});
}

// Works in two steps, reading the asset and then decoding its bytes. A failure in either ends the
// chain with an answer under the same service name, so each path answers once.
void HostProbes::decodeImage(const Arguments& arguments) {
    host().files().readAsset(
        argument(arguments, 0),
        {this, [this](const engine::Result<engine::Bytes>& read) {
             if (!read) {
                 answer("decodeImage", failureJson(read.failure()));
                 return;
             }
             host().images().decode(
                 read.value(),
                 {this, [](const engine::Result<engine::Bitmap>& decoded) {
                      if (!decoded) {
                          answer("decodeImage", failureJson(decoded.failure()));
                          return;
                      }
                      const engine::Bitmap& bitmap = decoded.value();
                      std::string pixels;
                      for (const std::uint8_t byte : bitmap.pixels) {
                          // Joins the bytes as decimal numbers in the bitmap's own order, with a
                          // comma before all but the first: 255, 0, 7 gives "255,0,7".
                          pixels += (pixels.empty() ? "" : ",") + std::to_string(byte);
                      }
                      answer("decodeImage",
                             "{\"ok\":true,\"width\":" + std::to_string(bitmap.width) +
                                 ",\"height\":" + std::to_string(bitmap.height) + ",\"pixels\":[" +
                                 pixels + "]}");
                  }});
         }});
}

void HostProbes::playSound(const Arguments& arguments) {
    // Anything but "music", a missing argument included, plays as a sound effect. The choice is
    // made now and captured by value, so the later callbacks don't need `arguments`, which is only
    // a reference.
    const engine::SoundCategory category = argument(arguments, 1) == "music"
                                               ? engine::SoundCategory::Music
                                               : engine::SoundCategory::Sounds;
    host().files().readAsset(
        argument(arguments, 0),
        {this, [this, category](const engine::Result<engine::Bytes>& read) {
             if (!read) {
                 answer("playSound", failureJson(read.failure()));
                 return;
             }
             host().audio().decode(
                 read.value(),
                 {this, [category](const engine::Result<engine::SoundId>& sound) {
                      if (!sound) {
                          answer("playSound", failureJson(sound.failure()));
                          return;
                      }
                      engine::Audio& audio = host().audio();
                      const engine::VoiceId voice =
                          audio.play(sound.value(), {.category = category});
                      // `isPlaying` is asked right after `play`, so it tells whether the voice
                      // started, not whether it finished. The duration is rounded to a whole
                      // number.
                      answer("playSound",
                             "{\"ok\":true,\"duration\":" +
                                 std::to_string(engine::roundToInt(audio.duration(sound.value()))) +
                                 ",\"playing\":" + (audio.isPlaying(voice) ? "true" : "false") +
                                 "}");
                  }});
         }});
}

void HostProbes::store(const Arguments& arguments) {
    engine::KeyValueStore& store = host().keyValueStore();
    const std::string key = argument(arguments, 0);
    // Has to be read before `set`, or the earlier value would be lost. An absent key shows as
    // null, which the page can tell apart from an empty string.
    const std::optional<std::string> before = store.get(key);
    const engine::Status written = store.set(key, argument(arguments, 1));
    // Read back from the store rather than copied from the argument, so the page sees what the
    // store really holds, even when `written` is false.
    const std::optional<std::string> after = store.get(key);
    answer("store", std::string("{\"written\":") + (written ? "true" : "false") +
                        ",\"before\":" + (before ? quoted(*before) : "null") +
                        ",\"after\":" + (after ? quoted(*after) : "null") + "}");
}

void HostProbes::parameters() {
    std::string json;
    for (const auto& [name, value] : host().page().launchParameters()) {
        json += (json.empty() ? "" : ",") + quoted(name) + ":" + quoted(value);
    }
    // With no launch parameters the page gets an empty object.
    answer("parameters", "{" + json + "}");
}

void HostProbes::openAddress(const Arguments& arguments) {
    const engine::Status opened = host().device().openAddress(argument(arguments, 0));
    answer("openAddress", opened ? "{\"ok\":true}" : failureJson(opened.failure()));
}

void HostProbes::fullScreen(const Arguments& arguments) {
    // Only the text "true" turns full screen on; any other value, or none, turns it off. The
    // answer below says that the call was made, not that the screen changed.
    host().device().setFullScreen(argument(arguments, 0) == "true");
    answer("fullScreen", "{\"ok\":true}");
}

void HostProbes::pointer(const engine::PointerInput& input) {
    using Phase = engine::PointerInput::Phase;
    if (input.phase == Phase::Began) {
        // Start and end are the same point at first, so a press that never moves still reports
        // both.
        _strokes.push_back({.id = input.id, .from = input.position, .to = input.position});
        return;
    }
    // Other phases change nothing, so a stroke that gets neither a move nor an end keeps its last
    // position and stays unended.
    if (input.phase != Phase::Moved && input.phase != Phase::Ended) {
        return;
    }
    for (Stroke& stroke : _strokes) {
        // Ended strokes are passed over, so when a pointer's id is used again, the new press
        // doesn't overwrite the finished one.
        if (stroke.id == input.id && !stroke.ended) {
            stroke.to = input.position;
            stroke.ended = input.phase == Phase::Ended;
        }
    }
}

void HostProbes::strokes() {
    const auto point = [](engine::Point at) {
        return "[" + engine::numberToText(at.x) + "," + engine::numberToText(at.y) + "]";
    };
    std::string json;
    for (const Stroke& stroke : _strokes) {
        // The `std::string` is needed because two character pointers can't be added.
        json += (json.empty() ? "" : ",") + std::string("{\"id\":") + std::to_string(stroke.id) +
                ",\"from\":" + point(stroke.from) + ",\"to\":" + point(stroke.to) +
                ",\"ended\":" + (stroke.ended ? "true" : "false") + "}";
    }
    // Each report covers only strokes begun since the last one. A press still held at this point
    // is dropped too, and its later moves find no stroke to update.
    _strokes.clear();
    answer("strokes", "[" + json + "]");
}

} // namespace probes
