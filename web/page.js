// The page's side of how a phone's browser treats a game (loaded by index.html before the
// game's own script).
(function () {
  function audio() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // Browsers start sound only from a gesture that counts: iOS and Android count the end of a
  // touch and a click, not its start (which is all emscripten listens for).
  function resumeSound() {
    var context = audio();
    if (context && context.state === 'suspended' && document.visibilityState === 'visible') {
      context.resume().catch(function () {});
    }
  }
  ['touchend', 'click', 'keydown'].forEach(function (name) {
    document.addEventListener(name, resumeSound, true);
  });

  // A hidden tab stops the sound at once (the game's frames stop with the tab, its sound
  // would not); the game hears of it as the window hidden and pauses the ride, and the pause
  // panel is what the player finds on coming back.
  document.addEventListener('visibilitychange', function () {
    var context = audio();
    if (!context) return;
    if (document.visibilityState === 'hidden') context.suspend().catch(function () {});
    else resumeSound();
  });

  // The box over the game's text field while it is edited (engine/platform/TextEntry.h): the
  // game gives the field's rectangle in drawn pixels, y up; the page places the box in CSS
  // pixels over it. Its keys stay with it, so the game does not type them a second time.
  var box = document.getElementById('text');
  var flags = 0;
  var open = false;
  if (box) {
    box.addEventListener('input', function () { flags |= 1; });
    box.addEventListener('keydown', function (e) {
      if (e.key === 'Enter') flags |= 2;
      if (e.key === 'Escape') flags |= 4;
      e.stopPropagation();
    });
    ['keyup', 'keypress'].forEach(function (name) {
      box.addEventListener(name, function (e) { e.stopPropagation(); });
    });
    // Leaving the box (the keyboard's own close, a tap elsewhere) finishes the edit.
    box.addEventListener('blur', function () { if (open) flags |= 2; });
  }
  Module.trelvexTextBox = {
    open: function (text, left, bottom, right, top, limit) {
      if (!box) return;
      var canvas = Module.canvas;
      var bounds = canvas.getBoundingClientRect();
      var scale = bounds.width / Math.max(1, canvas.width);
      box.style.left = (bounds.left + left * scale) + 'px';
      box.style.top = (bounds.top + (canvas.height - top) * scale) + 'px';
      box.style.width = Math.max(40, (right - left) * scale) + 'px';
      box.style.height = Math.max(24, (top - bottom) * scale) + 'px';
      box.style.fontSize = Math.max(16, Math.round((top - bottom) * scale * 0.5)) + 'px';
      if (limit > 0) box.maxLength = limit; else box.removeAttribute('maxLength');
      box.value = text;
      flags = 0;
      open = true;
      box.style.display = 'block';
      box.focus();
    },
    poll: function () {
      var out = flags;
      flags = 0;
      return out;
    },
    value: function () { return box ? box.value : ''; },
    close: function () {
      if (!box || !open) return;
      open = false;
      box.style.display = 'none';
      box.blur();
      flags = 0;
      Module.canvas.focus();
    },
  };

  // Full screen as the game's settings ask for it (engine/platform/WindowPixels.h): at once
  // when the browser allows it, else at the next gesture that counts. The canvas follows the
  // window, and the game the canvas.
  var wantFullScreen = null;
  function applyFullScreen() {
    if (wantFullScreen === null) return;
    var on = !!document.fullscreenElement;
    if (wantFullScreen && !on && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    } else if (!wantFullScreen && on && document.exitFullscreen) {
      document.exitFullscreen().catch(function () {});
    }
  }
  Module.trelvexFullScreen = function (on) {
    wantFullScreen = on;
    applyFullScreen();
  };
  ['touchend', 'click'].forEach(function (name) {
    document.addEventListener(name, applyFullScreen, true);
  });
  // Left by the browser's own means (back, escape): the wish is over until asked again.
  document.addEventListener('fullscreenchange', function () {
    if (!document.fullscreenElement) wantFullScreen = null;
  });
})();
