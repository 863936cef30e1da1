// Bundles the page into one HTML file: the core's module (its WebAssembly inside), three.js and
// the page's own code, inline. Usage: node web/build.mjs CORE_MODULE.js OUTPUT.html
import * as esbuild from "esbuild";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const [coreModule, output] = process.argv.slice(2);
if (!coreModule || !output) {
  console.error("usage: node web/build.mjs CORE_MODULE.js OUTPUT.html");
  process.exit(2);
}

const bundle = await esbuild.build({
  entryPoints: [path.join(here, "page/main.js")],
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
// Nothing in the script may end the script element early.
const script = bundle.outputFiles[0].text.replaceAll("</script", "<\\/script");
const template = fs.readFileSync(path.join(here, "page/index.html"), "utf8");
const html = template.replace("<script>/*SCRIPT*/</script>", () => `<script>${script}</script>`);
fs.mkdirSync(path.dirname(path.resolve(output)), { recursive: true });
fs.writeFileSync(output, html);
console.log(`${output}: ${fs.statSync(output).size} bytes`);
