// The page's figures in chromium and firefox-esr, beside the native conversion in one process:
// the page loaded to ready, a 2000-node section chosen to its preview drawn, a capacity-full
// 変換 clicked to its 3-D view drawn, and the longest time that each left the page without an
// answer (a heartbeat in the page that beats whenever the page is free).
// Usage: node web/bench/page-bench.mjs [NATIVE_BENCH]  (section3d-bench, for the native figure)
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Browsers, PageSession } from "../tests/browsers.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const pagePath = path.resolve(root, process.env.SECTION3D_PAGE ?? "build/web/section3d.html");
const nativeBench = process.argv[2];
const Rounds = 7;

// The benchmark's strip: columns × 2 nodes, quadrilaterals and then triangles up to elements.
function stripSection(columns, elements) {
  let text = "NODES\r\n";
  let n = 0;
  for (let row = 0; row < 2; ++row) {
    for (let column = 0; column < columns; ++column) {
      text += `${++n},${(column * 1.25).toFixed(6)},${(-row * 2.5 || 0).toFixed(6)}\r\n`;
    }
  }
  text += "ELEMENTS\r\n";
  let e = 0;
  for (let a = 1; a < columns && e < elements; ++a) text += `${++e},${a},${a + 1},${a + 1 + columns},${a + columns}\r\n`;
  for (let column = 1; e < elements; column = column % (columns - 1) + 1) {
    text += `${++e},${column},${column + 1},${column + columns},0\r\n`;
  }
  return text;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

// The native "変換" and "図化用" of the capacity-full section, file to files, in one process.
function nativeConversionMs() {
  if (!nativeBench) return null;
  const result = spawnSync(nativeBench, ["--benchmark_filter=ConvertFileToFiles$", "--benchmark_format=json"]);
  if (result.status !== 0) return null;
  const [run] = JSON.parse(result.stdout.toString()).benchmarks;
  return run.real_time / 1000;  // microseconds
}

// Starts the heartbeat; the page's longest silence since then is read by StopHeartbeat.
const StartHeartbeat = (page) => page.evaluate(() => {
  const channel = new MessageChannel();
  const beat = { last: performance.now(), longest: 0, on: true };
  channel.port1.onmessage = () => {
    const now = performance.now();
    beat.longest = Math.max(beat.longest, now - beat.last);
    beat.last = now;
    if (beat.on) setTimeout(() => channel.port2.postMessage(0), 0);
  };
  channel.port2.postMessage(0);
  window.section3dBeat = beat;
});
const StopHeartbeat = (page) => page.evaluate(() => {
  window.section3dBeat.on = false;
  return window.section3dBeat.longest;
});

async function Measure(kind, folder) {
  const figures = { ready: [], preview: [], previewSilence: [], convert: [], convertSilence: [], core: [] };
  const preview = path.join(folder, "preview.dtr");
  const full = path.join(folder, "full.dtr");
  const session = await PageSession.Open(kind, pagePath, { openPicker: false });
  try {
    for (let round = 0; round < Rounds; ++round) {
      const page = round === 0 ? session.page : await session.NewPage();
      figures.ready.push(await page.evaluate(() => window.section3dPage.timings.ready));
      await StartHeartbeat(page);
      await session.Choose(preview, page);
      await page.waitForFunction(() => window.section3dPage.timings.choose !== undefined);
      figures.preview.push(await page.evaluate(() => window.section3dPage.timings.choose));
      figures.previewSilence.push(await StopHeartbeat(page));
      await session.Choose(full, page);
      await page.evaluate(() => { delete window.section3dPage.timings.convert; });
      await StartHeartbeat(page);
      if (await session.Convert(page) !== "converted") throw new Error("the conversion failed");
      await page.waitForFunction(() => window.section3dPage.timings.convert !== undefined);
      figures.convert.push(await page.evaluate(() => window.section3dPage.timings.convert));
      figures.convertSilence.push(await StopHeartbeat(page));
      figures.core.push(await page.evaluate(() => window.section3dPage.lastConversionMs));
      await session.Downloaded("full.TXT");
      if (round !== 0) await page.close();
    }
  } finally {
    await session.Close();
  }
  return Object.fromEntries(Object.entries(figures).map(([name, values]) => [name, median(values)]));
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "section3d-page-bench-"));
try {
  // 2000 nodes for the preview (1000 × 2, 999 elements); the converter's capacity-full section
  // (500 × 2 nodes, 999 elements: 2000 nodes once layered) for 変換.
  fs.writeFileSync(path.join(folder, "preview.dtr"), stripSection(1000, 999));
  fs.writeFileSync(path.join(folder, "full.dtr"), stripSection(500, 999));
  const native = nativeConversionMs();
  console.log(`native in-process 変換 + 図化用 of the capacity-full section: ${native === null ? "not measured" : ms(native)}`);
  for (const kind of Browsers) {
    const f = await Measure(kind, folder);
    console.log(`${kind.name}: load to ready ${ms(f.ready)}; 2000-node section chosen to preview drawn ${ms(f.preview)}` +
      ` (page silent at most ${ms(f.previewSilence)}); capacity-full 変換 click to 3-D view drawn ${ms(f.convert)}` +
      ` (silent at most ${ms(f.convertSilence)}; the core's part ${ms(f.core)})` +
      (native ? `, ${(f.convert / native).toFixed(1)} × native` : "") +
      `; medians of ${Rounds}`);
  }
} finally {
  fs.rmSync(folder, { recursive: true, force: true });
}
