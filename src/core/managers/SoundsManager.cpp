/*
 * Loads sounds one by one or as packages, files them by id and by category, and releases decoded
 * data when they go. A sound with an address is listed at once with handle 0, and `receiveStream`
 * fills the handle in after reading and decoding; a package decodes each file first and then lists
 * it through `loadSound`. A play asked for too early waits in `_pendingPlays`. Work that ends
 * later looks its sound up by id again, since the sound may have been unloaded meanwhile.
 */
#include "core/managers/SoundsManager.h"

#include <algorithm>
#include <sstream>

#include "core/managers/AssetsManager.h"
#include "engine/base/Console.h"
#include "engine/host/Host.h"

namespace core {

using engine::Callback;
using engine::Loaded;
using engine::LoadKind;

namespace {

/// The sound files of a package lie beside its address, one a sound, named after it.
constexpr std::string_view SOUND_FILE_EXTENSION = ".mp3";
/// The index of a package, which lists its sounds in the catalogue's form: "name = 0.8 synch".
constexpr std::string_view INDEX_EXTENSION = ".txt";

std::string folderOf(const std::string& address) {
    // The slash stays: "a/b/main" gives "a/b/", and an address without one gives an empty folder.
    const auto slash = address.find_last_of('/');
    return slash == std::string::npos ? std::string() : address.substr(0, slash + 1);
}

/// The catalogue that an index describes.
engine::Value catalogueOf(const std::string& index) {
    engine::Value catalogue = engine::Value::object();
    std::istringstream lines(index);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        std::string equals;
        double volume = 1;
        std::string synch;
        // The words must stand apart: "click = 0.8 synch" gives volume 0.8 and synch true, "click
        // = 0.8" gives synch false, while "click=0.8" reads as one word and is skipped, as are
        // blank lines.
        if (words >> name >> equals >> volume && equals == "=") {
            words >> synch;
            catalogue.set(name,
                          engine::Value::object({{"volume", volume}, {"synch", synch == "synch"}}));
        }
    }
    return catalogue;
}

} // namespace

// Without sources `newLoad` makes its queues in the default way.
SoundsManager::SoundsManager()
    : SoundsManager(engine::Host::current().audio(), engine::LoadQueue::Sources{}) {}

SoundsManager::SoundsManager(engine::Audio& audio, engine::LoadQueue::Sources sources)
    : _audio(audio), _sources(sources) {}

SoundsManager::~SoundsManager() {
    destroy();
}

GameSound* SoundsManager::find(std::string_view id) {
    const auto found = _sounds.find(id);
    return found == _sounds.end() ? nullptr : &found->second;
}

const GameSound* SoundsManager::find(std::string_view id) const {
    const auto found = _sounds.find(id);
    return found == _sounds.end() ? nullptr : &found->second;
}

bool SoundsManager::loadSound(const std::string& id,
                              const std::variant<std::string, SoundDefinition>& asset,
                              double volume, bool synchronized) {
    // Sounds and categories share one set of names; `addCategory` checks the other direction.
    if (_categories.contains(id) || _sounds.contains(id)) {
        return false;
    }
    GameSound& sound = _sounds[id];
    sound.id = id;
    sound.volume = volume;
    sound.synchronized = synchronized;
    if (const auto* address = std::get_if<std::string>(&asset)) {
        sound.path = AssetsManager::completePath(*address, AssetsManager::BASE_PATH, SOUNDS_REV);
        // The data comes later, so the true returned below means that the sound is listed, not
        // that it can be heard yet.
        stream(sound);
    } else {
        // `path` stays empty here, and that is how `unloadSound` and `destroy` tell such a sound
        // from a streamed one.
        sound.sound = std::get<SoundDefinition>(asset).sound;
    }
    _categories[std::string(SOUNDS_CATEGORY)].push_back(id);
    return true;
}

void SoundsManager::stream(GameSound& sound) {
    engine::LoadQueue& queue = newLoad();
    // Copies, because the entry may be gone by the time the callbacks run.
    const std::string id = sound.id;
    const std::string path = sound.path;
    queue.enqueue(path, LoadKind::Bytes,
                  {this, [this, id, path](const Loaded& file) {
                       if (!file.isOk()) {
                           engine::Console::log("Sound IO Error");
                           return;
                       }
                       _audio.decode(file.bytes, {this, [this, id, path](const auto& decoded) {
                                                      receiveStream(id, path, decoded);
                                                  }});
                   }});
    queue.load({this, [](double) {}});
}

void SoundsManager::receiveStream(const std::string& id, const std::string& path,
                                  const engine::Result<engine::SoundId>& decoded) {
    GameSound* sound = find(id);
    if (!decoded) {
        engine::Console::log("Sound IO Error");
        return;
    }
    // The data has no taker if the sound was unloaded, now has another path or already has its
    // data. When a sound is unloaded and loaded again from the same path while the first stream
    // runs, the first result fills the handle and the second is released here.
    if (sound == nullptr || sound->path != path || sound->sound != 0) {
        _audio.release(decoded.value());
        return;
    }
    sound->sound = decoded.value();
    // A play asked for while the stream was on its way starts now.
    if (const auto pending = _pendingPlays.find(id); pending != _pendingPlays.end()) {
        const PendingPlay play = pending->second;
        _pendingPlays.erase(pending);
        playSoundRange(id, play.volume, play.start, play.end, play.loops);
    }
}

void SoundsManager::loadSoundsPackage(const std::string& address, Callback<> done,
                                      const engine::Value& catalogue) {
    const std::string package = AssetsManager::completePath(address, AssetsManager::BASE_PATH, 0);
    if (catalogue.isObject()) {
        readPackage(folderOf(package), catalogue, std::move(done));
        return;
    }
    // For the address "snd/main" the index is "snd/main.txt" and a sound "click" is
    // "snd/click.mp3", before `completePath` has its turn. If the index cannot be read, `done` is
    // not called.
    const std::string index = AssetsManager::completePath(address + std::string(INDEX_EXTENSION),
                                                          AssetsManager::BASE_PATH, SOUNDS_REV);
    engine::LoadQueue& queue = newLoad();
    const std::string folder = folderOf(package);
    queue.enqueue(index, LoadKind::Text, {this, [this, folder, done](const Loaded& file) {
                                              if (file.isOk()) {
                                                  readPackage(folder, catalogueOf(file.text), done);
                                              } else {
                                                  engine::Console::log("Sound loading failed!");
                                              }
                                          }});
    queue.load({this, [](double) {}});
}

void SoundsManager::readPackage(const std::string& folder, const engine::Value& catalogue,
                                Callback<> done) {
    // All callbacks of the package share this state, which lives as long as one of them holds it.
    auto state = std::make_shared<PackageRead>();
    state->done = std::move(done);
    state->left = catalogue.size();
    state->asked = catalogue.size();
    engine::LoadQueue& queue = newLoad();
    for (const engine::Value::Member& member : catalogue.members()) {
        const std::string& name = member.first;
        const engine::Value& entry = member.second;
        const double volume = entry["volume"].isNumber() ? entry["volume"].asNumber() : 1;
        const bool synch = entry["synch"].asBool();
        const std::string file = AssetsManager::completePath(
            folder + name + std::string(SOUND_FILE_EXTENSION), "", SOUNDS_REV);
        queue.enqueue(file, LoadKind::Bytes,
                      {this, [this, state, name, volume, synch](const Loaded& loaded) {
                           if (!loaded.isOk()) {
                               finishPackageSound(*state);
                               return;
                           }
                           _audio.decode(loaded.bytes,
                                         {this, [=, this](const auto& decoded) {
                                              if (decoded) {
                                                  ++state->found;
                                                  loadSound(name, SoundDefinition{decoded.value()},
                                                            volume, synch);
                                              }
                                              finishPackageSound(*state);
                                          }});
                       }});
    }
    queue.load({this, [](double) {}});
    // An empty catalogue brings no callback that could report the end, so it is reported here.
    if (state->left == 0) {
        finishPackageSound(*state);
    }
}

// Counts one file as dealt with, whether it worked or not. Of three files with one broken, `left`
// goes 3, 2, 1, 0 with `found` at 2, and `done` is called. If all three fail, only the log hears
// of it; an empty package counts as a success.
void SoundsManager::finishPackageSound(PackageRead& package) {
    if (package.left > 0) {
        --package.left;
    }
    if (package.left > 0) {
        return;
    }
    if (package.found == 0 && package.asked > 0) {
        engine::Console::log("Sound loading failed!");
        return;
    }
    package.done();
}

engine::LoadQueue& SoundsManager::newLoad() {
    // Queues that are not loading are dropped here, so a caller must fill and start its queue
    // before asking for another one.
    std::erase_if(_loads, [](const auto& load) { return !load->isLoading(); });
    return *_loads.emplace_back(_sources.files ? std::make_unique<engine::LoadQueue>(_sources)
                                               : std::make_unique<engine::LoadQueue>());
}

bool SoundsManager::unloadSound(std::string_view id) {
    GameSound* sound = find(id);
    if (sound == nullptr) {
        return false;
    }
    stopOne(*sound);
    // What is needed later is copied before the erase, which ends `sound`.
    const engine::SoundId decoded = sound->sound;
    const bool streamed = !sound->path.empty();
    _sounds.erase(_sounds.find(id));
    // Otherwise a later sound of the same id would start by itself once its stream arrived.
    _pendingPlays.erase(std::string(id));
    // The category operations take every id in a category to be a loaded sound.
    for (auto& [name, ids] : _categories) {
        std::erase(ids, id);
    }
    // The sound itself is already erased, so a match is another sound that still plays from this
    // data.
    const bool shared = std::any_of(_sounds.begin(), _sounds.end(), [decoded](const auto& other) {
        return other.second.sound == decoded;
    });
    // With handle 0 the stream is still under way, and `receiveStream` releases its data when it
    // finds no sound.
    if (streamed && decoded != 0 && !shared) {
        _audio.release(decoded);
    }
    return true;
}

bool SoundsManager::addCategory(const std::string& name, const std::vector<std::string>& ids) {
    if (_sounds.contains(name)) {
        return false;
    }
    std::vector<std::string>& members = _categories[name];
    for (const std::string& id : ids) {
        // An id leaves every category, this one included, before it is added. It thus stands in
        // one category only, and an id given twice is listed once. A category that exists already
        // is extended.
        for (auto& [other, otherIds] : _categories) {
            std::erase(otherIds, id);
        }
        members.push_back(id);
    }
    return true;
}

const std::vector<std::string>* SoundsManager::category(std::string_view name) const {
    const auto found = _categories.find(name);
    return found == _categories.end() ? nullptr : &found->second;
}

double SoundsManager::getPosition(std::string_view id) const {
    const GameSound* sound = find(id);
    // An unknown sound and one without a channel both give -1, which keeps them apart from a sound
    // at position 0.
    return sound && sound->channel ? _audio.position(sound->channel) : -1;
}

engine::VoiceId SoundsManager::getChannel(std::string_view id) const {
    const GameSound* sound = find(id);
    return sound ? sound->channel : 0;
}

const GameSound* SoundsManager::getSound(std::string_view id) const {
    return find(id);
}

double SoundsManager::getVolume(std::string_view id) const {
    const GameSound* sound = find(id);
    // This is the volume of the running channel, not the one stored with the sound.
    return sound && sound->channel ? _audio.volume(sound->channel) : -1;
}

void SoundsManager::destroy() {
    _tick.cancel();
    // Voices are stopped before the data they play from is released.
    stopAllSounds();
    for (const auto& [id, sound] : _sounds) {
        if (!sound.path.empty() && sound.sound != 0) {
            _audio.release(sound.sound);
        }
    }
    // With the maps empty, a second call, such as the destructor's, finds nothing left to release.
    _sounds.clear();
    _categories.clear();
    _pendingPlays.clear();
}

} // namespace core
