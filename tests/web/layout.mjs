// Where a screen element of data/scenes/Main.json is on the page: its rect transforms resolved
// down from the canvas (1334 x 750 units, y up), then the canvas as the game letterboxes it into
// the page's canvas element. Lets the browser test touch the game's own buttons where a player
// sees them, without asking the game.
import fs from 'node:fs';

export const kScreen = {w: 1334, h: 750};

function findPath(roots, path) {
  const names = path.split('/').filter(Boolean);
  let nodes = roots;
  const chain = [];
  for (const name of names) {
    const node = (nodes || []).find((n) => n.name === name);
    if (!node) throw new Error(`layout: no node ${name} in ${path}`);
    chain.push(node);
    nodes = node.children;
  }
  return chain;
}

function rectOf(node) {
  return (node.components || []).find((c) => c.type === 'RectTransform');
}

// The element's rect in canvas units (x right, y up, origin bottom-left).
export function canvasRect(scenePath, nodePath) {
  const scene = JSON.parse(fs.readFileSync(scenePath, 'utf8'));
  const chain = findPath(scene.roots, nodePath);
  let box = {x: 0, y: 0, w: kScreen.w, h: kScreen.h};
  for (const node of chain.slice(2)) {  // below the root and its Canvas, which fill the screen
    const rt = rectOf(node);
    if (!rt) continue;
    const [minX, minY] = rt.anchorMin || [0.5, 0.5];
    const [maxX, maxY] = rt.anchorMax || [0.5, 0.5];
    const [px, py] = rt.pivot || [0.5, 0.5];
    const [ax, ay] = rt.anchoredPosition || [0, 0];
    const [sx, sy] = rt.sizeDelta || [100, 100];
    const x0 = box.x + box.w * minX, x1 = box.x + box.w * maxX;
    const y0 = box.y + box.h * minY, y1 = box.y + box.h * maxY;
    const w = x1 - x0 + sx, h = y1 - y0 + sy;
    box = {x: x0 + (x1 - x0) * px + ax - w * px, y: y0 + (y1 - y0) * py + ay - h * py, w, h};
  }
  return box;
}

// A grid cell's rect (cells fill rows from the top left, as GridLayout places them).
export function gridCell(grid, index, cell = 140, spacing = 40, columns = 5) {
  const col = index % columns, row = Math.floor(index / columns);
  const x = grid.x + col * (cell + spacing);
  const top = grid.y + grid.h - row * (cell + spacing);
  return {x, y: top - cell, w: cell, h: cell};
}

// Canvas units to page (CSS) pixels: the game keeps its aspect inside the canvas element.
export function toPage(rect, element) {
  const scale = Math.min(element.width / kScreen.w, element.height / kScreen.h);
  const left = element.x + (element.width - kScreen.w * scale) / 2;
  const top = element.y + (element.height - kScreen.h * scale) / 2;
  const cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
  return {x: left + cx * scale, y: top + (kScreen.h - cy) * scale};
}
