// The development page's side of the game: where the program draws, and what it says when it
// cannot run.
(function () {
  'use strict';

  var bridge = window.vovuzazuz;
  var canvas = document.getElementById('canvas');
  var notice = document.getElementById('notice');
  var preloader = document.getElementById('preloader');

  var NOTICES = {
    webgl: 'This game needs WebGL',
    start: 'The game could not start',
  };

  function showNotice(reason) {
    notice.textContent = NOTICES[reason] || NOTICES.start;
    notice.hidden = false;
    canvas.hidden = true;
    preloader.hidden = true;
  }

  // The preloader shows until the program has drawn its first frame.
  function waitUntilReady() {
    if (bridge.ready) {
      preloader.hidden = true;
    } else if (!preloader.hidden) {
      window.requestAnimationFrame(waitUntilReady);
    }
  }
  window.requestAnimationFrame(waitUntilReady);

  bridge.onFailure = showNotice;

  // The program is told of its canvas before its script runs.
  window.Module = {
    canvas: canvas,
    onAbort: function () {
      showNotice('start');
    },
  };

  if (!window.WebGLRenderingContext) showNotice('webgl');
})();
