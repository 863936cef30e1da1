// The page's figures in chromium and firefox-esr, beside the native conversion in one process:
// the page loaded to ready, a 2000-node section chosen to its preview drawn, a capacity-full
// 変換 clicked to its 3-D view drawn, and the longest time that each left the page without an
// answer (a heartbeat in the page that beats on a timer and at every frame); then a section of
// 100,000 nodes at the page's capacity: the same figures, the longest task of every other action
// on it, and the frames a second of the 3-D view turning, as it draws it and with every edge.
// Usage: node web/bench/page-bench.mjs [--large-only] [NATIVE_BENCH]  (section3d-bench, for the
// native figure)
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Browsers, PageSession } from "../tests/browsers.mjs";
import { RegularSection, StripSection as stripSection } from "../tests/random-sections.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const pagePath = path.resolve(root, process.env.SECTION3D_PAGE ?? "build/web/section3d.html");
const largeOnly = process.argv.includes("--large-only");
const nativeBench = process.argv.slice(2).find((argument) => !argument.startsWith("--"));
const Rounds = 7;


// A grid of columns × rows nodes 1 m apart, going down, one quadrilateral in each cell.
const gridSection = (columns, rows) => RegularSection("grid", columns, rows, "--spacing", "1.0", "-1.0");

// The view turned a full circle about its target in frames steps, each frame drawn to the end
// (a pixel read back waits for it): frames a second.
const TurningFramesPerSecond = (page) => page.evaluate(() => {
  const { view } = window.section3dPage;
  const gl = view.renderer.getContext();
  const pixel = new Uint8Array(4);
  const { camera } = view;
  const target = view.controls.target;
  const [x, z] = [camera.position.x - target.x, camera.position.z - target.z];
  const frames = 60;
  const started = performance.now();
  for (let frame = 1; frame <= frames; ++frame) {
    const angle = (2 * Math.PI * frame) / frames;
    camera.position.x = target.x + x * Math.cos(angle) - z * Math.sin(angle);
    camera.position.z = target.z + x * Math.sin(angle) + z * Math.cos(angle);
    camera.lookAt(target);
    view.Render();
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  }
  return (frames * 1000) / (performance.now() - started);
});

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

// Starts the heartbeat; the page's longest silence since then is read by StopHeartbeat. It beats
// on a timer and at every frame that the page paints, and a silence is a time in which neither
// came: a task that holds the page holds both. Either alone says more than the page's tasks:
// Firefox ESR here holds back an empty page's timers for one to two seconds every fourteen or
// so, while its frames run on; Chromium's frames wait for its drawing process, while the page's
// timers run on.
const StartHeartbeat = (page) => page.evaluate(() => {
  const beat = { last: performance.now(), longest: 0, on: true };
  const Beat = () => {
    const now = performance.now();
    beat.longest = Math.max(beat.longest, now - beat.last);
    beat.last = now;
  };
  const OnTimer = () => {
    Beat();
    if (beat.on) setTimeout(OnTimer, 0);
  };
  const OnFrame = () => {
    Beat();
    if (beat.on) requestAnimationFrame(OnFrame);
  };
  setTimeout(OnTimer, 0);
  requestAnimationFrame(OnFrame);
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

// Two frames after now: what an action drew is on screen.
const TwoFrames = (page) => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(() => resolve()));
}));

// The page's longest task while act runs and until done says the action has ended.
async function LongestTask(page, act, done) {
  await StartHeartbeat(page);
  await act();
  await done();
  await TwoFrames(page);
  return StopHeartbeat(page);
}

// Waits until the page's run of the named action has ended and painted.
const ActionEnded = (page, name) => page.waitForFunction((name) => window.section3dPage.timings[name] !== undefined,
  { timeout: 120000 }, name);
const ForgetAction = (page, name) => page.evaluate((name) => { delete window.section3dPage.timings[name]; }, name);

// The longest task of each action after 変換, on the large section: a click on a button that the
// page runs as an action, and the check boxes and 視点を戻す, which draw at once.
async function MeasureActions(session, page) {
  const longest = {};
  const button = async (name, selector, download) => {
    await ForgetAction(page, name);
    longest[name] = await LongestTask(page, () => page.click(selector), async () => {
      await ActionEnded(page, name);
      if (download) await session.Downloaded(download);
    });
  };
  const box = async (name, selector) => {
    longest[name] = await LongestTask(page, () => page.click(selector), () => TwoFrames(page));
  };
  await button("plot", "#plot", "large.PLT");
  await button("vtu", "#vtu", "large.vtu");
  await button("msh", "#msh", "large.msh");
  await button("groups", "#groups", "large.groups");
  if (await page.evaluate(() => Boolean(window.section3dPage.view?.edgeCount))) {
    await box("numbers on", "#numbers");
    await box(".TXT numbers", "#solver-numbers");
    await box("numbers off", "#numbers");
    await box("reset view", "#reset-view");
    await ForgetAction(page, "show-groups");
    longest["groups shown"] = await LongestTask(page, () => page.click("#show-groups"),
      () => ActionEnded(page, "show-groups"));
  }
  await ForgetAction(page, "zoom");
  longest["zoom 200 %"] = await LongestTask(page, () => page.select("#zoom", "2"), () => ActionEnded(page, "zoom"));
  return longest;
}

// The 100,000-node section chosen and converted at the page's capacity, then every other action
// and turned: as drawn, and with every edge.
async function MeasureLarge(kind, file) {
  const session = await PageSession.Open(kind, pagePath, { openPicker: false });
  try {
    const { page } = session;
    // The page's own preparation of the 3-D view, in idle tasks after it is ready, ended before
    // the user's first action: it belongs to the page's start, not to the section.
    await page.waitForFunction(() => window.section3dPage.timings.prepared !== undefined, { timeout: 60000 });
    const preparation = await page.evaluate(() => window.section3dPage.timings.preparation);
    await session.SetText("capacity", "250000");
    await StartHeartbeat(page);
    await session.Choose(file, page);
    await page.waitForFunction(() => window.section3dPage.timings.choose !== undefined);
    const preview = await page.evaluate(() => window.section3dPage.timings.choose);
    const previewSilence = await StopHeartbeat(page);
    await StartHeartbeat(page);
    if (await session.Convert(page) !== "converted") throw new Error("the conversion failed");
    await page.waitForFunction(() => window.section3dPage.timings.convert !== undefined);
    const convert = await page.evaluate(() => window.section3dPage.timings.convert);
    const convertSilence = await StopHeartbeat(page);
    await session.Downloaded("large.TXT");
    const actions = await MeasureActions(session, page);
    if (!(await page.evaluate(() => Boolean(window.section3dPage.view?.edgeCount)))) {
      return { preparation, preview, previewSilence, convert, convertSilence, actions };
    }
    const [edges, limit] = await page.evaluate(() => [window.section3dPage.view.edgeCount, window.section3dPage.viewEdgeLimit]);
    const fps = await TurningFramesPerSecond(page);
    const allEdges = await page.evaluate(async () => {
      const page = window.section3dPage;
      page.view.Show((await page.core.LayeredMesh(2 ** 31 - 1)).data);
      return page.view.edgeCount;
    });
    const allFps = await TurningFramesPerSecond(page);
    return { preparation, preview, previewSilence, convert, convertSilence, actions, edges, limit, fps, allEdges, allFps };
  } finally {
    await session.Close();
  }
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "section3d-page-bench-"));
try {
  // 2000 nodes for the preview (1000 × 2, 999 elements); the converter's capacity-full section
  // (500 × 2 nodes, 999 elements: 2000 nodes once layered) for 変換.
  fs.writeFileSync(path.join(folder, "preview.dtr"), stripSection(1000, 999));
  fs.writeFileSync(path.join(folder, "full.dtr"), stripSection(500, 999));
  const native = largeOnly ? null : nativeConversionMs();
  if (!largeOnly) console.log(`native in-process 変換 + 図化用 of the capacity-full section: ${native === null ? "not measured" : ms(native)}`);
  for (const kind of largeOnly ? [] : Browsers) {
    const f = await Measure(kind, folder);
    console.log(`${kind.name}: load to ready ${ms(f.ready)}; 2000-node section chosen to preview drawn ${ms(f.preview)}` +
      ` (page silent at most ${ms(f.previewSilence)}); capacity-full 変換 click to 3-D view drawn ${ms(f.convert)}` +
      ` (silent at most ${ms(f.convertSilence)}; the core's part ${ms(f.core)})` +
      (native ? `, ${(f.convert / native).toFixed(1)} × native` : "") +
      `; medians of ${Rounds}`);
  }
  // 400 × 250 nodes: one layer of it needs 200,000 nodes, within the page's 250,000.
  const large = path.join(folder, "large.dtr");
  fs.writeFileSync(large, gridSection(400, 250));
  for (const kind of Browsers) {
    const f = await MeasureLarge(kind, large);
    console.log(`${kind.name}, the 3-D view's preparation after the page is ready, each idle task: ` +
      Object.entries(f.preparation).map(([name, value]) => `${name} ${ms(value)}`).join(", "));
    console.log(`${kind.name}, 100,000-node section at 容量 250000: chosen to preview drawn ${ms(f.preview)}` +
      ` (silent at most ${ms(f.previewSilence)}); 変換 click to 3-D view drawn ${ms(f.convert)}` +
      ` (silent at most ${ms(f.convertSilence)})` +
      (f.fps === undefined ? "; no WebGL"
        : `; turning ${f.fps.toFixed(1)} frames/s with the ${f.edges} edges drawn (all up to ${f.limit}),` +
          ` ${f.allFps.toFixed(1)} frames/s with all ${f.allEdges}`));
    console.log(`${kind.name}, 100,000-node section, longest task of each action: ` +
      [["choose", f.previewSilence], ["変換", f.convertSilence], ...Object.entries(f.actions)]
        .map(([name, value]) => `${name} ${ms(value)}`).join(", "));
  }
} finally {
  fs.rmSync(folder, { recursive: true, force: true });
}
