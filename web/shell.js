// The page around the game: preferences kept in IndexedDB, the first tap (full screen, sound),
// the turn-your-phone card, and sound paused with a hidden tab. The game itself pauses through
// the window events the SDL backend sends on visibilitychange and blur.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);

  // The card's words in the game's three languages, picked as the game picks its own.
  const turnTexts = {
    'zh-CN': '请横过手机来玩',
    'zh-TW': '請橫過手機來玩',
    'en': 'Turn your phone sideways to play',
  };
  function language() {
    for (const tag of navigator.languages || [navigator.language || 'en']) {
      const t = tag.toLowerCase();
      if (t.startsWith('zh')) {
        return /(-tw|-hk|-mo|hant)/.test(t) ? 'zh-TW' : 'zh-CN';
      }
      if (t.startsWith('en')) return 'en';
    }
    return 'en';
  }
  const lang = language();
  document.documentElement.lang = lang;
  document.getElementById('turn-text').textContent = turnTexts[lang];

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingText = document.getElementById('loading-text');

  // No page gestures over the game: the canvas gets every touch.
  for (const type of ['touchmove', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  }
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('selectstart', (e) => e.preventDefault());

  function audioContext() {
    const sdl = window.Module && Module['SDL2'];
    return sdl && sdl.audioContext;
  }
  // Browsers keep sound off until a gesture; the first tap also asks for the whole screen and
  // a landscape lock where the browser allows them (both refused quietly elsewhere).
  let gestured = false;
  function firstGesture() {
    gestured = true;
    const ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
    if (params.get('fullscreen') === '0') return;
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen && matchMedia('(pointer: coarse)').matches) {
      root.requestFullscreen({navigationUI: 'hide'}).then(() => {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(() => {});
    }
  }
  for (const type of ['touchend', 'mouseup', 'keydown']) {
    document.addEventListener(type, firstGesture, {capture: true});
  }
  // Sound that SDL opens before any tap starts suspended: resumed on the next gesture.
  setInterval(() => {
    const ctx = audioContext();
    if (ctx && gestured && !document.hidden && ctx.state === 'suspended') ctx.resume();
  }, 500);
  document.addEventListener('visibilitychange', () => {
    const ctx = audioContext();
    if (!ctx) return;
    if (document.hidden) ctx.suspend();
    else if (gestured) ctx.resume();
  });

  window.Module = {
    canvas: canvas,
    // ?verbose=1: the game's full log in the console (the browser test reads it).
    arguments: params.get('verbose') === '1' ? ['--verbose'] : [],
    // Preferences and progress live under SDL's preference folder, kept in IndexedDB.
    preRun: [function () {
      FS.mkdir('/libsdl');
      FS.mount(IDBFS, {}, '/libsdl');
      Module.addRunDependency('prefs');
      FS.syncfs(true, (err) => {
        if (err) console.error('sheepish: reading IndexedDB failed: ' + err);
        Module.removeRunDependency('prefs');
      });
    }],
    onRuntimeInitialized: function () {
      loading.classList.add('done');
    },
    setStatus: function (text) {
      if (text) loadingText.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  window.addEventListener('error', (e) => {
    loadingText.textContent = 'The game could not start: ' + e.message;
    loading.classList.remove('done');
  });
})();
