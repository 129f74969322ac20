// Functions of the browser's runtime that the page changes for the game.
mergeInto(LibraryManager.library, {
  // SDL's audio resumes the browser's audio on the first touch through autoResumeAudioContext and
  // calls back through dynCall; both come in with this function, which SDL's video always uses.
  emscripten_get_device_pixel_ratio__deps: ['$autoResumeAudioContext', '$dynCall'],
  // The pixel ratio SDL draws the canvas at: the device's, held under the page's cap
  // (Module.flumePixelRatio, web/flume-page.js) so that the frame rate keeps up.
  emscripten_get_device_pixel_ratio: function () {
    if (typeof Module.flumePixelRatio === 'function') return Module.flumePixelRatio();
    return (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
  },
});
