// The browser build on a phone-shaped page, in Debian's chromium (headless, driven by
// playwright-core; no browser is downloaded). Serves build-web/ on 127.0.0.1 for the run only.
//   node tests/web/phone.test.mjs [--shots DIR]
// For each viewport: boots, accepts consent with a tap, finds level 2 locked, opens Play ->
// chapter 1 -> level 1 and wins it with real touches on the on-screen controls, reloads and finds
// level 2 open (progress kept in IndexedDB); a hidden tab opens the pause screen; an upright
// phone sees the turn card. Exits 1 on the first failure.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {GameLog, Fingers, at, boot, fail, levelCell, openLevels, root, setOrigin, shot as shotTo, sleep, ui} from './page.mjs';

const build = path.join(root, 'build-web');
const shotsArg = process.argv.indexOf('--shots');
const shots = shotsArg > 0 ? path.resolve(process.argv[shotsArg + 1]) : null;
const port = 18000 + (process.pid % 1000);
setOrigin(`http://127.0.0.1:${port}`);
const shot = (page, name) => shotTo(shots, page, name);

// One try at level 1: walk right, jump the pit with the jump held, walk on into the door (the
// level's own solution, played with two fingers on the screen's buttons). True when won.
async function tryLevel1(page, log, fingers) {
  const right = await at(page, ui.right);
  const jump = await at(page, ui.jump);
  const from = log.lines.length;
  await fingers.press(1, right);
  // The jump must start 0.55 to 0.75 s into the walk (the harness finds that window): aimed at
  // its middle, as a player's thumb would be, on a page whose frames come when they come.
  await sleep(650);
  await fingers.press(2, jump);
  await sleep(300);
  await fingers.release(2);
  await sleep(1000);
  await shot(page, `level-${page.viewportSize().width}x${page.viewportSize().height}.png`);
  try {
    await log.state('Menu_Result', 6000, from);
  } finally {
    await fingers.release(1);
  }
  return log.lines.slice(from).some((l) => l.includes('更新最大通关关卡'));
}

// A slow software-drawn frame (this machine draws WebGL without a GPU, a few frames a second at
// 3x) can still land the jump outside its window: the test then does what a player does and
// tries again from the level list, after a reload (three tries at most).
async function playLevel1(page, log, fingers) {
  for (let attempt = 1; attempt <= 3; ++attempt) {
    if (await tryLevel1(page, log, fingers)) return;
    console.log(`  level 1 lost on try ${attempt}; trying again`);
    await boot(page, log);
    await openLevels(page, log, fingers);
    const from = log.lines.length;
    await fingers.tap(await levelCell(page, 0));
    await log.state('Play', 8000, from);
    await sleep(1200);
  }
  fail('level 1 was not won in three tries');
}

async function phone(browser, viewport) {
  const name = `${viewport.width}x${viewport.height}`;
  console.log(`web: phone ${name}`);
  const context = await browser.newContext({viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
  const page = await context.newPage();
  const log = new GameLog(page);
  const fingers = new Fingers(await context.newCDPSession(page));

  await boot(page, log);
  await shot(page, `consent-${name}.png`);
  // Sound waits for the first gesture, as browsers demand; the consent tap is the first.
  const audioState = () => page.evaluate(() => {
    const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    return ctx ? ctx.state : 'none';
  });
  // Only where this browser keeps its own autoplay rule (a fresh context starts suspended).
  const enforced = await page.evaluate(() => {
    const probe = new AudioContext();
    const state = probe.state;
    probe.close();
    return state === 'suspended';
  });
  if (enforced && (await audioState()) !== 'suspended') fail(`sound before any tap: ${await audioState()}`);
  if (!enforced) console.log('  (this chromium lets sound start without a gesture: the before-tap check is moot)');
  let from = log.lines.length;
  await fingers.tap(await at(page, ui.agree));
  await log.wait('consent given', (l) => l.includes('PrivacyUI: consent given'), 5000, from);
  await sleep(800);
  if ((await audioState()) !== 'running') fail(`no sound after the first tap: ${await audioState()}`);
  await shot(page, `menu-${name}.png`);

  await openLevels(page, log, fingers);
  await shot(page, `levels-${name}.png`);
  // A fresh player's level 2 is locked: a tap on it starts nothing.
  from = log.lines.length;
  await fingers.tap(await levelCell(page, 1));
  await sleep(1500);
  if (log.lines.slice(from).some((l) => l.includes('] to [Play]'))) fail('level 2 opened before level 1 was won');

  from = log.lines.length;
  await fingers.tap(await levelCell(page, 0));
  await log.state('Play', 8000, from);
  await sleep(1200);  // the level's pictures and the fade-in
  await playLevel1(page, log, fingers);
  await sleep(1500);  // the save reaches IndexedDB after the flush

  // Progress survives a reload: level 2 now opens.
  await boot(page, log);
  await openLevels(page, log, fingers);
  from = log.lines.length;
  await fingers.tap(await levelCell(page, 1));
  await log.state('Play', 8000, from);
  await sleep(1200);

  // A hidden tab (another app, a locked phone) opens the pause screen and silences the sound.
  from = log.lines.length;
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
    window.dispatchEvent(new Event('blur'));
  });
  await log.state('Menu_Pause', 5000, from);
  const audio = await page.evaluate(async () => {
    await new Promise((r) => setTimeout(r, 300));
    const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    return ctx ? ctx.state : 'none';
  });
  if (audio === 'running') fail('sound plays on in a hidden tab');
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
    window.dispatchEvent(new Event('focus'));
  });
  await sleep(500);
  await shot(page, `pause-${name}.png`);
  await context.close();
}

async function portrait(browser) {
  console.log('web: portrait 390x844');
  const context = await browser.newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3,
                                            hasTouch: true, isMobile: true});
  const page = await context.newPage();
  const log = new GameLog(page);
  await page.goto(`http://127.0.0.1:${port}/?fullscreen=0&verbose=1`);
  await log.state('Menu_Main', 30000, 0);
  const card = await page.evaluate(() => {
    const el = document.getElementById('turn');
    const r = el.getBoundingClientRect();
    return {display: getComputedStyle(el).display, w: r.width, h: r.height, text: el.innerText.trim()};
  });
  if (card.display === 'none' || card.w < 380 || card.h < 830) fail(`no turn card upright: ${JSON.stringify(card)}`);
  if (!card.text) fail('the turn card has no words');
  await shot(page, 'portrait-390x844.png');
  await context.close();
}

async function main() {
  if (!fs.existsSync(path.join(build, 'sheepish.wasm'))) fail('no build-web/: run scripts/web first');
  const server = spawn('/usr/bin/python3', [path.join(root, 'scripts/web.d/serve.py'), '--dir', build,
                                            '--port', String(port), '--seconds', '300'], {stdio: ['ignore', 'pipe', 'inherit']});
  await new Promise((resolve) => server.stdout.once('data', resolve));
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  const browser = await chromium.launch({executablePath, args});
  try {
    await phone(browser, {width: 844, height: 390});
    await phone(browser, {width: 1024, height: 768});
    await portrait(browser);
    console.log('web: all browser checks held');
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error('web test failed: ' + e.message);
  process.exit(1);
});
