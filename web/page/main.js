// The page: the window's controls and order of work, on the core compiled to WebAssembly.
import { LoadCore } from "./core.js";
import { ReplayDrawing } from "./preview.js";
import { MeshView } from "./view3d.js";

const ApplicationTitle = "断面データを立体的にコピーする";
const element = (id) => document.getElementById(id);

// The last part of a path in the core's file system.
const BaseName = (path) => path.slice(path.lastIndexOf("/") + 1);

function Download(name, bytes) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// The save picker where the browser has one, so that the user names the file as in the
// window's save dialog; a download elsewhere.
async function Save(name, bytes) {
  if (typeof window.showSaveFilePicker !== "function") {
    Download(name, bytes);
    return;
  }
  let handle;
  try {
    handle = await window.showSaveFilePicker({
      suggestedName: name,
      types: [{ description: "図化用データ", accept: { "application/octet-stream": [".PLT"] } }],
    });
  } catch (error) {
    if (error.name === "AbortError") return;  // cancelled, as in the window
    Download(name, bytes);
    return;
  }
  const writable = await handle.createWritable();
  await writable.write(bytes);
  await writable.close();
}

class Page {
  constructor(core) {
    this.core = core;
    this.chosenName = "";
    this.preview = element("preview").getContext("2d", { willReadFrequently: true });
    this.view = null;
    this.ClearPreview();
  }

  ClearPreview() {
    this.preview.fillStyle = "#fff";
    this.preview.fillRect(0, 0, this.preview.canvas.width, this.preview.canvas.height);
  }

  // Lists the unreadable numbers and shows the failure of an answer; true when it did not fail.
  Report(answer, keepMessages = false) {
    const list = element("messages");
    if (!keepMessages) list.replaceChildren();
    for (const { line, text } of answer.messages) {
      const item = document.createElement("li");
      item.textContent = `${line} 行目: ${text}`;
      list.append(item);
    }
    for (const warning of answer.warnings) {
      const item = document.createElement("li");
      item.textContent = warning;
      list.append(item);
    }
    element("messages-box").hidden = list.children.length === 0;
    element("message-count").textContent = list.children.length ? `${list.children.length} 件` : "";
    element("failure").textContent = answer.failure === null ? "" : `${ApplicationTitle}: ${answer.failure}`;
    return answer.failure === null;
  }

  async Choose(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    this.chosenName = file.name;
    element("file-name").textContent = file.name;
    this.core.PutSection(file.name, bytes);
    this.ShowConverted(false);
    this.ClearPreview();
    const { width, height } = this.preview.canvas;
    const answer = this.core.ReadAndDraw(width, height, element("capacity").value);
    ReplayDrawing(this.preview, answer.drawing);
    this.Report(answer);
    document.body.dataset.state = "drawn";
  }

  Convert() {
    if (!this.chosenName) {
      this.Report({ messages: [], warnings: [], failure: null });
    }
    const started = performance.now();
    const answer = this.core.Convert(element("layers").value, element("pitch").value,
      element("heights").value, element("capacity").value);
    this.lastConversionMs = performance.now() - started;
    if (!this.Report(answer)) return;
    const solverFile = answer.data.solverFile;
    Download(BaseName(solverFile), this.core.TakeFile(solverFile));
    this.ShowConverted(true);
    this.ShowMesh();
    document.body.dataset.state = "converted";
  }

  async Plot() {
    const name = `${this.PlainName()}.PLT`;
    const answer = this.core.Plot(name);
    if (!this.Report(answer)) return;
    await Save(name, this.core.TakeFile(name));
  }

  Export(extension) {
    const name = `${this.PlainName()}.${extension}`;
    const answer = extension === "vtu" ? this.core.Export(name, "") : this.core.Export("", name);
    if (!this.Report(answer, true)) return;
    Download(name, this.core.TakeFile(name));
  }

  // The chosen file's name without its extension.
  PlainName() {
    const dot = this.chosenName.lastIndexOf(".");
    return (dot > 0 ? this.chosenName.slice(0, dot) : this.chosenName) || "section";
  }

  ShowConverted(converted) {
    element("vtu").disabled = !converted;
    element("msh").disabled = !converted;
    element("view-box").hidden = !converted;
  }

  ShowMesh() {
    const answer = this.core.LayeredMesh();
    if (!this.Report(answer, true)) return;
    try {
      this.view ??= new MeshView(element("view"), element("labels"));
      this.view.SetNumbersShown(element("numbers").checked);
      this.view.Show(answer.data);
      document.body.dataset.edges = String(this.view.edgeCount);
    } catch (error) {
      element("failure").textContent = `立体図を表示できません: ${error.message}`;
    }
  }
}

async function Start() {
  const page = new Page(await LoadCore());
  const run = (action) => async (...args) => {
    try {
      await action(...args);
    } catch (error) {
      element("failure").textContent = `${ApplicationTitle}: ${error.message}`;
    }
  };
  element("choose").addEventListener("click", () => element("chooser").click());
  element("chooser").addEventListener("change", run(async (event) => {
    const [file] = event.target.files;
    if (file) await page.Choose(file);
  }));
  element("convert").addEventListener("click", run(() => page.Convert()));
  element("plot").addEventListener("click", run(() => page.Plot()));
  element("vtu").addEventListener("click", run(() => page.Export("vtu")));
  element("msh").addEventListener("click", run(() => page.Export("msh")));
  element("numbers").addEventListener("change", (event) => page.view?.SetNumbersShown(event.target.checked));
  // A section dropped anywhere on the page is chosen as with the chooser.
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dropping");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
  document.addEventListener("drop", run(async (event) => {
    event.preventDefault();
    document.body.classList.remove("dropping");
    const [file] = event.dataTransfer.files;
    if (file) await page.Choose(file);
  }));
  window.section3dPage = page;  // for the browser test's timing and the curious
  document.body.dataset.state = "ready";
}

Start();
