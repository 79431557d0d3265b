// Runs the browser build's game (build-web/sheepish.js and .wasm, the very files the page loads)
// under node, headless, with the host's files seen through NODEFS: the harness scripts, their
// solutions and the data folder are read where they lie.
//   node --no-experimental-fetch tests/web/harness.cjs BUILD_DIR [sheepish options...]
// Paths in the options are taken as the host's; the data folder is the page's own
// (BUILD_DIR/data: the game's data with the font subsets beside it). Exits with the game's exit
// code.
'use strict';
const fs = require('fs');
const path = require('path');

const [build, ...options] = process.argv.slice(2);
if (!build) {
  console.error('usage: harness.cjs BUILD_DIR [sheepish options...]');
  process.exit(2);
}
const host = (p) => '/host' + path.resolve(p);
const args = options.map((a, i) => (i > 0 && options[i - 1] === '--script' ? host(a) : a));
args.push('--data', host(path.join(build, 'data')));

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
    } catch (e) {
      console.error('harness: the game stopped: ' + (e && e.stack ? e.stack : e));
    }
    process.exit(rc);
  },
};
// Run as a plain script, as the page runs it: its top-level `Module` is then this global one (a
// require() would give the file a scope of its own, and an empty Module).
const file = path.resolve(build, 'sheepish.js');
// What SDL asks of the page's navigator: the languages (English, as a desktop run in the C
// locale reports) and whether it is online.
if (typeof globalThis.navigator === 'undefined') globalThis.navigator = {languages: ['en-US'], language: 'en-US', onLine: true};
Object.assign(globalThis, {require, __filename: file, __dirname: path.dirname(file)});
require('vm').runInThisContext(fs.readFileSync(file, 'utf8'), {filename: file});
