// Runs the browser build's game (build-web/sheepish.js and .wasm, the very files the page loads)
// under node, headless, with the host's files seen through NODEFS: the harness scripts, their
// solutions and the data folder are read where they lie.
//   node --no-experimental-fetch tests/web/harness.cjs BUILD_DIR [sheepish options...]
// Paths in the options are taken as the host's. Exits with the game's exit code.
'use strict';
const path = require('path');

const [build, ...options] = process.argv.slice(2);
if (!build) {
  console.error('usage: harness.cjs BUILD_DIR [sheepish options...]');
  process.exit(2);
}
const host = (p) => '/host' + path.resolve(p);
const pathOptions = new Set(['--script', '--data']);
const args = options.map((a, i) => (i > 0 && pathOptions.has(options[i - 1]) ? host(a) : a));

globalThis.Module = {
  noInitialRun: true,
  preRun: [() => {
    const FS = globalThis.Module.FS;
    FS.mkdir('/host');
    FS.mount(FS.filesystems.NODEFS, {root: '/'}, '/host');
    FS.chdir(host(process.cwd()));
  }],
  onRuntimeInitialized: () => {
    let rc = 1;
    try {
      rc = globalThis.Module.callMain(args);
    } finally {
      process.exit(rc);
    }
  },
};
require(path.resolve(build, 'sheepish.js'));
