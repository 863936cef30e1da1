// The page opened from file:// in Debian's browsers, each driven by puppeteer-core: chromium
// over its own protocol, firefox-esr over WebDriver BiDi. Both save into a folder of the test's
// own, and both choose files as a user does; where the browser has the open picker, which no
// driver can answer, the test stands in for the person and hands over the file on disk, read
// again at every getFile as the browser's handle reads it.
//   CHROMIUM  chromium (default /usr/bin/chromium)
//   FIREFOX   firefox-esr (default /usr/bin/firefox-esr)
//   DISPLAY   where Firefox opens its window, with WebGL; headless without it
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const Sandbox = process.getuid?.() === 0 ? ["--no-sandbox"] : [];

export const Browsers = [
  {
    name: "chromium",
    hasOpenPicker: true,
    hasWebGL: true,  // swiftshader's
    options: (downloads) => ({
      executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
      headless: true,
      args: [...Sandbox, "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--window-size=700,1100", "--lang=ja"],
    }),
  },
  {
    name: "firefox",
    hasOpenPicker: false,
    hasWebGL: Boolean(process.env.DISPLAY),
    options: (downloads) => ({
      browser: "firefox",
      executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
      // Headless Firefox has no WebGL; on a display (Xvfb's, say) it draws with the software one.
      headless: !process.env.DISPLAY,
      extraPrefsFirefox: {
        "browser.download.dir": downloads,
        "browser.download.folderList": 2,
        "browser.download.useDownloadDir": true,
        "browser.download.always_ask_before_handling_new_types": false,
        "browser.helperApps.neverAsk.saveToDisk": "application/octet-stream",
        "browser.download.start_downloads_in_tmp_dir": false,
        "intl.accept_languages": "ja",
      },
    }),
  },
];

// One browser with the page open; every case of the table runs on it in turn.
export class PageSession {
  // Without the open picker, the page takes the chooser's File even where the browser has the
  // picker: then nothing of the test's own stands between the page and the file.
  static async Open(kind, pagePath, { openPicker = true } = {}) {
    const session = new PageSession({ ...kind, hasOpenPicker: kind.hasOpenPicker && openPicker }, pagePath);
    session.downloads = fs.mkdtempSync(path.join(os.tmpdir(), `section3d-${kind.name}-`));
    session.browser = await puppeteer.launch(kind.options(session.downloads));
    if (kind.name === "chromium") {
      const cdp = await session.browser.target().createCDPSession();
      await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: session.downloads });
    }
    session.page = await session.NewPage();
    return session;
  }

  constructor(kind, pagePath) {
    this.kind = kind;
    this.pagePath = pagePath;
    this.requests = [];
    this.picked = null;
  }

  // A fresh page, ready; prepare runs in it before the page's own script.
  async NewPage(prepare) {
    const page = await this.browser.newPage();
    await page.setViewport({ width: 780, height: 1060 });
    page.on("request", (request) => this.requests.push(request.url()));
    if (!this.kind.hasOpenPicker) await page.evaluateOnNewDocument(() => { delete window.showOpenFilePicker; });
    if (this.kind.hasOpenPicker) {
      await page.exposeFunction("section3dTestPickedFile", () => {
        const file = this.picked;
        return { name: path.basename(file), base64: fs.readFileSync(file).toString("base64") };
      });
      await page.evaluateOnNewDocument(() => {
        // The person at the open picker: the handle reads the file on disk at every getFile.
        window.showOpenFilePicker = async () => {
          const { name } = await window.section3dTestPickedFile();
          return [{
            kind: "file", name,
            getFile: async () => {
              const { base64 } = await window.section3dTestPickedFile();
              return new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name);
            },
          }];
        };
      });
    }
    // Downloads instead of the save picker, which would wait for a person.
    await page.evaluateOnNewDocument(() => { delete window.showSaveFilePicker; });
    if (prepare) await page.evaluateOnNewDocument(prepare);
    await page.goto(pathToFileURL(this.pagePath).href);
    await page.waitForSelector("body[data-state=ready]");
    return page;
  }

  async Close() {
    await this.browser?.close();
    fs.rmSync(this.downloads, { recursive: true, force: true });
  }

  // Chooses the file with 参照… (or as open says) and waits for its picture.
  async Choose(file, page = this.page, open = () => page.click("#choose")) {
    await page.evaluate(() => { document.body.dataset.state = "choosing"; });
    if (this.kind.hasOpenPicker) {
      this.picked = file;
      await open();
    } else {
      const [chooser] = await Promise.all([page.waitForFileChooser(), open()]);
      await chooser.accept([file]);
    }
    await page.waitForSelector("body[data-state=drawn]");
  }

  // Clicks 変換 and waits until it has converted or failed.
  async Convert(page = this.page) {
    await page.evaluate(() => { document.body.dataset.state = "converting"; });
    await page.click("#convert");
    await page.waitForSelector("body[data-state=converted], body[data-state=failed]");
    return page.$eval("body", (body) => body.dataset.state);
  }

  // Waits for a complete download of that name, takes its bytes and removes it, so that the
  // next download of the name is a file of its own.
  async Downloaded(name) {
    const file = path.join(this.downloads, name);
    const partial = () => fs.readdirSync(this.downloads).some((f) => /\.(part|crdownload)$/.test(f));
    for (let waited = 0; waited < 10000; waited += 50) {
      if (fs.existsSync(file) && !partial()) {
        const bytes = fs.readFileSync(file);
        fs.rmSync(file);
        return bytes;
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`no download ${name}`);
  }

  // The names of the files downloaded so far.
  DownloadedNames() {
    return fs.readdirSync(this.downloads);
  }

  // What the page shows: the failure line, the messages, and whether the results are on offer.
  async Shown(page = this.page) {
    return page.evaluate(() => ({
      failure: document.getElementById("failure").textContent,
      messages: [...document.querySelectorAll("#messages li")].map((item) => item.textContent),
      // true or false when the export buttons agree, each button's state when they do not.
      exports: ((enabled) => (enabled.every((e) => e === enabled[0]) ? enabled[0] : enabled))(
        ["vtu", "msh", "groups", "nodes"].map((id) => !document.getElementById(id).disabled)),
      view: !document.getElementById("view-box").hidden,
    }));
  }

  async SetText(id, value, page = this.page) {
    await page.$eval(`#${id}`, (input, text) => { input.value = text; }, value);
  }
}
