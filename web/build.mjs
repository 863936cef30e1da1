// Bundles the page into one HTML file: the core's module (its WebAssembly inside), three.js and
// the page's own code, inline; and writes its guide as guide.html beside it.
// Usage: node web/build.mjs CORE_MODULE.js OUTPUT.html
import * as esbuild from "esbuild";
import crypto from "node:crypto";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const [coreModule, output] = process.argv.slice(2);
if (!coreModule || !output) {
  console.error("usage: node web/build.mjs CORE_MODULE.js OUTPUT.html");
  process.exit(2);
}

// One script of the page with the core's module inside, as a text.
async function Bundled(entryPoint, define = {}) {
  const result = await esbuild.build({
    entryPoints: [path.join(here, entryPoint)],
    define,
    bundle: true,
    format: "iife",
    minify: true,
    write: false,
    target: "es2020",
    legalComments: "none",
    alias: { "section3d-core": path.resolve(coreModule) },
    // Reached only where the module runs under Node, never in the page.
    external: ["fs", "path", "crypto", "url"],
    logLevel: "warning",
  });
  return result.outputFiles[0].text;
}

// The texts that the page shows where its core cannot start, in the language of the core's
// catalogue: asked of the core here, as only a browser that runs the core could ask it.
async function TextsBeforeCore() {
  const createCore = createRequire(import.meta.url)(path.resolve(coreModule));
  // As in the page: the module decodes its WebAssembly, inside it, rather than fetch it.
  const { fetch } = globalThis;
  globalThis.fetch = undefined;
  let core;
  try {
    core = await createCore({ print: () => {}, printErr: () => {} });
  } finally {
    globalThis.fetch = fetch;
  }
  const { texts } = JSON.parse(core.ccall("section3d_start", "string", [], []));
  return { noCore: texts.noCore };
}

// The worker that holds the core, bundled on its own: the page starts it from this text.
const worker = await Bundled("page/worker.js");
const bundleText = await Bundled("page/main.js", { SECTION3D_WORKER_SOURCE: JSON.stringify(worker),
  SECTION3D_TEXTS_BEFORE_CORE: JSON.stringify(await TextsBeforeCore()) });
// Nothing in the script may end the script element early.
const script = bundleText.replaceAll("</script", "<\\/script");
let html = fs.readFileSync(path.join(here, "page/index.html"), "utf8");
const guideText = fs.readFileSync(path.join(here, "page/guide.html"), "utf8").trim();
html = html.replace("<!--GUIDE-->", () => guideText);
html = html.replace("<script>/*SCRIPT*/</script>", () => `<script>${script}</script>`);
// The policy lets the page run only its own script and style, as they are in this file, and
// forbids every connection: a page that users mail to each other provably sends nothing.
const digest = (text) => `'sha256-${crypto.createHash("sha256").update(text, "utf8").digest("base64")}'`;
const inside = (tag) => html.match(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`))[1];
const policy = ["default-src 'none'", `script-src ${digest(inside("script"))} 'wasm-unsafe-eval'`,
  `style-src ${digest(inside("style"))}`, "img-src data: blob:", "worker-src blob:", "connect-src 'none'",
  "form-action 'none'", "base-uri 'none'"].join("; ");
html = html.replace("/*POLICY*/", () => policy);
fs.mkdirSync(path.dirname(path.resolve(output)), { recursive: true });
fs.writeFileSync(output, html);
console.log(`${output}: ${fs.statSync(output).size} bytes`);

// The guide on its own, beside the page, for whoever reads before opening it.
const guide = path.join(path.dirname(path.resolve(output)), "guide.html");
fs.writeFileSync(guide, `<!doctype html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'">
<title>使い方: 断面のデータを立体的にコピーする</title>
</head>
<body>
<h1>使い方: 断面のデータを立体的にコピーする</h1>
<p>section3d.html をブラウザー (Edge、Chrome、Firefox) で開きます。インストールは要りません。
examples フォルダーに平面データの例があります。section3d-convert.js は Node.js で動くコマンド版です
(node section3d-convert.js --help)。section3d.exe と section3d-convert.exe は同じことをする Windows 用のプログラムです
(下の「Windows のプログラム」)。</p>
${guideText}
</body>
</html>
`);
