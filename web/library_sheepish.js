// Runtime helpers that SDL's browser backend calls from its inline JavaScript, which cannot name
// what it needs itself: listed here so the linker keeps them.
mergeInto(LibraryManager.library, {
  sheepish_sdl_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  sheepish_sdl_deps: function() {},
});
