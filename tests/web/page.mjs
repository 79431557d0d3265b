// What the browser test and the browser benchmark share: the game's log read from the page's
// console, fingers on the screen through the browser's own input pipeline, and where the game's
// buttons are on the page.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {canvasRect, gridCell, toPage} from './layout.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
const scene = path.join(root, 'data/scenes/Main.json');
let origin = 'http://127.0.0.1:8000';
export function setOrigin(url) {
  origin = url;
}

export const ui = {
  agree: '/Main/Canvas/ShellPanels/Privacy/Root/Window/OK',
  start: '/Main/Canvas/MenuScreens/MainMenu/Root/Start',
  chapter1: '/Main/Canvas/MenuScreens/Chapters/Root/Chapter1',
  grid1: '/Main/Canvas/MenuScreens/Levels/Root/GridArea/Grid1',
  left: '/Main/Canvas/GameScreens/Play/Root/Normal/WalkLeft',
  right: '/Main/Canvas/GameScreens/Play/Root/Normal/WalkRight',
  jump: '/Main/Canvas/GameScreens/Play/Root/Normal/Jump',
};

export function fail(message) {
  throw new Error(message);
}

// The game's log reaches the page's console; the test reads its state changes from there.
export class GameLog {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (m) => this.add(m.text()));
    page.on('pageerror', (e) => this.add('pageerror: ' + e.message));
  }
  add(line) {
    this.lines.push(line);
    if (process.env.SHEEPISH_WEB_LOG) console.log('  | ' + line);
    this.waiters = this.waiters.filter((w) => !(w.test(line) && (w.resolve(line), true)));
  }
  seen(test) {
    return this.lines.some(test);
  }
  // Waits for a line after `from` (an index into lines) that passes `test`.
  wait(what, test, ms, from = this.lines.length) {
    const earlier = this.lines.slice(from).find(test);
    if (earlier) return Promise.resolve(earlier);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no "${what}" within ${ms} ms`)), ms);
      this.waiters.push({test, resolve: (l) => (clearTimeout(timer), resolve(l))});
    });
  }
  state(name, ms = 8000, from) {
    return this.wait(`game state ${name}`, (l) => l.includes(`] to [${name}]`), ms, from);
  }
}

// Touches through the browser's own input pipeline (CDP), several fingers at once where needed.
export class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  async send(type) {
    const touchPoints = [...this.down.entries()].map(([id, p]) => ({x: p.x, y: p.y, id, radiusX: 8, radiusY: 8, force: 1}));
    await this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
  }
  async press(id, point) {
    this.down.set(id, point);
    await this.send('touchStart');
  }
  async release(id) {
    this.down.delete(id);
    await this.send(this.down.size ? 'touchMove' : 'touchEnd');
  }
  async tap(point) {
    await this.press(99, point);
    await sleep(60);
    await this.release(99);
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function canvasBox(page) {
  const box = await page.locator('#canvas').boundingBox();
  if (!box) fail('no canvas on the page');
  return box;
}

export async function at(page, nodePath) {
  return toPage(canvasRect(scene, nodePath), await canvasBox(page));
}

export async function levelCell(page, index) {
  return toPage(gridCell(canvasRect(scene, ui.grid1), index), await canvasBox(page));
}

export async function shot(shots, page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, {recursive: true});
  await page.screenshot({path: path.join(shots, name)});
}

export async function boot(page, log) {
  const from = log.lines.length;
  await page.goto(`${origin}/?fullscreen=0&verbose=1`);
  await log.state('Menu_Main', 30000, from);
  // The canvas is sized in device pixels, so a 3x screen is drawn sharp.
  const sizes = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return {w: c.width, h: c.height, cssW: r.width, cssH: r.height, dpr: devicePixelRatio};
  });
  if (Math.abs(sizes.w - sizes.cssW * sizes.dpr) > 2 || Math.abs(sizes.h - sizes.cssH * sizes.dpr) > 2)
    fail(`canvas is ${sizes.w}x${sizes.h} for ${sizes.cssW}x${sizes.cssH} CSS px at ${sizes.dpr}x`);
  await sleep(1500);  // the menu's first pictures and the consent dialog's pop-in
}

export async function openLevels(page, log, fingers) {
  let from = log.lines.length;
  await fingers.tap(await at(page, ui.start));
  await log.state('Menu_Chapter', 8000, from);
  await sleep(800);
  from = log.lines.length;
  await fingers.tap(await at(page, ui.chapter1));
  await log.state('Menu_Level', 8000, from);
  await sleep(800);
}

