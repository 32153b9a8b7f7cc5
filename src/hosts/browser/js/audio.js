// Sound through Web Audio. Browsers keep a page silent until the player first clicks or types:
// until then the context stands still, so music waits for that moment and effects are dropped.
mergeInto(LibraryManager.library, {
  $browserAudio: {
    context: null,
    master: null,
    categories: [],
    sounds: {},
    voices: {},
    nextSound: 1,

    start: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || browserAudio.context) return;
      var context = (browserAudio.context = new Context());
      browserAudio.master = context.createGain();
      browserAudio.master.connect(context.destination);
      for (var i = 0; i < 2; ++i) {
        var gain = context.createGain();
        gain.connect(browserAudio.master);
        browserAudio.categories.push(gain);
      }
      var resume = function() {
        if (context.state !== 'running') context.resume();
      };
      ['pointerdown', 'keydown', 'touchend'].forEach(function(type) {
        window.addEventListener(type, resume, true);
      });
    },

    isBlocked: function() {
      return browserAudio.context.state !== 'running';
    },

    // Where a voice is in its sound, in seconds.
    offset: function(voice) {
      var played = Math.max(0, browserAudio.context.currentTime - voice.began);
      var span = voice.buffer.duration - voice.start;
      return span > 0 ? voice.start + (played % span) : voice.start;
    },
  },

  browser_audio_start__deps: ['$browserAudio'],
  browser_audio_start: function() {
    browserAudio.start();
    return browserAudio.context ? 1 : 0;
  },

  browser_audio_decode__deps: ['$browserAudio'],
  browser_audio_decode: function(request, bytes, length) {
    var encoded = HEAPU8.slice(bytes, bytes + length).buffer;
    browserAudio.context.decodeAudioData(
      encoded,
      function(buffer) {
        var id = browserAudio.nextSound++;
        browserAudio.sounds[id] = buffer;
        _browser_audio_decoded(request, id, buffer.duration * 1000);
      },
      function() {
        _browser_audio_decoded(request, 0, 0);
      }
    );
  },

  browser_audio_release__deps: ['$browserAudio'],
  browser_audio_release: function(sound) {
    delete browserAudio.sounds[sound];
  },

  browser_audio_play__deps: ['$browserAudio'],
  browser_audio_play: function(voiceId, sound, category, volume, pan, loops, startMs) {
    var buffer = browserAudio.sounds[sound];
    if (!buffer) return 0;
    var context = browserAudio.context;
    var source = context.createBufferSource();
    source.buffer = buffer;
    var start = Math.min(startMs / 1000, buffer.duration);
    var gain = context.createGain();
    gain.gain.value = volume;
    var panner = context.createStereoPanner();
    panner.pan.value = pan;
    source.connect(gain).connect(panner).connect(browserAudio.categories[category]);

    if (loops !== 1) {
      source.loop = true;
      source.loopStart = start;
      source.loopEnd = buffer.duration;
    }
    var voice = { source: source, gain: gain, buffer: buffer, start: start, began: 0 };
    browserAudio.voices[voiceId] = voice;
    source.onended = function() {
      if (browserAudio.voices[voiceId] !== voice) return;
      delete browserAudio.voices[voiceId];
      _browser_audio_finished(voiceId);
    };
    voice.began = context.currentTime;
    source.start(0, start);
    if (loops > 1) source.stop(context.currentTime + loops * (buffer.duration - start));
    return 1;
  },

  browser_audio_stop__deps: ['$browserAudio'],
  browser_audio_stop: function(voiceId) {
    var voice = browserAudio.voices[voiceId];
    if (!voice) return;
    delete browserAudio.voices[voiceId];
    voice.source.onended = null;
    voice.source.stop();
  },

  browser_audio_is_playing__deps: ['$browserAudio'],
  browser_audio_is_playing: function(voiceId) {
    return browserAudio.voices[voiceId] ? 1 : 0;
  },

  browser_audio_position__deps: ['$browserAudio'],
  browser_audio_position: function(voiceId) {
    var voice = browserAudio.voices[voiceId];
    return voice ? browserAudio.offset(voice) * 1000 : -1;
  },

  browser_audio_set_volume__deps: ['$browserAudio'],
  browser_audio_set_volume: function(voiceId, volume) {
    var voice = browserAudio.voices[voiceId];
    if (voice) voice.gain.gain.value = volume;
  },

  browser_audio_set_category_volume__deps: ['$browserAudio'],
  browser_audio_set_category_volume: function(category, volume) {
    browserAudio.categories[category].gain.value = volume;
  },

  browser_audio_set_master_volume__deps: ['$browserAudio'],
  browser_audio_set_master_volume: function(volume) {
    browserAudio.master.gain.value = volume;
  },

  browser_audio_is_blocked__deps: ['$browserAudio'],
  browser_audio_is_blocked: function() {
    return browserAudio.isBlocked() ? 1 : 0;
  },
});
