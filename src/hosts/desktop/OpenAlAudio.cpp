/*
 * Makes the voices of silent audio heard by giving each one an OpenAL source. A loaded sound gets
 * one buffer, shared by the voices that start at its beginning; a voice that starts further in
 * gets a buffer of its own. Sources are kept by voice id, so that stopping and gain changes find
 * them again. The calls rely on the context that the constructor makes current.
 */
#include "hosts/desktop/OpenAlAudio.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alc.h>

namespace hosts {
namespace {

constexpr int MONO = 1;

ALCdevice* deviceOf(void* device) {
    return static_cast<ALCdevice*>(device);
}

ALCcontext* contextOf(void* context) {
    return static_cast<ALCcontext*>(context);
}

} // namespace

// Each step needs the one before. If either fails, the context stays null and the object behaves
// as silent audio.
OpenAlAudio::OpenAlAudio() {
    _device = alcOpenDevice(nullptr);
    if (_device) {
        _context = alcCreateContext(deviceOf(_device), nullptr);
    }
    if (_context) {
        alcMakeContextCurrent(contextOf(_context));
    }
}

// Sources go before buffers, because OpenAL refuses to delete a buffer that a source still uses.
// The context is released before it is destroyed, and the device closes last.
OpenAlAudio::~OpenAlAudio() {
    for (const auto& [id, source] : _sources) {
        alDeleteSources(1, &source.source);
        if (source.ownBuffer) {
            alDeleteBuffers(1, &source.ownBuffer);
        }
    }
    for (const auto& [id, buffer] : _buffers) {
        alDeleteBuffers(1, &buffer);
    }
    if (_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(contextOf(_context));
    }
    if (_device) {
        alcCloseDevice(deviceOf(_device));
    }
}

// Copies the sound from a frame to its end. Frame 100 of a stereo sound is sample 200; with 1000
// samples in all, 800 remain, which is 1600 bytes. The clamp turns a start past the end into an
// empty buffer.
unsigned OpenAlAudio::bufferOf(const Pcm& pcm, std::int64_t firstFrame) const {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto first = static_cast<std::size_t>(
        std::clamp<std::int64_t>(firstFrame, 0, pcm.frames()) * pcm.channels);
    const auto bytes = static_cast<ALsizei>((pcm.samples.size() - first) * sizeof(std::int16_t));
    alBufferData(buffer, pcm.channels == MONO ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 pcm.samples.data() + first, bytes, pcm.sampleRate);
    return buffer;
}

void OpenAlAudio::onLoad(engine::SoundId sound, const Pcm& pcm) {
    if (hasDevice()) {
        _buffers[sound] = bufferOf(pcm, 0);
    }
}

void OpenAlAudio::onRelease(engine::SoundId sound) {
    const auto found = _buffers.find(sound);
    if (found != _buffers.end()) {
        alDeleteBuffers(1, &found->second);
        _buffers.erase(found);
    }
}

void OpenAlAudio::onStart(engine::VoiceId id, const Voice& voice) {
    const Pcm* pcm = pcmOf(voice.sound);
    if (!hasDevice() || !pcm || !_buffers.count(voice.sound)) {
        return;
    }
    Source source;
    alGenSources(1, &source.source);
    // The start is in milliseconds: 500 at 44100 Hz is frame 22050. A start shorter than one frame
    // rounds down to 0 and uses the shared buffer.
    const auto firstFrame = static_cast<std::int64_t>(voice.options.start * pcm->sampleRate / 1000);
    if (firstFrame > 0) {
        source.ownBuffer = bufferOf(*pcm, firstFrame);
    }
    alSourcei(source.source, AL_BUFFER,
              static_cast<ALint>(source.ownBuffer ? source.ownBuffer : _buffers[voice.sound]));
    // The clock ends a voice after its loops, so the source itself just goes round.
    alSourcei(source.source, AL_LOOPING, voice.options.loops == 1 ? AL_FALSE : AL_TRUE);
    // The position is measured from the listener, so a negative pan is heard on the left wherever
    // the listener is.
    alSourcei(source.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source.source, AL_POSITION, static_cast<ALfloat>(voice.options.pan), 0, 0);
    alSourcef(source.source, AL_GAIN, static_cast<ALfloat>(gainOf(voice)));
    alSourcePlay(source.source);
    _sources[id] = source;
}

void OpenAlAudio::onStop(engine::VoiceId id) {
    // A voice has no source when onStart returned early, so an unknown id is no error here.
    const auto found = _sources.find(id);
    if (found == _sources.end()) {
        return;
    }
    alSourceStop(found->second.source);
    alDeleteSources(1, &found->second.source);
    if (found->second.ownBuffer) {
        alDeleteBuffers(1, &found->second.ownBuffer);
    }
    _sources.erase(found);
}

void OpenAlAudio::onGainChange(engine::VoiceId id, double gain) {
    const auto found = _sources.find(id);
    if (found != _sources.end()) {
        alSourcef(found->second.source, AL_GAIN, static_cast<ALfloat>(gain));
    }
}

} // namespace hosts
