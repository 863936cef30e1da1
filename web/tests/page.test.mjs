// The page in real browsers (Debian's chromium and firefox-esr, no download), opened from
// file://, every case once in each: it draws the section on the window's pixels and quickly,
// saves the native converter's bytes, always converts the file as it is now, offers nothing of
// a failed conversion, says in Japanese what the converter says and what the user must do,
// and sends no request anywhere.
//   SECTION3D_NATIVE_CONVERTER  the native section3d-convert (default build/debug/)
//   SECTION3D_SCREENSHOT        the window's screenshot tool (default build/debug/)
//   SECTION3D_PAGE              the page (default build/web/section3d.html)
import { describe, test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { Browsers, PageSession } from "./browsers.mjs";
import { RegularSection, StripSection as stripSection } from "./random-sections.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const fromRoot = (variable, fallback) => path.resolve(root, process.env[variable] ?? fallback);
const native = fromRoot("SECTION3D_NATIVE_CONVERTER", "build/debug/section3d-convert");
const screenshotTool = fromRoot("SECTION3D_SCREENSHOT", "build/debug/section3d-screenshot");
const pagePath = fromRoot("SECTION3D_PAGE", "build/web/section3d.html");
const embankment = path.join(root, "examples/embankment.dtr");
const Title = "断面データを立体的にコピーする";

// The page speaks Japanese; the native converter does so with the catalogue built beside it.
const japanese = { ...process.env, LANGUAGE: "", LANG: "", LC_MESSAGES: "", LC_ALL: "ja_JP.UTF-8",
  SECTION3D_LOCALEDIR: path.join(path.dirname(native), "locale") };

// The native converter's files and standard error for a copy of a section in a fresh folder.
function convertNatively(name, bytes, args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "section3d-native-"));
  fs.writeFileSync(path.join(folder, name), bytes);
  const result = spawnSync(native, [...args, name], { cwd: folder, env: japanese });
  const files = {};
  for (const file of fs.readdirSync(folder)) files[file] = fs.readFileSync(path.join(folder, file));
  fs.rmSync(folder, { recursive: true, force: true });
  return { status: result.status, stderr: result.stderr.toString("utf8"), files };
}

// The converter's warnings, as the page lists them: without the program's name.
const WarningStart = "section3d-convert: 警告: ";
const warningsOf = (stderr) => stderr.split("\n").filter((line) => line.startsWith(WarningStart))
  .map((line) => line.slice(WarningStart.length));

// The converter's standard error as the page lists it: "NAME:LINE: TEXT" as "LINE 行目: TEXT",
// warnings without the program's name and the word.
const pageLinesOf = (stderr, name) => stderr.split("\n").filter(Boolean).map((line) =>
  (line.startsWith(WarningStart) ? line.slice(WarningStart.length)
    : line.replace(new RegExp(`^${name.replace(".", "\\.")}:(\\d+): `), "$1 行目: ")));

const wedges = path.join(root, "examples/wedges.dtr");

// A file of the test's own, in a folder of its own.
function sectionFile(name, content) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "section3d-section-"));
  const file = path.join(folder, name);
  fs.writeFileSync(file, content);
  return file;
}


// The pure black pixels of a canvas inside a rectangle, as "x,y" from its corner: the section's
// lines. Counted in the browser, as a whole picture is slow to hand over.
function blackInCanvas(canvas, [left, top, w, h]) {
  const data = canvas.getContext("2d").getImageData(left, top, w, h).data;
  const black = [];
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] === 0 && data[i + 1] === 0 && data[i + 2] === 0 && data[i + 3] === 255) black.push(`${(i / 4) % w},${Math.floor(i / 4 / w)}`);
  }
  return black;
}

// The black pixels of a PNG file, decoded by the browser itself.
async function blackInPng(session, file, rectangle) {
  const decoder = await session.browser.newPage();
  try {
    await decoder.goto(pathToFileURL(file).href);
    return new Set(await decoder.evaluate(async (count, rectangle) => {
      const image = document.querySelector("img");
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      canvas.getContext("2d").drawImage(image, 0, 0);
      return new Function(`return ${count}`)()(canvas, rectangle);
    }, blackInCanvas.toString(), rectangle));
  } finally {
    await decoder.close();
  }
}

const blackInPreview = async (page) => new Set(await page.evaluate((count) => {
  const canvas = document.getElementById("preview");
  return new Function(`return ${count}`)()(canvas, [0, 0, canvas.width, canvas.height]);
}, blackInCanvas.toString()));

const previewPicture = (page) => page.$eval("#preview", (canvas) => canvas.toDataURL());

// Pixels of a canvas that are drawn and not white.
// The boundary groups' names written in the 3-D view that run off its side.
const groupNamesCutOff = (page) => page.evaluate(() => {
  const { view } = window.section3dPage;
  return view.groupLabelBoxes.filter(([x, , half]) => x - half < 0 || x + half > view.labels.width).map(([, , , text]) => text);
});

const colouredPixels = (page, id) => page.$eval(id, (canvas) => {
  const copy = document.createElement("canvas");
  copy.width = canvas.width;
  copy.height = canvas.height;
  const context = copy.getContext("2d");
  context.drawImage(canvas, 0, 0);
  const data = context.getImageData(0, 0, copy.width, copy.height).data;
  let count = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i + 3] > 0 && (data[i] < 200 || data[i + 1] < 200 || data[i + 2] < 200)) ++count;
  }
  return count;
});

const NoWebGL = "このブラウザーでは立体図を描けません（WebGL が使えません）。変換と保存はそのまま使えます。";

// Every case, run once in each browser: s is the browser's PageSession.
const Cases = {
  async "the preview's lines fall on the window's pixels"(s) {
    for (const name of ["embankment.dtr", "wedges.dtr"]) {
      const section = path.join(root, "examples", name);
      await s.Choose(section);
      // A name of its own for each picture: Firefox keeps a file:// page it has opened and would
      // show the first section's picture again for the second.
      const shot = path.join(s.downloads, `window-${name}.png`);
      const result = spawnSync(screenshotTool, [section, shot], { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
      assert.equal(result.status, 0, result.stderr.toString());
      // The window's picture sits inside the scroll box's two-pixel sunken frame.
      const inWindow = await blackInPng(s, shot, [1, 52, 634, 377]);
      fs.rmSync(shot);
      const onPage = await blackInPreview(s.page);
      assert.ok(inWindow.size > 500, `the window drew ${name}`);
      const missing = [...inWindow].filter((p) => !onPage.has(p));
      const extra = [...onPage].filter((p) => !inWindow.has(p));
      assert.deepEqual({ missing: missing.slice(0, 10), extra: extra.slice(0, 10) }, { missing: [], extra: [] },
        `${name}: ${missing.length} line pixels missing, ${extra.length} extra of ${inWindow.size}`);
    }
  },

  async "a capacity-full section is drawn at once, and larger on demand"(s) {
    const file = sectionFile("full.dtr", stripSection(1000, 999));
    await s.Choose(file);
    const drawMs = await s.page.evaluate(() => window.section3dPage.lastDrawMs);
    console.log(`${s.kind.name}: capacity-full section drawn in ${drawMs.toFixed(1)} ms`);
    // Replayed line by line with a copy of the canvas each, it took seconds.
    assert.ok(drawMs < 1000, `${drawMs} ms`);
    await s.page.select("#zoom", "4");
    await s.page.waitForFunction(() => document.getElementById("preview").width === 634 * 4);
    assert.equal(await s.page.$eval("#preview", (canvas) => canvas.height), 377 * 4);
    await s.page.select("#zoom", "1");
    await s.page.waitForFunction(() => document.getElementById("preview").width === 634);
  },

  async "変換, 図化用 and the meshes save the native converter's bytes"(s) {
    const bytes = fs.readFileSync(embankment);
    await s.Choose(embankment);
    await s.SetText("layers", "3");
    await s.SetText("pitch", "0.5");
    const expected = convertNatively("embankment.dtr", bytes,
      ["--layers", "3", "--pitch", "0.5", "--plot", "embankment", "--vtu", "embankment.vtu", "--msh", "embankment.msh"]);
    assert.equal(expected.status, 0);
    assert.equal(await s.Convert(), "converted");
    assert.ok((await s.Downloaded("embankment.TXT")).equals(expected.files["embankment.TXT"]), ".TXT");
    assert.match(await s.page.$eval("#saved", (line) => line.textContent),
      /^embankment\.TXT をダウンロードフォルダーに保存しました。/);
    await s.page.click("#plot");
    assert.ok((await s.Downloaded("embankment.PLT")).equals(expected.files["embankment.PLT"]), ".PLT");
    await s.page.click("#vtu");
    assert.ok((await s.Downloaded("embankment.vtu")).equals(expected.files["embankment.vtu"]), ".vtu");
    await s.page.click("#msh");
    assert.ok((await s.Downloaded("embankment.msh")).equals(expected.files["embankment.msh"]), ".msh");
  },

  async "層厚 gives the layers their own thicknesses, as the converter's --heights does"(s) {
    const section = sectionFile("heights.dtr", fs.readFileSync(embankment));
    await s.Choose(section);
    await s.SetText("heights", "0.5*2,1,3*2");
    const expected = convertNatively("heights.dtr", fs.readFileSync(section),
      ["--heights", "0.5*2,1,3*2", "--plot", "heights"]);
    assert.equal(expected.status, 0);
    await s.Convert();
    assert.ok((await s.Downloaded("heights.TXT")).equals(expected.files["heights.TXT"]), ".TXT");
    await s.page.click("#plot");
    assert.ok((await s.Downloaded("heights.PLT")).equals(expected.files["heights.PLT"]), ".PLT");
    await s.SetText("heights", "");
  },

  async "座標を精密に書く writes what --precise writes, 図化用 keeps the 変換's digits, 節点表 is --nodes"(s) {
    // A section in site coordinates: three digits put each row's corners at one point.
    let section = "NODES\r\n";
    for (let n = 0; n < 8; ++n) section += `${n + 1},${35012.345 + 1.5 * (n % 4)},${45.25 + 1.25 * Math.floor(n / 4)}\r\n`;
    section += "ELEMENTS\r\n1,1,2,6,5\r\n2,2,3,7,6\r\n3,3,4,8,7\r\n";
    const file = sectionFile("site.dtr", section);
    const settings = ["--layers", "2", "--pitch", "0.5"];
    const three = convertNatively("site.dtr", section, settings);
    const precise = convertNatively("site.dtr", section, [...settings, "--precise", "--plot", "site", "--nodes", "site.csv"]);
    assert.equal(precise.status, 0);
    await s.Choose(file);
    await s.SetText("layers", "2");
    await s.SetText("pitch", "0.5");
    const label = await s.page.$eval("#precise", (box) => ({ checked: box.checked, text: box.labels[0].textContent.trim(), tip: box.labels[0].title }));
    assert.equal(label.checked, false, "off until ticked");
    // Off, the warnings are the converter's, the last naming the box where the converter names --precise.
    assert.equal(await s.Convert(), "converted");
    assert.ok((await s.Downloaded("site.TXT")).equals(three.files["site.TXT"]), "three digits");
    const warnings = warningsOf(three.stderr);
    assert.ok(warnings.at(-1)?.includes("--precise"), three.stderr);
    const { messages } = await s.Shown();
    assert.deepEqual(messages, warnings.map((line) => line.replace("--precise", `［${label.text}］`)));
    await s.page.click("#precise");
    assert.equal(await s.Convert(), "converted");
    assert.ok((await s.Downloaded("site.TXT")).equals(precise.files["site.TXT"]), ".TXT");
    assert.deepEqual((await s.Shown()).messages, warningsOf(precise.stderr));
    // Unticked after the 変換, which 図化用 still plots with the digits it wrote.
    await s.page.click("#precise");
    await s.page.click("#plot");
    assert.ok((await s.Downloaded("site.PLT")).equals(precise.files["site.PLT"]), ".PLT");
    await s.page.click("#nodes");
    assert.ok((await s.Downloaded("site.csv")).equals(precise.files["site.csv"]), "the node table");
    // The box's tip says what --help says of --precise, in the same words.
    const help = spawnSync(native, ["--help"], { env: japanese }).stdout.toString("utf8").split("\n");
    const first = help.findIndex((line) => line.startsWith("  --precise "));
    assert.ok(first >= 0, "--help names --precise");
    const rest = help.slice(first + 1).findIndex((line) => !line.startsWith(" ".repeat(18)));
    const words = (text) => text.replace(/\s+/g, "");
    assert.equal(words(label.tip), words(help.slice(first, first + 1 + rest).join("").replace("--precise", "")));
    await s.SetText("layers", "1");
    await s.SetText("pitch", "1.0");
  },

  async "the 3-D view draws the layered mesh, its legend, and the numbers on demand"(s) {
    await s.Choose(embankment);
    await s.SetText("layers", "3");
    await s.SetText("pitch", "0.5");
    await s.Convert();
    await s.Downloaded("embankment.TXT");
    const legend = await s.page.$$eval("#legend span", (entries) => entries.map((entry) => entry.textContent));
    const missing = await s.page.$eval("#view-missing", (line) => (line.hidden ? null : line.textContent));
    if (!s.kind.hasWebGL) {
      // Headless Firefox has no WebGL: the one line, checked on its own below.
      assert.equal(missing, NoWebGL);
      return;
    }
    assert.equal(missing, null);
    assert.deepEqual(legend, ["第 1 層", "第 2 層", "第 3 層"]);
    const edges = Number(await s.page.$eval("body", (body) => body.dataset.edges));
    assert.ok(edges > 100, `${edges} edges`);
    assert.ok((await colouredPixels(s.page, "#view")) > 2000, "edges drawn");
    assert.equal(await colouredPixels(s.page, "#labels"), 0, "no numbers until asked");
    await s.page.click("#numbers");
    const sectionNumbers = await s.page.$eval("#labels", (canvas) => canvas.toDataURL());
    assert.ok((await colouredPixels(s.page, "#labels")) > 500, "numbers drawn");
    await s.page.click("#solver-numbers");
    assert.notEqual(await s.page.$eval("#labels", (canvas) => canvas.toDataURL()), sectionNumbers,
      "the solver's numbers differ from the section's");
    await s.page.click("#solver-numbers");
    // Turned with the keyboard and the mouse, then put back by 視点を戻す.
    const first = await s.page.$eval("#view", (canvas) => canvas.toDataURL());
    await s.page.focus("#view");
    await s.page.keyboard.press("ArrowLeft");
    const box = await (await s.page.$("#view")).boundingBox();
    await s.page.mouse.move(box.x + 300, box.y + 200);
    await s.page.mouse.down();
    await s.page.mouse.move(box.x + 360, box.y + 230, { steps: 5 });
    await s.page.mouse.up();
    assert.notEqual(await s.page.$eval("#view", (canvas) => canvas.toDataURL()), first, "the view turns");
    await s.page.click("#reset-view");
    await s.page.click("#numbers");
    if (s.kind.name === "chromium") {
      const screenshot = process.env.SECTION3D_WEB_SCREENSHOT ?? path.join(path.dirname(pagePath), "web.png");
      // As on the users' common screen, where the picture and the view stand side by side.
      await s.page.setViewport({ width: 1366, height: 768 });
      await s.page.screenshot({ path: screenshot, fullPage: true });
      await s.page.setViewport({ width: 780, height: 1060 });
    }
  },

  async "the boundary groups: the converter's --groups list, and drawn in the 3-D view on demand"(s) {
    await s.Choose(embankment);
    await s.SetText("layers", "3");
    await s.SetText("pitch", "0.5");
    const expected = convertNatively("embankment.dtr", fs.readFileSync(embankment),
      ["--layers", "3", "--pitch", "0.5", "--groups", "embankment.groups"]);
    assert.equal(expected.status, 0);
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("embankment.TXT");
    await s.page.click("#groups");
    assert.ok((await s.Downloaded("embankment.groups")).equals(expected.files["embankment.groups"]), ".groups");
    if (s.kind.hasWebGL) {
      const groupCount = expected.files["embankment.groups"].toString().split("\r\n").filter(Boolean).length;
      const plain = await s.page.$eval("#view", (canvas) => canvas.toDataURL());
      assert.equal(await colouredPixels(s.page, "#labels"), 0);
      await s.page.click("#show-groups");
      await s.page.waitForSelector("body[data-groups]");
      assert.equal(Number(await s.page.$eval("body", (body) => body.dataset.groups)), groupCount);
      assert.ok((await colouredPixels(s.page, "#labels")) > 200, "the groups' names");
      assert.deepEqual(await groupNamesCutOff(s.page), [], "every name whole in the view");
      assert.notEqual(await s.page.$eval("#view", (canvas) => canvas.toDataURL()), plain, "the groups' faces");
      // The names read on their white halo, and with the numbers on, no number falls on a name.
      await s.page.click("#numbers");
      const { darkest, overprinted, numbers } = await s.page.evaluate(() => {
        const { view } = window.section3dPage;
        const context = document.createElement("canvas").getContext("2d");
        const luminance = (style) => {
          context.fillStyle = style;  // read back as #rrggbb
          const [r, g, b] = context.fillStyle.match(/[\da-f]{2}/g).map((c) => parseInt(c, 16) / 255)
            .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
          return 0.2126 * r + 0.7152 * g + 0.0722 * b;
        };
        const meets = ([x, y, w, h], [l, t, r, b]) => x < r && x + w > l && y < b && y + h > t;
        const names = view.groupLabelBoxes.map(([x, y, half]) => [x - half, y - 11, x + half, y + 2]);
        return {
          darkest: Math.max(...view.groupLabels.map((label) => luminance(label.colour))),
          overprinted: view.numberBoxes.filter((box) => names.some((name) => meets(box, name))).length,
          numbers: view.numberBoxes.length,
        };
      });
      assert.ok(1.05 / (darkest + 0.05) >= 4.5, `contrast with white ${1.05 / (darkest + 0.05)}`);
      assert.ok(numbers > 20, `${numbers} numbers`);
      assert.equal(overprinted, 0, "numbers on the groups' names");
      await s.page.click("#numbers");
      // Still shown after the next 変換, and gone when unchecked.
      assert.equal(await s.Convert(), "converted");
      await s.Downloaded("embankment.TXT");
      assert.ok((await colouredPixels(s.page, "#labels")) > 200, "shown after the next 変換");
      await s.page.click("#show-groups");
      await s.page.waitForFunction(() => !("groups" in document.body.dataset));
      assert.equal(await s.page.$eval("#view", (canvas) => canvas.toDataURL()), plain);
      assert.equal(await colouredPixels(s.page, "#labels"), 0);
    }
    // A solid with a repeated corner adds no face, and the list says so as the converter does.
    const section = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n2,1,2,2,3\r\n";
    const faulty = convertNatively("repeated.dtr", section, ["--layers", "2", "--groups", "repeated.groups"]);
    assert.equal(faulty.status, 0);
    await s.Choose(sectionFile("repeated.dtr", section));
    await s.SetText("layers", "2");
    await s.SetText("pitch", "1.0");
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("repeated.TXT");
    await s.page.click("#groups");
    assert.ok((await s.Downloaded("repeated.groups")).equals(faulty.files["repeated.groups"]), "faulty .groups");
    assert.deepEqual((await s.Shown()).messages, warningsOf(faulty.stderr));
    await s.SetText("layers", "1");
  },

  async "the 3-D view shows a deep mesh whole, also after 視点を戻す, with the groups named in Japanese apart"(s) {
    if (!s.kind.hasWebGL) return;
    // Every node's place on screen, from the view's own camera.
    const outside = () => s.page.evaluate(() => {
      const { view } = window.section3dPage;
      view.camera.updateMatrixWorld();
      const places = view.places;
      let count = 0;
      for (let i = 0; i < places.length; i += 3) {
        const v = view.camera.position.clone().set(places[i], places[i + 1], places[i + 2]).project(view.camera);
        if (Math.abs(v.x) > 1 || Math.abs(v.y) > 1 || v.z < -1 || v.z > 1) ++count;
      }
      return count;
    });
    await s.Choose(embankment);
    await s.SetText("layers", "12");
    await s.SetText("pitch", "5");
    await s.SetText("capacity", "10000");
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("embankment.TXT");
    assert.equal(await outside(), 0, "every node in the first view");
    const box = await (await s.page.$("#view")).boundingBox();
    await s.page.mouse.move(box.x + 300, box.y + 200);
    await s.page.mouse.down();
    await s.page.mouse.move(box.x + 420, box.y + 260, { steps: 5 });
    await s.page.mouse.up();
    await s.page.mouse.wheel({ deltaY: -600 });
    await s.page.click("#reset-view");
    assert.equal(await outside(), 0, "every node after 視点を戻す");
    await s.page.click("#show-groups");
    await s.page.waitForSelector("body[data-groups]");
    const labels = await s.page.evaluate(() => window.section3dPage.view.groupLabelBoxes.map(([x, y, half, text]) => ({ x, y, half, text })));
    assert.equal(labels.length, Number(await s.page.$eval("body", (body) => body.dataset.groups)), "every name written");
    assert.deepEqual(labels.slice(0, 3).map((label) => label.text.replace(/\d+/g, "N")),
      ["前面（断面）", "背面（最後の層の奥）", "側面 N（節点 N～N）"]);
    for (const [i, a] of labels.entries()) {
      for (const b of labels.slice(i + 1)) {
        assert.ok(Math.abs(a.x - b.x) >= a.half + b.half || Math.abs(a.y - b.y) >= 15, `${a.text} over ${b.text}`);
      }
    }
    assert.deepEqual(await groupNamesCutOff(s.page), [], "every name whole in the view");
    await s.page.click("#show-groups");
    await s.page.waitForFunction(() => !("groups" in document.body.dataset));
    await s.SetText("layers", "1");
    await s.SetText("pitch", "1.0");
    await s.SetText("capacity", "2000");
  },

  async "a big section's front and back are filled as one picture, its hole left open"(s) {
    if (!s.kind.hasWebGL) return;
    // 160 × 80 nodes less a hole of 40 × 20 cells in its lower half: 11,761 quadrilaterals, far past what the
    // view draws face by face.
    const [grid, elements] = RegularSection("grid", 160, 80).split("ELEMENTS\r\n");
    const kept = elements.split("\r\n").filter(Boolean).map((line) => line.split(",")).filter(([, a]) => {
      const [row, column] = [Math.floor((a - 1) / 160), (a - 1) % 160];
      return !(row >= 10 && row < 30 && column >= 60 && column < 100);
    });
    const text = `${grid}ELEMENTS\r\n${kept.map(([, ...corners], i) => `${i + 1},${corners.join(",")}\r\n`).join("")}`;
    await s.Choose(sectionFile("holed.dtr", text));
    await s.SetText("capacity", "30000");
    assert.equal(await s.Convert(), "converted");
    // Once saved: the line that says so moves the controls below it down, the box with them.
    await s.Downloaded("holed.TXT");
    await s.page.click("#show-groups");
    await s.page.waitForSelector("body[data-groups]");
    // The colour on screen at a place of the section (X, Z), on its front.
    const colourAt = (x, z) => s.page.evaluate(([x, z]) => {
      const { view } = window.section3dPage;
      const place = new view.camera.position.constructor(...view.ViewPlace([x, 0, z])).project(view.camera);
      const canvas = view.renderer.domElement;
      const copy = document.createElement("canvas");
      [copy.width, copy.height] = [canvas.width, canvas.height];
      const context = copy.getContext("2d");
      context.drawImage(canvas, 0, 0);
      const [px, py] = [(place.x + 1) / 2 * canvas.width, (1 - place.y) / 2 * canvas.height];
      return Array.from(context.getImageData(Math.round(px), Math.round(py), 1, 1).data);
    }, [x, z]);
    // The hole lies low in the section: a picture upside down would show it high.
    assert.deepEqual(await colourAt(80, 20), [255, 255, 255, 255], "the hole");
    assert.notDeepEqual(await colourAt(80, 59), [255, 255, 255, 255], "the section above the hole");
    assert.notDeepEqual(await colourAt(30, 20), [255, 255, 255, 255], "the section beside the hole");
    await s.page.click("#show-groups");
    await s.page.waitForFunction(() => !("groups" in document.body.dataset));
    await s.SetText("capacity", "2000");
  },

  async "the 3-D view writes the section's numbers once, and only numbers that can be read"(s) {
    if (!s.kind.hasWebGL) return;
    const written = () => s.page.evaluate(() => window.section3dPage.view.numberBoxes.length);
    const note = () => s.page.$eval("#numbers-note", (line) => (line.hidden ? "" : line.textContent));
    // The embankment's 43 nodes and 40 elements, in three layers: each section number once.
    await s.Choose(embankment);
    await s.SetText("layers", "3");
    await s.SetText("pitch", "5");
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("embankment.TXT");
    await s.page.click("#numbers");
    const sectionWritten = await written();
    assert.ok(sectionWritten > 20 && sectionWritten <= 43 + 40, `${sectionWritten} section numbers`);
    await s.page.click("#solver-numbers");
    assert.ok((await written()) > sectionWritten, "the solver file's numbers, on every plane");
    await s.page.click("#solver-numbers");
    // A strip of 2000 nodes in the view's width: most numbers would overlap, and the page says
    // that it leaves them out.
    await s.Choose(sectionFile("strip.dtr", stripSection(1000, 999)));
    await s.SetText("layers", "1");
    await s.SetText("capacity", "5000");
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("strip.TXT");
    assert.ok((await written()) < 1000, `${await written()} of 2999 numbers`);
    assert.equal(await note(), "番号が重なる所は省いています。ホイールで拡大すると、省いた番号も表示されます。");
    // 6000 nodes and 2999 elements on screen: none written, and the page says how many it writes;
    // zoomed in with the wheel, the numbers come back.
    await s.Choose(sectionFile("long.dtr", stripSection(3000, 2999)));
    await s.SetText("capacity", "20000");
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("long.TXT");
    assert.equal(await written(), 0);
    assert.equal(await note(), "画面内の節点と要素が多すぎるため、番号を表示していません。ホイールで拡大し、画面内の番号が 5000 個以下になると表示されます。");
    const box = await (await s.page.$("#view")).boundingBox();
    await s.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    for (let step = 0; step < 40 && (await written()) === 0; ++step) {
      await s.page.mouse.wheel({ deltaY: -100 });
      await s.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    }
    assert.ok((await written()) > 20, `${await written()} numbers zoomed in`);
    assert.notEqual(await note(), "画面内の節点と要素が多すぎるため、番号を表示していません。ホイールで拡大し、画面内の番号が 5000 個以下になると表示されます。");
    await s.page.click("#numbers");
    assert.equal(await note(), "");
    await s.SetText("pitch", "1.0");
    await s.SetText("capacity", "2000");
  },

  async "past what the browser turns smoothly, the 3-D view draws the outer edges and says so"(s) {
    if (!s.kind.hasWebGL) return;
    await s.Choose(embankment);
    await s.SetText("layers", "3");
    await s.SetText("pitch", "0.5");
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("embankment.TXT");
    const all = Number(await s.page.$eval("body", (body) => body.dataset.edges));
    assert.equal(await s.page.$eval("#view-note", (note) => note.hidden), true);
    const limit = await s.page.evaluate(() => window.section3dPage.viewEdgeLimit);
    await s.page.evaluate(() => { window.section3dPage.viewEdgeLimit = 10; });
    try {
      assert.equal(await s.Convert(), "converted");
      await s.Downloaded("embankment.TXT");
      const outer = Number(await s.page.$eval("body", (body) => body.dataset.edges));
      assert.ok(outer > 0 && outer < all, `${outer} of ${all}`);
      assert.equal(await s.page.$eval("#view-note", (note) => (note.hidden ? "" : note.textContent)),
        `辺が ${all} 本と多く、すべて描くとこのブラウザーでは滑らかに回せないため、外周の辺と各層の境の外形（${outer} 本）だけを描いています。`);
      assert.ok((await colouredPixels(s.page, "#view")) > 500, "outer edges drawn");
      // The outer edges join exactly the nodes of the outline's groups, the side of the mesh.
      const { edgeNodes, groupNodes } = await s.page.evaluate(async () => {
        const { core } = window.section3dPage;
        const edgeNodes = [...new Set((await core.LayeredMesh(10)).data.edges)].sort((a, b) => a - b);
        const groups = (await core.BoundaryGroups()).data.groups.filter((group) => group.name.startsWith("Outline"));
        const groupNodes = [...new Set(groups.flatMap((group) => [...group.triangles]))].sort((a, b) => a - b);
        return { edgeNodes, groupNodes };
      });
      assert.deepEqual(edgeNodes, groupNodes);
    } finally {
      await s.page.evaluate((limit) => { window.section3dPage.viewEdgeLimit = limit; }, limit);
    }
    await s.SetText("layers", "1");
    await s.SetText("pitch", "1.0");
  },

  async "without WebGL the 3-D view says so in one line, and the rest works"(s) {
    const page = await s.NewPage(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : getContext.call(this, type, ...rest);
      };
    });
    try {
      await s.Choose(embankment, page);
      assert.equal(await s.Convert(page), "converted");
      await s.Downloaded("embankment.TXT");
      assert.equal(await page.$eval("#view-missing", (line) => line.textContent), NoWebGL);
      assert.deepEqual(await s.Shown(page), { failure: "", messages: [], exports: true, view: true });
      await page.click("#vtu");
      assert.ok((await s.Downloaded("embankment.vtu")).length > 1000);
    } finally {
      await page.close();
    }
  },

  async "choosing the same file again reads and draws it as it is now"(s) {
    const file = sectionFile("edited.dtr", stripSection(3, 2));
    await s.Choose(file);
    const before = await previewPicture(s.page);
    if (!s.kind.hasOpenPicker) {
      // A browser tells of a choice only when the chooser's value changes, and the driver tells
      // of every choice: an emptied chooser is what makes choosing the same file a change.
      assert.equal(await s.page.$eval("#chooser", (input) => input.value), "");
    }
    fs.writeFileSync(file, stripSection(6, 5));
    await s.Choose(file);
    assert.notEqual(await previewPicture(s.page), before, "the edited section is drawn");
  },

  async "変換 converts the file as it is now, not as it was chosen"(s) {
    const file = sectionFile("later.dtr", stripSection(3, 2));
    await s.Choose(file);
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("later.TXT");
    const edited = stripSection(8, 7);
    fs.writeFileSync(file, edited);
    await s.SetText("layers", "2");
    await s.SetText("pitch", "1.0");
    const expected = convertNatively("later.dtr", edited, ["--layers", "2"]);
    assert.equal(await s.Convert(), "converted");
    assert.ok((await s.Downloaded("later.TXT")).equals(expected.files["later.TXT"]), "the edited file's .TXT");
    // A file that is gone is said to be so, and nothing of it stays on offer.
    fs.rmSync(file);
    assert.equal(await s.Convert(), "failed");
    const shown = await s.Shown();
    assert.match(shown.failure, /^断面データを立体的にコピーする: ファイル「later\.dtr」を読み込めません。/);
    assert.equal(shown.exports, false);
    assert.equal(shown.view, false);
  },

  async "a failed 変換 offers nothing of the last one, 図化用 included"(s) {
    await s.Choose(embankment);
    await s.SetText("layers", "3");
    await s.SetText("pitch", "0.5");
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("embankment.TXT");
    await s.SetText("layers", "48");
    const expected = convertNatively("embankment.dtr", fs.readFileSync(embankment), ["--layers", "48", "--pitch", "0.5"]);
    assert.equal(expected.status, 1);
    // "section3d-convert: 範囲チェックエラー." then the capacity explanation, whose setting is the
    // page's 容量 where the converter names --capacity.
    const [failure, explanation] = expected.stderr.trimEnd().split("\n")
      .map((line) => line.replace(/^section3d-convert: /, "").replace("--capacity", "容量"));
    assert.equal(await s.Convert(), "failed");
    const shown = await s.Shown();
    assert.deepEqual(shown, { failure: `${Title}: ${failure}`, messages: [explanation], exports: false, view: false });
    // The window would plot the store as the failure left it: layer 1 of 3, or a store half
    // rewritten. The page offers nothing, and the core would save nothing if asked.
    assert.equal(await s.page.$eval("#plot", (button) => button.disabled), true);
    await s.page.click("#vtu").catch(() => {});
    const plotted = await s.page.evaluate(async () => (await window.section3dPage.core.Plot("embankment.PLT")).data);
    assert.deepEqual(plotted, { written: false });
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.ok(!s.DownloadedNames().some((name) => /\.(vtu|PLT)$/.test(name)), "nothing of the failed 変換");
    assert.deepEqual(await s.Shown(), shown);
    await s.SetText("layers", "1");
    // The next good 変換 offers it all again.
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("embankment.TXT");
    assert.equal(await s.page.$eval("#plot", (button) => button.disabled), false);
  },

  async "the same file and settings give the converter's bytes, whatever was chosen before"(s) {
    // Three numbers that cannot be read: the converter, with a store of its own, leaves them 0.
    const faulty = "NODES\r\n1,0,0\r\n2,x,0\r\n3,1,y\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,z\r\n";
    const expected = convertNatively("unreadable.dtr", faulty, ["--plot", "unreadable"]);
    assert.equal(expected.status, 0);
    const file = sectionFile("unreadable.dtr", faulty);
    // Before it, in one sequence: wedges converted into two layers, the embankment chosen.
    await s.Choose(wedges);
    await s.SetText("layers", "2");
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("wedges.TXT");
    await s.Choose(embankment);
    await s.Choose(file);
    await s.SetText("layers", "1");
    await s.SetText("pitch", "1.0");
    assert.equal(await s.Convert(), "converted");
    assert.ok((await s.Downloaded("unreadable.TXT")).equals(expected.files["unreadable.TXT"]), ".TXT");
    assert.deepEqual((await s.Shown()).messages, pageLinesOf(expected.stderr, "unreadable.dtr"));
    await s.page.click("#plot");
    assert.ok((await s.Downloaded("unreadable.PLT")).equals(expected.files["unreadable.PLT"]), ".PLT");
  },

  async "図化用 saves the last complete 変換 of the file on screen, or nothing and says why"(s) {
    await s.Choose(embankment);
    await s.SetText("layers", "3");
    await s.SetText("pitch", "1.0");
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("embankment.TXT");
    // Another file chosen: the embankment's solids are not its mesh.
    await s.Choose(wedges);
    await s.page.evaluate(() => { delete document.body.dataset.plotted; });
    await s.page.click("#plot");
    await s.page.waitForSelector("body[data-plotted]");
    assert.equal(await s.page.$eval("body", (body) => body.dataset.plotted), "");
    assert.equal((await s.Shown()).messages.at(-1),
      "図化用のデータと書き出すメッシュは、表示中のファイルを変換して作ります。先に［変換］を押してください。");
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.ok(!s.DownloadedNames().some((name) => name.endsWith(".PLT")), "no plot of no mesh");
    // Converted, it is wedges' own.
    const expected = convertNatively("wedges.dtr", fs.readFileSync(wedges), ["--layers", "3", "--plot", "wedges"]);
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("wedges.TXT");
    await s.page.click("#plot");
    assert.ok((await s.Downloaded("wedges.PLT")).equals(expected.files["wedges.PLT"]), ".PLT");
    await s.SetText("layers", "1");
  },

  async "every zoom of the preview holds the whole section, centred"(s) {
    await s.Choose(embankment);
    for (const zoom of [1, 2, 4]) {
      await s.page.select("#zoom", String(zoom));
      await s.page.waitForFunction((w) => document.getElementById("preview").width === w, {}, 634 * zoom);
      await s.page.waitForFunction(() => !document.body.classList.contains("busy"));
      // The box of the section's lines, and its margins on each side.
      const { width, height, box } = await s.page.evaluate((count) => {
        const canvas = document.getElementById("preview");
        const black = new Function(`return ${count}`)()(canvas, [0, 0, canvas.width, canvas.height]);
        const xs = black.map((p) => Number(p.split(",")[0]));
        const ys = black.map((p) => Number(p.split(",")[1]));
        const low = (values) => values.reduce((a, b) => Math.min(a, b));
        const high = (values) => values.reduce((a, b) => Math.max(a, b));
        return { width: canvas.width, height: canvas.height, box: [low(xs), low(ys), high(xs), high(ys)] };
      }, blackInCanvas.toString());
      const [left, top, right, bottom] = box;
      const margins = [left, width - 1 - right, top, height - 1 - bottom];
      assert.ok(margins.every((m) => m > 0), `${zoom * 100} %: ${margins}`);
      assert.ok(Math.abs(margins[0] - margins[1]) <= 2 * zoom && Math.abs(margins[2] - margins[3]) <= 2 * zoom,
        `${zoom * 100} %: margins ${margins}`);
    }
    await s.page.select("#zoom", "1");
    await s.page.waitForFunction(() => document.getElementById("preview").width === 634);
  },

  async "a section read again at another 容量 is drawn again: when 容量 changes, or at 変換"(s) {
    // 2,050 nodes: beyond the default capacity, the read stops at node 2001 and nothing is drawn.
    const file = sectionFile("big.dtr", stripSection(1025, 1024));
    await s.SetText("layers", "1");
    for (const redraw of ["change", "変換", "change and 変換 at once"]) {
      await s.SetText("capacity", "2000");
      await s.Choose(file);
      assert.equal((await s.Shown()).failure, `${Title}: 範囲チェックエラー.`);
      assert.equal((await blackInPreview(s.page)).size, 0, "nothing drawn at 2000");
      if (redraw === "change") {
        await s.page.$eval("#capacity", (box) => {
          box.value = "5000";
          box.dispatchEvent(new Event("change"));
        });
        await s.page.waitForFunction(() => document.getElementById("failure").textContent === "");
      } else if (redraw === "変換") {
        await s.SetText("capacity", "5000");
        assert.equal(await s.Convert(), "converted");
        await s.Downloaded("big.TXT");
      } else {
        // The box's change redraws the section as the click on 変換 takes the focus: the click
        // comes while the page is busy, and waits its turn.
        await s.page.$eval("#capacity", (box) => {
          document.body.dataset.state = "converting";
          box.value = "5000";
          box.dispatchEvent(new Event("change"));
          document.getElementById("convert").click();
        });
        await s.page.waitForSelector("body[data-state=converted], body[data-state=failed]");
        assert.equal(await s.page.$eval("body", (body) => body.dataset.state), "converted");
        await s.Downloaded("big.TXT");
      }
      assert.ok((await blackInPreview(s.page)).size > 1000, `drawn after the ${redraw}`);
    }
    await s.SetText("capacity", "2000");
  },

  async "a change of 容量 withdraws the 変換 made at the last one, as a failed 変換 does"(s) {
    const file = sectionFile("big.dtr", stripSection(1025, 1024));
    const changeCapacity = (capacity, state) => s.page.$eval("#capacity", (box, text, awaited) => {
      document.body.dataset.state = `not ${awaited}`;
      box.value = text;
      box.dispatchEvent(new Event("change"));
    }, capacity, state).then(() => s.page.waitForSelector(`body[data-state=${state}]`));
    await s.SetText("layers", "1");
    await s.SetText("capacity", "5000");
    await s.Choose(file);
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("big.TXT");
    await changeCapacity("2000", "failed");
    const shown = await s.Shown();
    assert.deepEqual({ ...shown, messages: [] },
      { failure: `${Title}: 範囲チェックエラー.`, messages: [], exports: false, view: false });
    assert.equal(await s.page.$eval("#plot", (button) => button.disabled), true);
    // Nor does the core keep it for 図化用.
    const plotted = await s.page.evaluate(async () => (await window.section3dPage.core.Plot("big.PLT")).data);
    assert.deepEqual(plotted, { written: false });
    // At a capacity that holds it again, the section is drawn, and 変換 offers it all again.
    await changeCapacity("5000", "drawn");
    assert.deepEqual(await s.Shown(), { failure: "", messages: [], exports: false, view: false });
    assert.equal(await s.Convert(), "converted");
    await s.Downloaded("big.TXT");
    assert.equal((await s.Shown()).exports, true);
    await s.SetText("capacity", "2000");
  },

  async "変換 and 図化用 clicked at once both run, in order"(s) {
    await s.Choose(embankment);
    await s.SetText("layers", "2");
    const expected = convertNatively("embankment.dtr", fs.readFileSync(embankment), ["--layers", "2", "--plot", "embankment"]);
    await s.page.evaluate(() => {
      delete document.body.dataset.plotted;
      document.getElementById("convert").click();
      document.getElementById("plot").click();
    });
    await s.page.waitForSelector("body[data-plotted]");
    assert.ok((await s.Downloaded("embankment.TXT")).equals(expected.files["embankment.TXT"]), ".TXT");
    assert.ok((await s.Downloaded("embankment.PLT")).equals(expected.files["embankment.PLT"]), ".PLT");
    await s.SetText("layers", "1");
  },

  async "図化用 after a 変換 of no layer saves the converter's empty plot file and says it is empty"(s) {
    await s.Choose(embankment);
    for (const layers of ["0", "-3", "$FFFFFFFF"]) {
      await s.SetText("layers", layers);
      const expected = convertNatively("embankment.dtr", fs.readFileSync(embankment), ["--layers", layers, "--plot", "embankment"]);
      assert.equal(expected.status, 0, expected.stderr);
      assert.equal(expected.files["embankment.PLT"].length, 0, layers);
      assert.equal(await s.Convert(), "converted", layers);
      assert.ok((await s.Downloaded("embankment.TXT")).equals(expected.files["embankment.TXT"]), `${layers}: .TXT`);
      await s.page.evaluate(() => { delete document.body.dataset.plotted; });
      await s.page.click("#plot");
      await s.page.waitForSelector("body[data-plotted]");
      assert.equal(await s.page.$eval("body", (body) => body.dataset.plotted), "embankment.PLT", layers);
      assert.equal((await s.Downloaded("embankment.PLT")).length, 0, layers);
      assert.equal((await s.Shown()).messages.at(-1), "層または要素がないため、保存した図化用のデータは空（0 バイト）です。", layers);
    }
    await s.SetText("layers", "1");
  },

  async "the 3-D view stands beside the preview wherever the window has room, whole in it"(s) {
    await s.Choose(embankment);
    for (const [width, height] of [[1366, 768], [1920, 1080], [800, 1000]]) {
      await s.page.setViewport({ width, height });
      // After a 変換: the line of the saved file is the longest line of the left column.
      assert.equal(await s.Convert(), "converted");
      await s.Downloaded("embankment.TXT");
      const box = await s.page.evaluate(() => {
        const rect = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
        return { side: rect(".section-side"), saved: rect("#saved"), view: rect("#view-box .view"),
          capacityLabel: rect("label[for=capacity]"), capacity: rect("#capacity"),
          scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
          window: [window.innerWidth, window.innerHeight] };
      });
      const label = `${width} × ${height}: ${JSON.stringify(box)}`;
      const middle = (r) => r.top + r.height / 2;
      assert.ok(Math.abs(middle(box.capacityLabel) - middle(box.capacity)) < 4, `容量 and its box on one row, ${label}`);
      assert.ok(box.capacityLabel.right <= box.capacity.left, `容量 before its box, ${label}`);
      assert.ok(box.saved.right <= box.side.right, `the saved line within the column, ${label}`);
      assert.ok(box.scroll[0] <= box.window[0], `no scrolling across, ${label}`);
      if (width >= 1366) {
        assert.ok(box.view.left >= box.side.right, `beside the preview, ${label}`);
        assert.ok(box.view.top >= 0 && box.view.bottom <= box.window[1] && box.view.right <= box.window[0],
          `the view whole in the window, ${label}`);
      } else {
        assert.ok(box.view.top >= box.side.bottom, `below the preview, ${label}`);
      }
    }
    await s.page.setViewport({ width: 780, height: 1060 });
  },

  async "a blank 3-D view says why: no solid, or coordinates beyond what it can draw"(s) {
    if (!s.kind.hasWebGL) return;
    const blank = () => s.page.$eval("#view-blank", (note) => (note.hidden ? "" : note.textContent));
    const huge = sectionFile("huge.dtr", "NODES\r\n1,-1e308,0\r\n2,1e308,0\r\n3,1e308,1\r\n4,-1e308,1\r\nELEMENTS\r\n1,1,2,3,4\r\n");
    const cases = [
      [embankment, "0", "変換で立体ができなかった（層または要素がない）ため、立体図に描くものがありません。"],
      [embankment, "2", ""],
      [huge, "1", "座標の値が大きすぎるか離れすぎているため、立体図に描けません。保存するファイルには影響ありません。"],
      [embankment, "1", ""],
    ];
    for (const [file, layers, why] of cases) {
      await s.Choose(file);
      await s.SetText("layers", layers);
      assert.equal(await s.Convert(), "converted");
      await s.Downloaded(path.basename(file).replace(/\.dtr$/, ".TXT"));
      assert.equal(await blank(), why, `${path.basename(file)}, ${layers} layers`);
      if (why === "") assert.ok(await colouredPixels(s.page, "#view") > 1000, "the mesh drawn");
    }
  },

  async "a described low-level failure comes with what the page can tell of its cause, first"(s) {
    const corners = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\n";
    const cases = [
      // The failure, and the line before every other, when chosen and at 変換 (which reads it
      // again; the preview's own failures are not 変換's).
      ["ends.dtr", `${corners}ELEMENTS`, "リストのインデックスが範囲を超えています (6)",
        "ファイルは 6 行で終わっていて、要素の行がありません。ELEMENTS の行とそのあとに要素の行があるか確かめてください。", true],
      ["nul.dtr", `${corners}ELE\0MENTS\r\n1,1,2,3,4\r\n`, "リストのインデックスが範囲を超えています (6)",
        "ファイルの 6 行目に NUL 文字（バイト 0）があり、ファイルはそこで終わっているものとして読まれたため、要素の行まで読めませんでした。", true],
      ["upright.dtr", "NODES\r\n1,5,0\r\n2,5,1\r\n3,5,2\r\nELEMENTS\r\n1,1,2,3,0\r\n", "0 による浮動小数点数除算.",
        "すべての節点の X 座標が同じ（読めない座標は 0 として読みます）ため、断面に幅がなく、断面図の縮尺を決められません。", false],
      ["flat.dtr", "NODES\r\n1,0,2\r\n2,1,2\r\n3,x,2\r\nELEMENTS\r\n1,1,2,3,0\r\n", "0 による浮動小数点数除算.",
        "すべての節点の Y 座標が同じ（読めない座標は 0 として読みます）ため、断面に高さがなく、断面図の縮尺を決められません。", false],
      ["cornerless.dtr", `${corners}ELEMENTS\r\n1,1,2,3,4\r\n2,x,0,0,0\r\n`, "不正な浮動小数点数演算命令.",
        "要素 2 の囲みの節点番号がすべて 0（読めない番号は 0 として読みます）のため、断面図にその要素番号を書く位置を決められません。", false],
    ];
    for (const [name, section, failure, cause, atConversion] of cases) {
      await s.Choose(sectionFile(name, section));
      const chosen = await s.Shown();
      assert.deepEqual([chosen.failure, chosen.messages[0]], [`${Title}: ${failure}`, cause], `${name} chosen`);
      const state = await s.Convert();
      const converted = await s.Shown();
      if (atConversion) {
        assert.equal(state, "failed", name);
        assert.deepEqual([converted.failure, converted.messages[0]], [`${Title}: ${failure}`, cause], `${name} converted`);
      } else {
        // The picture stops where drawing it failed; after a good 変換 the note under it says so.
        assert.equal(state, "converted", name);
        await s.Downloaded(name.replace(/\.dtr$/, ".TXT"));
        assert.ok(!converted.messages.includes(cause), name);
        assert.equal(await s.page.$eval("#preview-note", (note) => note.textContent),
          `断面図は途中までしか描けていません（「${failure}」で描画が止まりました）。変換は断面図とは関係なく行えます。`, name);
      }
    }
  },

  async "number boxes take the full-width digits of the input method as ASCII"(s) {
    await s.Choose(embankment);
    const expected = convertNatively("embankment.dtr", fs.readFileSync(embankment), ["--layers", "3", "--pitch", "0.5"]);
    await s.SetText("layers", "３");
    await s.SetText("pitch", "０．５");
    assert.equal(await s.Convert(), "converted");
    assert.ok((await s.Downloaded("embankment.TXT")).equals(expected.files["embankment.TXT"]), ".TXT");
    assert.deepEqual([await s.page.$eval("#layers", (box) => box.value), await s.page.$eval("#pitch", (box) => box.value)],
      ["3", "0.5"]);
    await s.SetText("layers", "1");
    await s.SetText("pitch", "1.0");
  },

  async "until the core is ready the controls are off and the page says it is loading"(s) {
    const page = await s.browser.newPage();
    try {
      // A core that never answers: the page stays as it opens.
      await page.evaluateOnNewDocument(() => { window.Worker = class { postMessage() {} }; });
      await page.goto(pathToFileURL(pagePath).href);
      const state = await page.evaluate(() => ({
        off: ["choose", "convert", "plot"].map((id) => document.getElementById(id).disabled),
        loading: document.getElementById("loading").hidden ? "" : document.getElementById("loading").textContent,
      }));
      assert.deepEqual(state, { off: [true, true, true], loading: "準備中です。しばらくお待ちください…" });
    } finally {
      await page.close();
    }
    assert.deepEqual(await s.page.evaluate(() => ["choose", "convert", "plot"].map((id) => document.getElementById(id).disabled)
      .concat(document.getElementById("loading").hidden)), [false, false, false, true]);
  },

  async "the page's own texts come from the core, and where the core cannot start, from the page's build"(s) {
    const page = await s.browser.newPage();
    try {
      // No worker, so no core: the page has only what its build asked of the core.
      await page.evaluateOnNewDocument(() => {
        window.Worker = class { constructor() { throw new Error("no worker here"); } };
      });
      await page.goto(pathToFileURL(pagePath).href);
      await page.waitForSelector("body[data-state=unsupported]");
      assert.equal((await s.Shown(page)).failure,
        "このブラウザーでは動きません。Edge または Chrome 95 以降、Firefox 100 以降、Safari 15.2 以降で開いてください。");
    } finally {
      await page.close();
    }
    // A text with values, filled by the page from the core's facts.
    assert.equal(await s.page.$eval("#capacity", (box) => box.title),
      "立体メッシュの節点数と要素行数の上限（それぞれ 1～9999999、既定値 2000）。このページで扱えるのは 250000 までです。");
  },

  async "the 層厚 box is wide enough for its own example"(s) {
    const [text, room] = await s.page.$eval("#heights", (box) => {
      const style = getComputedStyle(box);
      const context = document.createElement("canvas").getContext("2d");
      context.font = `${style.fontSize} ${style.fontFamily}`;
      return [context.measureText(box.placeholder).width,
        box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)];
    });
    assert.ok(text <= room, `${text} px of text in ${room} px`);
  },

  async "変換 lists the converter's warnings about the solids it wrote"(s) {
    // A repeated corner, and a pitch of 0 that leaves every solid flat.
    const section = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n2,1,2,2,3\r\n";
    const file = sectionFile("flat.dtr", section);
    const expected = convertNatively("flat.dtr", section, ["--layers", "2", "--pitch", "0"]);
    assert.equal(expected.status, 0);
    const warnings = warningsOf(expected.stderr);
    assert.ok(warnings.length >= 2, expected.stderr);
    await s.Choose(file);
    await s.SetText("layers", "2");
    await s.SetText("pitch", "0");
    assert.equal(await s.Convert(), "converted");
    assert.ok((await s.Downloaded("flat.TXT")).equals(expected.files["flat.TXT"]));
    assert.deepEqual((await s.Shown()).messages, warnings);
    await s.SetText("layers", "1");
    await s.SetText("pitch", "1.0");
  },

  async "a faulty file lists every unreadable number with its line and shows the failure"(s) {
    const faulty = "NODES\r\n1,0,0\r\n2,abc,0\r\n3,1,x1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n";
    const file = sectionFile("faulty.dtr", faulty);
    const expected = convertNatively("faulty.dtr", faulty, ["--layers", "3層"]);
    assert.equal(expected.status, 1);
    // The converter writes "FILE:LINE: MESSAGE" for each and "section3d-convert: FAILURE" last.
    const lines = expected.stderr.trimEnd().split("\n");
    const failure = lines.pop().replace(/^section3d-convert: /, "");
    const messages = lines.map((line) => line.replace(/^faulty\.dtr:(\d+): /, "$1 行目: "));
    assert.ok(messages.length >= 2);
    await s.Choose(file);
    await s.SetText("layers", "3層");
    await s.Convert();
    assert.deepEqual(await s.Shown(), { failure: `${Title}: ${failure}`, messages, exports: false, view: false });
    assert.ok(failure.endsWith("."), "the window's full stop");
    await s.SetText("layers", "1");
  },

  async "選択 and 変換 of every section of the report table list what the converter says, line by line"(s) {
    // tests/fixtures/reports/README.md says what each section shows. Each is chosen, then
    // converted with the page's first settings and again with 座標を精密に書く ticked and 容量 10.
    const table = path.join(root, "tests/fixtures/reports");
    const precise = await s.page.$eval("#precise", (box) => box.labels[0].textContent.trim());
    const setPrecise = async (on) => {
      if (await s.page.$eval("#precise", (box) => box.checked) !== on) await s.page.click("#precise");
    };
    await s.SetText("layers", "1");
    await s.SetText("pitch", "1.0");
    for (const name of fs.readdirSync(table).filter((n) => n.endsWith(".dtr"))) {
      const bytes = fs.readFileSync(path.join(table, name));
      await s.SetText("capacity", "2000");
      await setPrecise(false);
      await s.Choose(path.join(table, name));
      // Chosen, the section is read as 変換 reads it: every line about the file, as the
      // converter says it. What the page adds of its own (the first line that is not NODES,
      // the capacity that holds the mere reading) is not the converter's.
      const aboutTheFile = (line) => /^\d+ 行目: /.test(line) || line.startsWith(`${name}:`);
      const read = pageLinesOf(convertNatively(name, bytes, ["--layers", "1", "--pitch", "1.0"]).stderr, name)
        .map((line) => line.replace(/^section3d-convert: /, ""));
      assert.deepEqual((await s.Shown()).messages.filter(aboutTheFile), read.filter(aboutTheFile), `${name} chosen`);
      for (const options of [[], ["--precise", "--capacity", "10"]]) {
        const label = [...options, name].join(" ");
        await setPrecise(options.includes("--precise"));
        await s.SetText("capacity", options.includes("--capacity") ? "10" : "2000");
        const expected = convertNatively(name, bytes, ["--layers", "1", "--pitch", "1.0", ...options]);
        const state = await s.Convert();
        assert.equal(state, expected.status === 0 ? "converted" : "failed", `${label}: ${expected.stderr}`);
        if (state === "converted") {
          assert.ok((await s.Downloaded(name.replace(/\.dtr$/, ".TXT"))).equals(expected.files[name.replace(/\.dtr$/, ".TXT")]), `${label}: .TXT`);
        }
        // The page names its own settings where the converter names its options, and lists
        // the converter's own lines (the count of lines not shown, the capacity that would
        // hold the section) without the program's name.
        const lines = pageLinesOf(expected.stderr, name).map((line) => line.replace(/^section3d-convert: /, "")
          .replace("--capacity", "容量").replace("--precise", `［${precise}］`));
        const shown = await s.Shown();
        // The failure stands on a line of its own, under the page's title.
        if (state === "failed") {
          assert.ok(shown.failure.startsWith(`${Title}: `), `${label}: ${shown.failure}`);
          const failure = lines.indexOf(shown.failure.slice(Title.length + 2));
          assert.ok(failure >= 0, `${label}: ${shown.failure}\n${expected.stderr}`);
          lines.splice(failure, 1);
          // What the converter says after its failure explains it (the capacity that holds the
          // file): the page says it first, before the lines that follow from it.
          lines.unshift(...lines.splice(failure));
        } else {
          assert.equal(shown.failure, "", label);
        }
        // What the file's first line is, the converter leaves to the page, which says it first.
        const messages = [...shown.messages];
        if (!/^NODES[\r\n]/.test(bytes.toString("latin1"))) {
          assert.match(messages.shift() ?? "", /^ファイルの 1 行目が NODES ではないため、/, label);
        }
        assert.deepEqual(messages, lines, label);
      }
    }
    await setPrecise(false);
    await s.SetText("capacity", "2000");
  },

  async "a file that does not open with NODES says so first, and an empty file that it is empty"(s) {
    const bom = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), fs.readFileSync(embankment)]);
    await s.Choose(sectionFile("bom.dtr", bom));
    const { messages } = await s.Shown();
    assert.match(messages[0], /^ファイルの 1 行目が NODES ではないため、/);
    // Then why the picture fails: no node, and corners read as 0.
    assert.match(messages[1], /^要素 1 の囲みの節点番号がすべて 0/);
    // The first 20 corners that cannot be read, then how many more there were, as the converter.
    assert.equal(messages.length, 23, messages.join("\n"));
    assert.equal(await s.page.$eval("#message-count", (count) => count.textContent), "23 件");
    assert.ok(messages.slice(2, 22).every((line) => line.endsWith("囲みが読めません")), messages[2]);
    const more = convertNatively("bom.dtr", bom, []).stderr.split("\n").find((line) => line.includes(" 行あり、"));
    assert.equal(messages[22], more.replace(/^section3d-convert: /, ""));
    // No line at all: the described failure, and what it means, and where a NUL byte cut it.
    const empty = "ファイルが空です（読める行が 1 行もありません）。選んだファイルが正しいか確かめてください。";
    const cut = "ファイルの 1 行目に NUL 文字（バイト 0）があり、ファイルはそこで終わっているものとして読まれたため、要素の行まで読めませんでした。";
    for (const [name, bytes, lines] of [["empty.dtr", "", [empty]], ["nul.dtr", "\0NODES\r\n", [empty, cut]]]) {
      await s.Choose(sectionFile(name, bytes));
      assert.deepEqual(await s.Shown(), {
        failure: `${Title}: リストのインデックスが範囲を超えています (0)`, messages: lines, exports: false, view: false,
      });
      assert.equal(await s.page.$eval("#message-count", (count) => count.textContent), `${lines.length} 件`);
    }
  },

  async "before a file is chosen, 変換 and 図化用 say what to do and save nothing"(s) {
    const page = await s.NewPage();
    try {
      const before = s.DownloadedNames().length;
      for (const button of ["#convert", "#plot"]) {
        await page.evaluate(() => { document.getElementById("failure").textContent = ""; });
        await page.click(button);
        await page.waitForFunction(() => document.getElementById("failure").textContent !== "");
        assert.match((await s.Shown(page)).failure, /^断面データを立体的にコピーする: 平面データのファイルが選ばれていません。/);
      }
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal(s.DownloadedNames().length, before);
    } finally {
      await page.close();
    }
  },

  async "a double click on the file-name box chooses a file, as in the window"(s) {
    const file = sectionFile("double.dtr", fs.readFileSync(embankment));
    await s.Choose(file, s.page, () => s.page.click("#file-name", { count: 2 }));
    assert.equal(await s.page.$eval("#file-name", (box) => box.textContent), "double.dtr");
  },

  async "names: the refusal shows the user's file name, and a name of the dot is pointed out"(s) {
    const file = sectionFile("sec.TXT", fs.readFileSync(embankment));
    const expected = convertNatively("sec.TXT", fs.readFileSync(embankment), []);
    assert.equal(expected.status, 1);
    await s.Choose(file);
    assert.equal(await s.Convert(), "failed");
    const { failure } = await s.Shown();
    assert.ok(failure.includes('"sec.TXT"') && !failure.includes("/"), failure);
    // Four bytes or fewer leave only the extension, as the converter writes it.
    const short = sectionFile("ab", fs.readFileSync(embankment));
    assert.ok(convertNatively("ab", fs.readFileSync(embankment), []).files[".TXT"]);
    await s.Choose(short);
    assert.equal(await s.Convert(), "converted");
    assert.match((await s.Shown()).messages.at(-1), /^ファイル名が「\.TXT」になります。/);
  },

  async "a capacity-full section converts in the browser (time reported)"(s) {
    const timing = await s.page.evaluate(async (section) => {
      const { core } = window.section3dPage;
      await core.PutSection("full.dtr", new TextEncoder().encode(section));
      const times = [];
      for (let round = 0; round < 31; ++round) {
        const started = performance.now();
        const answer = await core.Convert("1", "1.0", "");
        await core.Plot("full.PLT");
        times.push(performance.now() - started);
        if (answer.failure !== null) return { failure: answer.failure };
      }
      times.sort((a, b) => a - b);
      return { median: times[15], fastest: times[0] };
    }, stripSection(500, 999));
    assert.equal(timing.failure, undefined);
    console.log(`${s.kind.name}: capacity-full section, read + 変換 + 図化用 in the page: median ${timing.median.toFixed(2)} ms, fastest ${timing.fastest.toFixed(2)} ms`);
  },

  async "容量 sets the mesh's capacity as the converter's --capacity does, up to the page's limit"(s) {
    const square = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n";
    await s.Choose(sectionFile("capacity.dtr", square));
    // One layer of the square needs 8 nodes: it fits 8 exactly and fails at 7, as the converter.
    const fits = convertNatively("capacity.dtr", square, ["--capacity", "8"]);
    assert.equal(fits.status, 0);
    await s.SetText("capacity", "8");
    assert.equal(await s.Convert(), "converted");
    assert.ok((await s.Downloaded("capacity.TXT")).equals(fits.files["capacity.TXT"]), ".TXT");
    const over = convertNatively("capacity.dtr", square, ["--capacity", "7"]);
    assert.equal(over.status, 1);
    await s.SetText("capacity", "7");
    assert.equal(await s.Convert(), "failed");
    const [rangeError, explanation] = over.stderr.trimEnd().split("\n").map((line) => line.replace(/^section3d-convert: /, ""));
    assert.equal((await s.Shown()).failure, `${Title}: ${rangeError}`);
    assert.deepEqual((await s.Shown()).messages, [explanation.replace("--capacity", "容量")]);

    for (const wrong of ["0", "10000000", "x", "-5", ""]) {
      await s.SetText("capacity", wrong);
      assert.equal(await s.Convert(), "failed");
      assert.equal((await s.Shown()).failure,
        `${Title}: 容量 '${wrong}' は 1 から 9999999 までの整数ではありません。`);
    }

    // 300 layers of a strip of 1000 nodes need 301,000 nodes: within the capacity asked for,
    // beyond what the page holds.
    await s.SetText("capacity", "2000");
    await s.Choose(sectionFile("strip.dtr", stripSection(500, 499)));
    await s.SetText("capacity", "400000");
    await s.SetText("layers", "300");
    assert.equal(await s.Convert(), "failed");
    const { failure } = await s.Shown();
    assert.ok(failure.startsWith(`${Title}: このページで扱える節点と要素の行はそれぞれ 250000 までです。`), failure);
    // Named as the archive holds them: the Windows program and the one for Node.js.
    assert.ok(failure.includes("section3d-convert.exe") && failure.includes("section3d-convert.js"), failure);
    // The page's own sentence ends as Japanese does; the ASCII full stop is the window's, for its
    // own texts.
    assert.ok(failure.endsWith("にあります）。"), failure);
    await s.SetText("layers", "1");
    await s.SetText("capacity", "2000");
  },

  async "a section too big to read says which 容量 holds it, as the converter says which --capacity"(s) {
    let big = "NODES\n";
    for (let n = 0; n < 2050; n++) big += `${n + 1},${n % 50},${Math.floor(n / 50)}\n`;
    big += "ELEMENTS\n1,1,2,52,51\n";
    const expected = convertNatively("big.dtr", big, []);
    assert.equal(expected.status, 1);
    const said = expected.stderr.trimEnd().split("\n").at(-1).replace(/^section3d-convert: /, "");
    assert.match(said, /--capacity 4100 /);
    // Chosen, the section is only read: what reading it needs. 変換 reads it for its layers.
    await s.Choose(sectionFile("big.dtr", big));
    const chosen = await s.Shown();
    assert.equal(chosen.failure, `${Title}: 範囲チェックエラー.`);
    // The reason first, then the lines past the capacity that could not be read.
    assert.match(chosen.messages[0], /。読み込むには 容量 2050 が必要です$/);
    assert.match(chosen.messages[1], /^2002 行目: /);
    assert.equal(await s.Convert(), "failed");
    assert.equal((await s.Shown()).messages[0], said.replace("--capacity", "容量"));
    await s.SetText("capacity", "4100");
    assert.equal(await s.Convert(), "converted");
    await s.SetText("capacity", "2000");
  },

  async "no request leaves the page, whose policy forbids every connection"(s) {
    const policy = await s.page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
    assert.match(policy, /(^|; )default-src 'none'(;|$)/);
    assert.match(policy, /(^|; )connect-src 'none'(;|$)/);
    assert.doesNotMatch(policy, /https?:|\*|'unsafe-inline'|'unsafe-eval'/);
    const page = pathToFileURL(pagePath).href;
    const outside = s.requests.filter((url) => url !== page && !url.startsWith("data:") && !url.startsWith("blob:"));
    assert.deepEqual(outside, []);
  },
};

for (const kind of Browsers) {
  describe(kind.name, () => {
    let session;
    before(async () => { session = await PageSession.Open(kind, pagePath); });
    after(async () => { await session?.Close(); });
    for (const [name, run] of Object.entries(Cases)) test(name, () => run(session));
  });
}
