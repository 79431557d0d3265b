// The browser build's benchmark rows, for scripts/bench: what a phone downloads (compressed, as
// the server sends it) against its goal, the first frame in headless chromium against the bare
// SDL program built the same way (build-web/bare/), and a frame in play against the bare
// program's frame. Runs alternate A B A B; medians and the median of the pairwise ratios.
//   node tests/web/bench.mjs [--runs N]
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {chromium} from 'playwright-core';
import {GameLog, Fingers, at, boot, levelCell, openLevels, root, setOrigin, sleep, ui} from './page.mjs';

const build = path.join(root, 'build-web');
const runsAt = process.argv.indexOf('--runs');
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 3;
const port = 19000 + (process.pid % 1000);
setOrigin(`http://127.0.0.1:${port}`);
const viewport = {width: 844, height: 390};

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Each frame of the page's loop timed where the page runs it (the loop is emscripten's, on
// requestAnimationFrame): when the first one ended, and how long each took.
const timing = () => {
  const frames = [];
  window.__frames = frames;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const start = performance.now();
    cb(t);
    frames.push({start, end: performance.now()});
  });
};

async function page(browser) {
  const context = await browser.newContext({viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
  await context.addInitScript(timing);
  const p = await context.newPage();
  return {context, page: p, log: new GameLog(p)};
}

async function firstFrame(browser, url) {
  const {context, page: p} = await page(browser);
  await p.goto(url);
  await p.waitForFunction(() => window.__frames && window.__frames.length > 0, null, {timeout: 60000});
  const ms = await p.evaluate(() => window.__frames[0].end);
  await context.close();
  return ms;
}

// Over `seconds` from now: the median time the loop's frame takes on the page's thread, and the
// median time from one frame to the next (the rate the page keeps).
async function frameTime(p, seconds) {
  const from = await p.evaluate(() => window.__frames.length);
  await sleep(seconds * 1000);
  const frames = await p.evaluate((n) => window.__frames.slice(n), from);
  const gaps = frames.slice(1).map((f, i) => f.start - frames[i].start);
  return {work: median(frames.map((f) => f.end - f.start)), gap: median(gaps)};
}

async function playFrame(browser) {
  const {context, page: p, log} = await page(browser);
  const fingers = new Fingers(await context.newCDPSession(p));
  await boot(p, log);
  let from = log.lines.length;
  await fingers.tap(await at(p, ui.agree));
  await log.wait('consent given', (l) => l.includes('PrivacyUI: consent given'), 5000, from);
  await sleep(800);
  await openLevels(p, log, fingers);
  from = log.lines.length;
  await fingers.tap(await levelCell(p, 0));
  await log.state('Play', 8000, from);
  await sleep(1500);
  await fingers.press(1, await at(p, ui.right));  // the sheep walks: bodies, camera, animation
  const ms = await frameTime(p, 2);
  await fingers.release(1);
  await context.close();
  return ms;
}

async function bareFrame(browser) {
  const {context, page: p} = await page(browser);
  await p.goto(`http://127.0.0.1:${port}/bare/`);
  await p.waitForFunction(() => window.__frames && window.__frames.length > 0, null, {timeout: 60000});
  await sleep(1000);
  const ms = await frameTime(p, 2);
  await context.close();
  return ms;
}

function downloadBytes() {
  const files = ['index.html', 'shell.js', 'sheepish.js', 'sheepish.wasm', 'sheepish.worker.js', 'sheepish.data',
                 'sheepish.data.js'];
  let raw = 0, packed = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(build, f));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, {level: 9}).length;  // what scripts/web --serve sends
  }
  return {raw, packed};
}

function row(name, value, base, ratio, goal) {
  console.log(`${name.padEnd(44)} ${value.padStart(12)} ${base.padStart(12)} ${ratio.padStart(7)}  ${goal}`);
}

async function main() {
  if (!fs.existsSync(path.join(build, 'bare/bench_bare_web.wasm'))) {
    console.log('web rows: none (no browser build: scripts/web)');
    return;
  }
  const server = spawn('/usr/bin/python3', [path.join(root, 'scripts/web.d/serve.py'), '--dir', build, '--port',
                                            String(port), '--seconds', '900'], {stdio: ['ignore', 'pipe', 'inherit']});
  await new Promise((resolve) => server.stdout.once('data', resolve));
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({executablePath, args});
  try {
    const size = downloadBytes();
    const game = [], bare = [], ratios = [];
    for (let i = 0; i < runs; ++i) {
      const g = await firstFrame(browser, `http://127.0.0.1:${port}/`);
      const b = await firstFrame(browser, `http://127.0.0.1:${port}/bare/`);
      game.push(g), bare.push(b), ratios.push(g / b);
    }
    const play = [], bareF = [], workRatios = [], gapRatios = [];
    for (let i = 0; i < runs; ++i) {
      const g = await playFrame(browser);
      const b = await bareFrame(browser);
      play.push(g), bareF.push(b), workRatios.push(g.work / b.work), gapRatios.push(g.gap / b.gap);
    }
    console.log(`web rows: headless chromium ${browser.version()}, ${viewport.width}x${viewport.height} at 3x, ` +
                `${runs} runs each, WebGL drawn in software (swiftshader)`);
    row('web: download, gzip (every level)', `${(size.packed / 1048576).toFixed(2)} MB`,
        `${(size.raw / 1048576).toFixed(2)} MB`, '', 'goal <= 8 MB compressed (base: uncompressed)');
    row('web: first frame vs bare SDL page', `${median(game).toFixed(0)} ms`, `${median(bare).toFixed(0)} ms`,
        `${median(ratios).toFixed(2)}x`, 'goal <= 1.5x');
    row('web: frame in play, work on the page thread', `${median(play.map((f) => f.work)).toFixed(2)} ms`,
        `${median(bareF.map((f) => f.work)).toFixed(2)} ms`, `${median(workRatios).toFixed(2)}x`, 'goal <= 2x');
    row('web: frame in play, frame to frame (info)', `${median(play.map((f) => f.gap)).toFixed(1)} ms`,
        `${median(bareF.map((f) => f.gap)).toFixed(1)} ms`, `${median(gapRatios).toFixed(2)}x`, 'the rate each keeps');
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error('web bench failed: ' + e.message);
  process.exit(1);
});
