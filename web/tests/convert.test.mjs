// The Node command against the native converter: the same files, standard output, standard
// error and exit status for the same command line, on every example, every fuzz seed and a few
// hundred random sections.
//   SECTION3D_NATIVE_CONVERTER  the native section3d-convert (default build/debug/)
//   SECTION3D_NODE_CONVERTER    the Node command (default build/web/section3d-convert.js)
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { RandomSections } from "./random-sections.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const native = path.resolve(
  process.env.SECTION3D_NATIVE_CONVERTER ?? path.join(root, "build/debug/section3d-convert"),
);
const nodeCommand = path.resolve(
  process.env.SECTION3D_NODE_CONVERTER ?? path.join(root, "build/web/section3d-convert.js"),
);

// Every entry of a folder, by name: a file's bytes, or what a link or a folder is.
function filesOf(folder) {
  const files = {};
  for (const name of fs.readdirSync(folder).sort()) {
    const entry = path.join(folder, name);
    const status = fs.lstatSync(entry);
    if (status.isSymbolicLink()) files[name] = Buffer.from(`<link to ${fs.readlinkSync(entry)}>`);
    else if (status.isDirectory()) files[name] = Buffer.from("<folder>");
    else files[name] = fs.readFileSync(entry);
  }
  return files;
}

// An input that is a link or a folder rather than a file's bytes.
class Link {
  constructor(target) { this.target = target; }
}
const link = (target) => new Link(target);
const folderEntry = Symbol("folder");

function writeInput(folder, name, input) {
  const entry = path.join(folder, name);
  if (input instanceof Link) fs.symlinkSync(input.target, entry);
  else if (input === folderEntry) fs.mkdirSync(entry);
  else fs.writeFileSync(entry, input);
}

function spawnCollecting(command, args, cwd, env = process.env) {
  return new Promise((resolve, reject) => {
    const child = spawn(command[0], [...command.slice(1), ...args], { cwd, env });
    const stdout = [];
    const stderr = [];
    child.stdout.on("data", (chunk) => stdout.push(chunk));
    child.stderr.on("data", (chunk) => stderr.push(chunk));
    child.on("error", reject);
    child.on("close", (status) => resolve({ status, stdout: Buffer.concat(stdout), stderr: Buffer.concat(stderr) }));
  });
}

// Runs both converters, one after the other, in the same fresh folder holding the given files
// (the messages name the folder), and compares everything they leave.
async function assertSameRun(inputs, args, label, env = process.env) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "section3d-web-"));
  const runIn = async (command) => {
    for (const name of fs.readdirSync(folder)) fs.rmSync(path.join(folder, name), { recursive: true });
    for (const [name, input] of Object.entries(inputs)) writeInput(folder, name, input);
    const result = await spawnCollecting(command, args, folder, env);
    return { ...result, files: filesOf(folder) };
  };
  try {
    const expected = await runIn([native]);
    const actual = await runIn([process.execPath, nodeCommand]);
    const show = (buffer) => buffer.toString("latin1");
    assert.equal(actual.status, expected.status, `${label}: exit status`);
    assert.equal(show(actual.stderr), show(expected.stderr), `${label}: standard error`);
    assert.equal(show(actual.stdout), show(expected.stdout), `${label}: standard output`);
    assert.deepEqual(Object.keys(actual.files), Object.keys(expected.files), `${label}: files`);
    for (const [name, bytes] of Object.entries(expected.files)) {
      assert.ok(actual.files[name].equals(bytes), `${label}: bytes of ${name}`);
    }
    return expected;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Runs the comparisons a few at a time: each Node start costs more than its conversion.
async function assertAllSame(cases) {
  const pending = [...cases];
  const worker = async () => {
    while (pending.length) {
      const { inputs, args, label, env } = pending.shift();
      await assertSameRun(inputs, args, label, env);
    }
  };
  await Promise.all([worker(), worker(), worker()]);
}

const everyOutput = ["--plot", "plot", "--vtu", "mesh.vtu", "--msh", "mesh.msh", "--groups", "mesh.groups",
  "--nodes", "mesh.csv"];

test("the examples, with the defaults and with every output and --precise", async () => {
  for (const name of fs.readdirSync(path.join(root, "examples")).filter((n) => n.endsWith(".dtr"))) {
    const inputs = { [name]: fs.readFileSync(path.join(root, "examples", name)) };
    const plain = await assertSameRun(inputs, [name], name);
    assert.equal(plain.status, 0, `${name} converts`);
    const full = await assertSameRun(inputs, ["--layers", "3", "--pitch", "0.25", "--precise", ...everyOutput, name], name);
    assert.ok(Object.keys(full.files).includes("mesh.vtu"), `${name} writes every output`);
  }
});

test("our own texts in the user's language, from the same catalogue", async () => {
  // The native converter finds the catalogue built beside it; the Node one has it compiled in.
  const catalogues = path.join(path.dirname(native), "locale");
  const grid = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,9\r\n2,1,2,2,3\r\n";
  // Far from the origin, with two node lines swapped: a bow-tie that the solver file's digits
  // also bend, and the line that says why.
  const far = "NODES\n1,1234.5,45.25\n3,1236.75,47.5\n2,1236.75,45.25\n4,1234.5,47.5\nELEMENTS\n1,1,2,3,4\n5,1,3,4,0\n";
  // Beyond even the digits of --precise: 0.2 mm wide, 35 km out.
  const narrow = "NODES\n1,35012.3454,0\n2,35012.3456,0\n3,35012.3456,0.001\n4,35012.3454,0.001\nELEMENTS\n1,1,2,3,4\n";
  const inputs = { "sec.dtr": grid, "big.dtr": fs.readFileSync(path.join(root, "examples/embankment.dtr")),
    "far.dtr": far, "narrow.dtr": narrow };
  for (const locale of ["ja_JP.UTF-8", "C.UTF-8"]) {
    const env = { ...process.env, LANGUAGE: "", LANG: "", LC_MESSAGES: "", LC_ALL: locale,
      SECTION3D_LOCALEDIR: catalogues };
    const faults = await assertSameRun(inputs, ["--pitch", "0", "sec.dtr"], `faults, ${locale}`, env);
    const japanese = locale.startsWith("ja");
    assert.equal(faults.stderr.toString("utf8").includes("警告: "), japanese, `${locale}: warnings`);
    await assertSameRun(inputs, ["--layers", "46", "big.dtr"], `capacity, ${locale}`, env);
    const bent = await assertSameRun(inputs, ["--msh", "far.msh", "far.dtr"], `digits, ${locale}`, env);
    assert.equal(bent.stderr.toString("utf8").split("\n").length, 7, `${locale}: six lines`);
    const still = await assertSameRun(inputs, ["--precise", "narrow.dtr"], `precise digits, ${locale}`, env);
    assert.equal(still.stderr.toString("utf8").split("\n").length, 3, `${locale}: the solid and the advice`);
    await assertSameRun(inputs, ["--layers"], `usage, ${locale}`, env);
    await assertSameRun(inputs, ["--help"], `help, ${locale}`, env);
  }
});

test("outputs that meet, a folder that is not there, a write that fails, a section too big to read", async () => {
  const square = "NODES\r\n1,0,0\r\n2,1,0\r\n3,1,1\r\n4,0,1\r\nELEMENTS\r\n1,1,2,3,4\r\n";
  let big = "NODES\n";
  for (let n = 0; n < 2050; n++) big += `${n + 1},${n % 50},${Math.floor(n / 50)}\n`;
  big += "ELEMENTS\n1,1,2,52,51\n";
  const inputs = {
    "a.dtr": square, "a.TXT": "old", "old.vtu": "old", "sub": folderEntry, "link.vtu": link("a.TXT"),
    "dangling.vtu": link("new.msh"), "full.PLT": link("/dev/full"), "big.dtr": big,
  };
  const cases = [["--groups", "./a.TXT", "a.dtr"], ["--msh", "sub/../a.TXT", "a.dtr"],
    ["--vtu", "link.vtu", "a.dtr"], ["--msh", "m", "--vtu", "m", "a.dtr"],
    ["--plot", "p", "--groups", "p.PLT", "a.dtr"], ["--vtu", "dangling.vtu", "--msh", "new.msh", "a.dtr"],
    ["--groups", "g", "--nodes", "./g", "a.dtr"], ["--nodes", "full.PLT", "a.dtr"],
    ["--vtu", "old.vtu", "--groups", "sub/../old.vtu", "a.dtr"], ["--msh", "./a.dtr", "a.dtr"],
    ["--plot", "nowhere/p", "a.dtr"], ["--vtu", "sub", "a.dtr"], ["--plot", "full", "a.dtr"],
    ["big.dtr"], ["--layers", "3", "big.dtr"], ["--heights", "1*2", "big.dtr"], ["--layers", "x", "big.dtr"]];
  await assertAllSame(cases.map((args) => ({ inputs, args, label: args.join(" ") })));
  const catalogues = path.join(path.dirname(native), "locale");
  const env = { ...process.env, LANGUAGE: "", LANG: "", LC_MESSAGES: "", LC_ALL: "ja_JP.UTF-8",
    SECTION3D_LOCALEDIR: catalogues };
  for (const args of [["--msh", "m", "--vtu", "m", "a.dtr"], ["--plot", "full", "a.dtr"], ["big.dtr"]]) {
    const run = await assertSameRun(inputs, args, `${args.join(" ")}, ja_JP`, env);
    assert.equal(run.status, 1, `${args.join(" ")}: exit status`);
  }
});

test("numbers that round twice, once to 64 bits and once to a double", async () => {
  // Each lies a hair above a midpoint between two doubles, so close that 64 bits already round
  // it onto the midpoint, and the second rounding goes to the even neighbour below.
  const twice = ["1.0000000000000001110231494954629083427022351315827108919620513916015625",
    "3.000000000000000333066933857326563823975096312324239988811314105987548828125"];
  const section = `NODES\r\n1,0,0\r\n2,${twice[0]},0\r\n3,${twice[1]},${twice[0]}\r\n4,0,${twice[1]}\r\n` +
    "ELEMENTS\r\n1,1,2,3,4\r\n";
  await assertSameRun({ "twice.dtr": Buffer.from(section) }, ["--pitch", twice[0], "--vtu", "t.vtu", "twice.dtr"], "twice");
});

// Halfway between two extended values, the lower even: its double is 1, and a digit 1 after a
// million zeros makes it the next double.
const extendedTie = "1.0000000000000001110765125711399292640635394491255283355712890625";
const squareWith = (x, z) => `NODES\r\n1,0,0\r\n2,${x},0\r\n3,1,1\r\n4,0,${z}\r\nELEMENTS\r\n1,1,2,3,4\r\n`;

test("the table of number texts, as the pitch, as the heights and as coordinates", async () => {
  const texts = fs.readFileSync(path.join(root, "tests/fixtures/numbers/texts.txt"), "latin1").split(/\s+/).filter(Boolean);
  const embankment = fs.readFileSync(path.join(root, "examples/embankment.dtr"));
  const cases = [];
  for (const text of texts) {
    cases.push({ inputs: { "e.dtr": embankment }, args: ["--layers", "2", `--pitch=${text}`, "--vtu", "e.vtu", "e.dtr"],
      label: `--pitch=${text}` });
    cases.push({ inputs: { "e.dtr": embankment }, args: [`--heights=${text}*2`, "--vtu", "e.vtu", "e.dtr"],
      label: `--heights=${text}*2` });
    cases.push({ inputs: { "s.dtr": squareWith(text, text) }, args: ["--vtu", "s.vtu", "s.dtr"], label: `coordinate ${text}` });
  }
  await assertAllSame(cases);
});

test("a coordinate of a million digits, answered within a second", async () => {
  const zeros = "0".repeat(1_000_000);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "section3d-web-"));
  try {
    for (const [text, written] of [[extendedTie + zeros, " 1 0 0\r\n"], [extendedTie + zeros + "1", " 1.0000000000000002 0 0\r\n"]]) {
      const inputs = { "long.dtr": squareWith(text, "1") };
      await assertSameRun(inputs, ["--vtu", "long.vtu", "long.dtr"], `${text.length} digits`);
      // The same run again, timed against one of a short coordinate: the difference is the reading.
      const timed = async (section) => {
        fs.writeFileSync(path.join(folder, "long.dtr"), section);
        const start = process.hrtime.bigint();
        const run = await spawnCollecting([process.execPath, nodeCommand], ["--vtu", "long.vtu", "long.dtr"], folder);
        assert.equal(run.status, 0, run.stderr.toString());
        return Number(process.hrtime.bigint() - start) / 1e9;
      };
      const short = await timed(squareWith("1", "1"));
      const long = await timed(squareWith(text, "1"));
      assert.ok(fs.readFileSync(path.join(folder, "long.vtu"), "latin1").includes(written), `${written.trim()} in the .vtu`);
      assert.ok(long - short < 1, `${text.length} digits read in ${(long - short).toFixed(2)} s`);
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test("command lines that are refused or only ask", async () => {
  const inputs = { "a.dtr": fs.readFileSync(path.join(root, "examples/embankment.dtr")) };
  const cases = [[], ["--help"], ["--version"], ["--bogus", "a.dtr"], ["--layers"], ["a.dtr", "b.dtr"],
    ["missing.dtr"], ["--layers", "x", "a.dtr"], ["--pitch", "", "a.dtr"], ["--", "--help"],
    ["--precise=yes", "a.dtr"], ["--nodes"],
    ["--capacity", "0", "a.dtr"], ["--capacity=x", "a.dtr"], ["--capacity", "5", "--capacity", "5", "a.dtr"],
    ["--capacity", "9999999", "--layers", "5", "a.dtr"], ["--capacity", "100", "--layers", "5", "a.dtr"]];
  await assertAllSame(cases.map((args) => ({ inputs, args, label: args.join(" ") || "(no arguments)" })));
});

// The sections whose report every front end tells alike (tests/fixtures/reports/README.md):
// the plain conversion, the digits of --precise, which end the bent solids' warnings, and a
// capacity of 10, which the read of some and the layers of others exceed; the plain one in
// Japanese too, where our own lines come from the catalogue.
test("the table of reported sections, plain, --precise and at a small --capacity", async () => {
  const table = path.join(root, "tests/fixtures/reports");
  const japanese = { ...process.env, LANGUAGE: "", LANG: "", LC_MESSAGES: "", LC_ALL: "ja_JP.UTF-8",
    SECTION3D_LOCALEDIR: path.join(path.dirname(native), "locale") };
  const cases = [];
  for (const name of fs.readdirSync(table).filter((n) => n.endsWith(".dtr"))) {
    const inputs = { [name]: fs.readFileSync(path.join(table, name)) };
    for (const options of [[], ["--precise"], ["--capacity", "10"]]) {
      cases.push({ inputs, args: [...options, name], label: [...options, name].join(" ") });
    }
    cases.push({ inputs, args: [name], label: `${name}, ja_JP`, env: japanese });
  }
  assert.ok(cases.length > 0, table);
  await assertAllSame(cases);
});

// A seed's capacity, as the checks take it: a byte 0 and a byte c in front give 1 + c % 64.
function sizedSeed(bytes) {
  if (bytes.length < 2 || bytes[0] !== 0) return { capacity: [], bytes };
  return { capacity: ["--capacity", String(1 + (bytes[1] % 64))], bytes: bytes.subarray(2) };
}

test("the fuzz seeds, files and conversions", async () => {
  const cases = [];
  const corpus = path.join(root, "fuzz/corpus");
  for (const name of fs.readdirSync(path.join(corpus, "PlaneDataFuzzer"))) {
    const { capacity, bytes } = sizedSeed(fs.readFileSync(path.join(corpus, "PlaneDataFuzzer", name)));
    cases.push({ inputs: { "seed.dtr": bytes }, args: [...capacity, ...everyOutput, "seed.dtr"], label: `PlaneDataFuzzer/${name}` });
  }
  // "layer text LF pitch text LF file bytes", as the conversion check reads them.
  for (const name of fs.readdirSync(path.join(corpus, "ConversionFuzzer"))) {
    const { capacity, bytes } = sizedSeed(fs.readFileSync(path.join(corpus, "ConversionFuzzer", name)));
    const first = bytes.indexOf(10);
    const second = first < 0 ? -1 : bytes.indexOf(10, first + 1);
    const layers = first < 0 ? bytes : bytes.subarray(0, first);
    const pitch = first < 0 ? Buffer.alloc(0) : bytes.subarray(first + 1, second < 0 ? bytes.length : second);
    const section = second < 0 ? Buffer.alloc(0) : bytes.subarray(second + 1);
    const args = [...capacity, "--layers", layers.toString("latin1"), "--pitch", pitch.toString("latin1"), ...everyOutput, "seed.dtr"];
    cases.push({ inputs: { "seed.dtr": section }, args, label: `ConversionFuzzer/${name}` });
  }
  await assertAllSame(cases);
});

test("random sections, from careless hands and from long numbers, half of each --precise", async () => {
  const cases = [];
  let index = 0;
  // The sections come soup and well-formed by turns: two of every four are --precise.
  for (const { name, bytes, layers, pitch } of RandomSections(20261216, 120)) {
    const digits = index++ % 4 < 2 ? ["--precise"] : [];
    const args = ["--layers", layers, "--pitch", pitch, ...digits, ...everyOutput, "random.dtr"];
    cases.push({ inputs: { "random.dtr": bytes }, args, label: name });
  }
  await assertAllSame(cases);
});
