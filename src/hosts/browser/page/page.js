// The development page's side of the game: where the program draws, and what it says when it
// cannot run.
(function () {
  'use strict';

  var bridge = window.vovuzazuz;
  var canvas = document.getElementById('canvas');
  var notice = document.getElementById('notice');

  var NOTICES = {
    webgl: 'This game needs WebGL',
    start: 'The game could not start',
  };

  function showNotice(reason) {
    notice.textContent = NOTICES[reason] || NOTICES.start;
    notice.hidden = false;
    canvas.hidden = true;
  }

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
