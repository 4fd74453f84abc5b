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
})();
