// The page in a real browser (Debian's chromium, no download): opened from file://, it draws
// the section on the window's pixels, downloads the native converter's bytes, lists a faulty
// file's messages, draws the 3-D view, and sends no request anywhere.
//   SECTION3D_NATIVE_CONVERTER  the native section3d-convert (default build/debug/)
//   SECTION3D_SCREENSHOT        the window's screenshot tool (default build/debug/)
//   SECTION3D_PAGE              the page (default build/web/section3d.html)
//   CHROMIUM                    the browser (default /usr/bin/chromium)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const fromRoot = (variable, fallback) => path.resolve(root, process.env[variable] ?? fallback);
const native = fromRoot("SECTION3D_NATIVE_CONVERTER", "build/debug/section3d-convert");
const screenshotTool = fromRoot("SECTION3D_SCREENSHOT", "build/debug/section3d-screenshot");
const pagePath = fromRoot("SECTION3D_PAGE", "build/web/section3d.html");
const embankment = path.join(root, "examples/embankment.dtr");

let browser;
let page;
let downloads;
const requests = [];

// The native converter's files and standard error for a copy of a section in a fresh folder.
function convertNatively(name, bytes, args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "section3d-native-"));
  fs.writeFileSync(path.join(folder, name), bytes);
  const result = spawnSync(native, [...args, name], { cwd: folder });
  const files = {};
  for (const file of fs.readdirSync(folder)) files[file] = fs.readFileSync(path.join(folder, file));
  fs.rmSync(folder, { recursive: true, force: true });
  return { status: result.status, stderr: result.stderr.toString("utf8"), files };
}

// Waits for a download of that name to be complete and returns its bytes.
async function downloaded(name) {
  const file = path.join(downloads, name);
  for (let waited = 0; waited < 10000; waited += 50) {
    if (fs.existsSync(file)) return fs.readFileSync(file);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`no download ${name}`);
}

async function choose(file) {
  await page.evaluate(() => { document.body.dataset.state = "choosing"; });
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#choose")]);
  await chooser.accept([file]);
  await page.waitForSelector("body[data-state=drawn]");
}

// The RGBA pixels of a PNG file, decoded by the browser itself.
async function pngPixels(file) {
  const decoder = await browser.newPage();
  try {
    const url = `data:image/png;base64,${fs.readFileSync(file).toString("base64")}`;
    return await decoder.evaluate(async (source) => {
      const image = new Image();
      image.src = source;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return { width: image.width, height: image.height,
        data: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
    }, url);
  } finally {
    await decoder.close();
  }
}

// The pixels that are pure black: the section's lines, in the window's preview and the page's.
function blackPixels({ width, height, data }, left, top, w, h) {
  const black = new Set();
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      const at = ((top + y) * width + left + x) * 4;
      if (data[at] === 0 && data[at + 1] === 0 && data[at + 2] === 0) black.add(`${x},${y}`);
    }
  }
  return black;
}

before(async () => {
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), "section3d-downloads-"));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader", "--window-size=700,1100", "--lang=ja"],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 780, height: 1060 });
  // Downloads instead of the save picker, which would wait for a person.
  await page.evaluateOnNewDocument(() => { delete window.showSaveFilePicker; });
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector("body[data-state=ready]");
});

after(async () => {
  await browser?.close();
  fs.rmSync(downloads, { recursive: true, force: true });
});

test("the preview's lines fall on the window's pixels", async () => {
  for (const name of ["embankment.dtr", "wedges.dtr"]) {
    const section = path.join(root, "examples", name);
    await choose(section);
    const shot = path.join(downloads, "window.png");
    const result = spawnSync(screenshotTool, [section, shot], { env: { ...process.env, QT_QPA_PLATFORM: "offscreen" } });
    assert.equal(result.status, 0, result.stderr.toString());
    const window = await pngPixels(shot);
    const preview = await page.evaluate(() => {
      const canvas = document.getElementById("preview");
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      return { width: canvas.width, height: canvas.height, data: Array.from(data) };
    });
    // The window's picture sits inside the scroll box's two-pixel sunken frame.
    const inWindow = blackPixels(window, 1, 52, 634, 377);
    const onPage = blackPixels(preview, 0, 0, 634, 377);
    assert.ok(inWindow.size > 500, `the window drew ${name}`);
    const missing = [...inWindow].filter((p) => !onPage.has(p));
    const extra = [...onPage].filter((p) => !inWindow.has(p));
    assert.deepEqual({ missing: missing.slice(0, 10), extra: extra.slice(0, 10) }, { missing: [], extra: [] },
      `${name}: ${missing.length} line pixels missing, ${extra.length} extra of ${inWindow.size}`);
  }
});

test("変換, 図化用 and the meshes download the native converter's bytes", async () => {
  const bytes = fs.readFileSync(embankment);
  await choose(embankment);
  await page.$eval("#layers", (input) => { input.value = "3"; });
  await page.$eval("#pitch", (input) => { input.value = "0.5"; });
  const expected = convertNatively("embankment.dtr", bytes,
    ["--layers", "3", "--pitch", "0.5", "--plot", "embankment", "--vtu", "embankment.vtu", "--msh", "embankment.msh"]);
  assert.equal(expected.status, 0);
  await page.click("#convert");
  assert.ok((await downloaded("embankment.TXT")).equals(expected.files["embankment.TXT"]), ".TXT");
  await page.click("#plot");
  assert.ok((await downloaded("embankment.PLT")).equals(expected.files["embankment.PLT"]), ".PLT");
  await page.click("#vtu");
  assert.ok((await downloaded("embankment.vtu")).equals(expected.files["embankment.vtu"]), ".vtu");
  await page.click("#msh");
  assert.ok((await downloaded("embankment.msh")).equals(expected.files["embankment.msh"]), ".msh");
});

test("the 3-D view draws the layered mesh's edges, and the numbers on demand", async () => {
  await page.waitForSelector("body[data-state=converted]");
  const edges = Number(await page.$eval("body", (body) => body.dataset.edges));
  assert.ok(edges > 100, `${edges} edges`);
  const coloured = async (id) => page.$eval(id, (canvas) => {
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
  assert.ok((await coloured("#view")) > 2000, "edges drawn");
  assert.equal(await coloured("#labels"), 0, "no numbers until asked");
  await page.click("#numbers");
  assert.ok((await coloured("#labels")) > 500, "numbers drawn");
  // Turned with the keyboard as with the mouse: the picture changes.
  const before = await page.$eval("#view", (canvas) => canvas.toDataURL());
  await page.focus("#view");
  await page.keyboard.press("ArrowLeft");
  await page.mouse.move(300, 900);
  await page.mouse.down();
  await page.mouse.move(360, 930, { steps: 5 });
  await page.mouse.up();
  assert.notEqual(await page.$eval("#view", (canvas) => canvas.toDataURL()), before, "the view turns");
  const screenshot = process.env.SECTION3D_WEB_SCREENSHOT ?? path.join(path.dirname(pagePath), "web.png");
  await page.click("#numbers");
  await page.screenshot({ path: screenshot, fullPage: true });
});

test("層厚 gives the layers their own thicknesses, as the converter's --heights does", async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "section3d-heights-"));
  const section = path.join(folder, "heights.dtr");
  fs.copyFileSync(embankment, section);
  await choose(section);
  await page.$eval("#heights", (input) => { input.value = "0.5*2,1,3*2"; });
  const expected = convertNatively("heights.dtr", fs.readFileSync(section),
    ["--heights", "0.5*2,1,3*2", "--plot", "heights"]);
  assert.equal(expected.status, 0);
  await page.click("#convert");
  assert.ok((await downloaded("heights.TXT")).equals(expected.files["heights.TXT"]), ".TXT");
  await page.click("#plot");
  assert.ok((await downloaded("heights.PLT")).equals(expected.files["heights.PLT"]), ".PLT");
  await page.$eval("#heights", (input) => { input.value = ""; });
  fs.rmSync(folder, { recursive: true, force: true });
});

test("a faulty file lists every unreadable number with its line and shows the failure", async () => {
  const faulty = "NODES\r\n1,0,0\r\n2,abc,0\r\n3,1,x1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n";
  const file = path.join(downloads, "faulty.dtr");
  fs.writeFileSync(file, faulty);
  const expected = convertNatively("faulty.dtr", faulty, ["--layers", "３"]);
  assert.equal(expected.status, 1);
  // The converter writes "FILE:LINE: MESSAGE" for each and "section3d-convert: FAILURE" last.
  const lines = expected.stderr.trimEnd().split("\n");
  const failure = lines.pop().replace(/^section3d-convert: /, "");
  const messages = lines.map((line) => line.replace(/^faulty\.dtr:(\d+): /, "$1 行目: "));
  await choose(file);
  await page.$eval("#layers", (input) => { input.value = "３"; });
  await page.click("#convert");
  const shown = await page.$$eval("#messages li", (items) => items.map((item) => item.textContent));
  assert.deepEqual(shown, messages);
  assert.ok(messages.length >= 2);
  assert.equal(await page.$eval("#failure", (box) => box.textContent), `断面データを立体的にコピーする: ${failure}`);
  assert.ok(failure.endsWith("."), "the window's full stop");
});

test("容量 sets the mesh's capacity as the converter's --capacity does, up to the page's limit", async () => {
  const square = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n";
  const file = path.join(downloads, "capacity.dtr");
  fs.writeFileSync(file, square);
  const failureShown = () => page.$eval("#failure", (box) => box.textContent);
  const setBox = (id, value) => page.$eval(id, (input, text) => { input.value = text; }, value);
  await choose(file);
  // The boxes as a fresh page has them, whatever the tests before left there.
  for (const [id, value] of [["#layers", "1"], ["#pitch", "1.0"], ["#heights", ""]]) await setBox(id, value);

  // One layer of the square needs 8 nodes: it fits 8 exactly and fails at 7, as the converter.
  const fits = convertNatively("capacity.dtr", square, ["--capacity", "8"]);
  assert.equal(fits.status, 0);
  await setBox("#capacity", "8");
  await page.click("#convert");
  assert.equal(await failureShown(), "");
  assert.ok((await downloaded("capacity.TXT")).equals(fits.files["capacity.TXT"]), ".TXT");
  const over = convertNatively("capacity.dtr", square, ["--capacity", "7"]);
  assert.equal(over.status, 1);
  await setBox("#capacity", "7");
  await page.click("#convert");
  const rangeError = over.stderr.split("\n")[0].replace(/^section3d-convert: /, "");
  assert.equal(await failureShown(), `断面データを立体的にコピーする: ${rangeError}`);

  for (const wrong of ["0", "10000000", "x", "-5", ""]) {
    await setBox("#capacity", wrong);
    await page.click("#convert");
    assert.equal(await failureShown(),
      `断面データを立体的にコピーする: 容量 '${wrong}' は 1 から 9999999 までの整数ではありません.`);
  }

  // 300 layers of a strip of 1000 nodes need 301,000 nodes: within the capacity asked for, beyond
  // what the page holds.
  let strip = "NODES\r\n";
  for (let n = 1; n <= 1000; ++n) strip += `${n},${(n - 1) % 500},${n > 500 ? -1 : 0}\r\n`;
  strip += "ELEMENTS\r\n";
  for (let a = 1; a < 500; ++a) strip += `${a},${a},${a + 1},${a + 501},${a + 500}\r\n`;
  const stripFile = path.join(downloads, "strip.dtr");
  fs.writeFileSync(stripFile, strip);
  await setBox("#capacity", "2000");
  await choose(stripFile);
  await setBox("#capacity", "400000");
  await setBox("#layers", "300");
  await page.click("#convert");
  assert.equal(await failureShown(), "断面データを立体的にコピーする: このページで扱える節点と要素の行は各 " +
    "250000 までです。これを超える変換はコマンドの section3d-convert でしてください.");
  await setBox("#layers", "1");
  await setBox("#capacity", "2000");
});

test("a capacity-full section converts in the browser (time reported)", async () => {
  // The benchmark's full strip: 1000 nodes and 999 elements, 2000 nodes once layered.
  const columns = 500;
  let text = "NODES\r\n";
  let n = 0;
  for (let row = 0; row < 2; ++row) {
    for (let column = 0; column < columns; ++column) {
      text += `${++n},${(column * 1.25).toFixed(6)},${(-row * 2.5 || 0).toFixed(6)}\r\n`;
    }
  }
  text += "ELEMENTS\r\n";
  let e = 0;
  for (let a = 1; a < columns; ++a) text += `${++e},${a},${a + 1},${a + 1 + columns},${a + columns}\r\n`;
  for (let column = 1; e < 999; column = column % (columns - 1) + 1) {
    text += `${++e},${column},${column + 1},${column + columns},0\r\n`;
  }
  const timing = await page.evaluate((section) => {
    const { core } = window.section3dPage;
    core.PutSection("full.dtr", new TextEncoder().encode(section));
    const times = [];
    for (let round = 0; round < 31; ++round) {
      const started = performance.now();
      const answer = core.Convert("1", "1.0", "");
      core.Plot("full.PLT");
      times.push(performance.now() - started);
      if (answer.failure !== null) return { failure: answer.failure };
    }
    times.sort((a, b) => a - b);
    return { median: times[15], fastest: times[0] };
  }, text);
  assert.equal(timing.failure, undefined);
  console.log(`capacity-full section, read + 変換 + 図化用 in the page: median ${timing.median.toFixed(2)} ms, fastest ${timing.fastest.toFixed(2)} ms`);
});

test("no request leaves the page", () => {
  const page = pathToFileURL(pagePath).href;
  const outside = requests.filter((url) => url !== page && !url.startsWith("data:") && !url.startsWith("blob:"));
  assert.deepEqual(outside, []);
});
