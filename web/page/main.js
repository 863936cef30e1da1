// The page: the window's controls and order of work, on the core compiled to WebAssembly.
import { LoadCore } from "./remote-core.js";
import { ReplayDrawing } from "./preview.js";
import { LayerColour, MeshView, MostNumbersOnScreen, ViewContext } from "./view3d.js";
import { FileChooser } from "./files.js";
import { Save } from "./save.js";
import { StartWebGLApart } from "./start-webgl.js";
import * as Texts from "./texts.js";

const element = (id) => document.getElementById(id);

// The window's picture box, whose size the core's description of the window gives at start.
const Picture = { width: 0, height: 0 };

// The fewest edges that the 3-D view draws one by one wherever it draws: a section that the
// described store holds; past what the browser draws 30 times a second, and past this, the view
// draws the outer edges.
const FewestViewEdges = 20000;

// The next frame after an action, when what it drew is on screen; a page in the background paints
// no frame, so it waits no longer than a moment for one.
const NextPaint = () => new Promise((resolve) => {
  const timer = setTimeout(resolve, 50);
  requestAnimationFrame(() => setTimeout(() => { clearTimeout(timer); resolve(); }, 0));
});

class Page {
  // exports: the keys of the exports that the core offers, each its button's id.
  constructor(core, exports) {
    this.core = core;
    this.exports = exports;
    this.chosen = null;  // a ChosenFile
    this.drawnBytes = null;  // the bytes that the preview shows
    this.drawnCapacity = null;  // and the capacity they were read at
    this.converted = false;  // the core holds a complete conversion of the file on screen
    this.preview = element("preview").getContext("2d", { willReadFrequently: true });
    this.view = null;
    this.viewContext = undefined;  // asked for once: a WebGL context, or null where there is none
    this.viewFailed = false;
    this.viewMeasured = false;
    this.viewEdgeLimit = FewestViewEdges;  // until the view has measured the browser
    this.zoom = 1;
    this.timings = {};
    this.ClearPreview();
  }

  ClearPreview() {
    this.preview.fillStyle = "#fff";
    this.preview.fillRect(0, 0, this.preview.canvas.width, this.preview.canvas.height);
  }

  // Shows an answer's unreadable numbers, warnings and failure; true when it did not fail. A
  // kept report adds to what is shown and leaves the failure shown unless this one fails.
  Report(answer, { keep = false, notes = [] } = {}) {
    const list = element("messages");
    if (!keep) list.replaceChildren();
    const add = (text) => {
      const item = document.createElement("li");
      item.textContent = text;
      list.append(item);
    };
    // Why the file reads badly first: a missing NODES line explains every line after it, and the
    // capacity that holds the file explains the numbers that its last lines could not put in.
    if (answer.noLines) add(Texts.NoLines());
    if (answer.noNodesHeader) add(Texts.NoNodesHeader());
    for (const explanation of answer.explanations) add(explanation);
    for (const { line, text } of answer.messages) add(Texts.OnLine(line, text));
    for (const warning of answer.warnings) add(warning);
    for (const note of notes) add(note);
    element("messages-box").hidden = list.children.length === 0;
    element("message-count").textContent = list.children.length ? Texts.Count(list.children.length) : "";
    if (answer.failure !== null) this.ShowFailure(answer.failure);
    else if (!keep) this.ShowFailure("");
    return answer.failure === null;
  }

  ShowFailure(text) {
    element("failure").textContent = text ? Texts.Failure(text) : "";
  }

  // The page's own failures, shown as the core's are, after clearing what the last action said.
  Refuse(text) {
    this.Report({ ...Quiet, failure: text });
  }

  // A line of the page's own under what the last action said.
  Note(text) {
    this.Report(Quiet, { keep: true, notes: [text] });
  }

  // Saves a file that the core wrote and says where it went; false when the user cancelled.
  async SaveFile(name, blob = null) {
    const saved = await Save(name, blob ?? await this.core.TakeFileBlob(name), Texts.FileType(name));
    if (saved.how === "cancelled") return false;
    element("saved").textContent = saved.how === "downloaded" ? Texts.Downloaded(saved.name) : Texts.Saved(saved.name);
    return true;
  }

  // The file as it is now, or null after telling the user that it cannot be read.
  async ReadChosen() {
    try {
      return await this.chosen.Read();
    } catch {
      this.Refuse(Texts.Unreadable(this.chosen.name));
      return null;
    }
  }

  // Draws the section held in the core's folder, read into the store as the window's double
  // click reads it, or only drawn; returns what its reading said.
  async Draw(bytes, { intoStore }) {
    const canvas = this.preview.canvas;
    canvas.width = Picture.width * this.zoom;
    canvas.height = Picture.height * this.zoom;
    const started = performance.now();
    this.ClearPreview();
    const capacity = NumberBox("capacity");
    const answer = intoStore ? await this.core.ReadAndDraw(canvas.width, canvas.height, capacity)
      : await this.core.Draw(canvas.width, canvas.height, capacity);
    await ReplayDrawing(this.preview, answer.drawing);
    // A drawing that failed half way stays so after a good 変換, whose lines replace the
    // failure's: the note under the picture keeps saying why it stops.
    element("preview-note").textContent = answer.failure ? Texts.PreviewCut(answer.failure) : "";
    this.lastDrawMs = performance.now() - started;
    this.drawnBytes = bytes;
    this.drawnCapacity = capacity;
    return answer;
  }

  // Draws a made-up section once, out of sight, while the page loads: the browser makes its
  // fast code for the drawing only after running it a while, and the first real section would
  // otherwise wait for that.
  async WarmUp() {
    const columns = 400;
    let text = "NODES\r\n";
    for (let node = 0; node < 2 * columns; ++node) {
      text += `${node + 1},${node % columns},${node < columns ? 0 : -1}\r\n`;
    }
    text += "ELEMENTS\r\n";
    for (let a = 1; a < columns; ++a) text += `${a},${a},${a + 1},${a + 1 + columns},${a + columns}\r\n`;
    await this.core.PutSection("warm-up.dtr", new TextEncoder().encode(text));
    const canvas = document.createElement("canvas");
    canvas.width = Picture.width;
    canvas.height = Picture.height;
    await ReplayDrawing(canvas.getContext("2d", { willReadFrequently: true }),
      (await this.core.Draw(Picture.width, Picture.height)).drawing);
    await this.core.Empty();
  }

  // A larger picture of the same section, for a dense one whose numbers overlap.
  async Zoom(zoom) {
    this.zoom = zoom;
    if (this.drawnBytes) await this.Draw(this.drawnBytes, { intoStore: false });
  }

  // A section that did not fit the last capacity may fit this one: drawn again, with what its
  // reading says now. The conversion on offer was made at the last capacity: as after a failed
  // 変換, none of it stays on offer, nor in the core, so that nothing saved or shown comes from
  // settings that no longer stand.
  async CapacityChanged() {
    if (!this.drawnBytes || NumberBox("capacity") === this.drawnCapacity) return;
    const withdrawn = this.converted;
    const read = this.Report(await this.Draw(this.drawnBytes, { intoStore: withdrawn }));
    if (withdrawn) this.ShowConverted(false, { failed: !read });
    document.body.dataset.state = read ? "drawn" : "failed";
  }

  async Choose(chosen) {
    this.chosen = chosen;
    element("file-name").textContent = chosen.name;
    element("saved").textContent = "";
    this.ShowConverted(false, { failed: false });
    const bytes = await this.ReadChosen();
    if (bytes === null) {
      this.ClearPreview();
      element("preview-note").textContent = "";
      this.drawnBytes = null;
      return;
    }
    await this.core.PutSection(chosen.name, bytes);
    this.Report(await this.Draw(bytes, { intoStore: true }));
    document.body.dataset.state = "drawn";
  }

  async Convert() {
    if (!this.chosen) {
      this.Refuse(Texts.ChooseFirst());
      return;
    }
    element("saved").textContent = "";
    // The file as it is now, as the window reads it again at every 変換.
    const bytes = await this.ReadChosen();
    if (bytes === null) {
      this.ShowConverted(false, { failed: true });
      document.body.dataset.state = "failed";
      return;
    }
    await this.core.PutSection(this.chosen.name, bytes);
    // An edited file, or one read at another capacity, is drawn again, so that the picture shows
    // what is converted.
    if (!SameBytes(bytes, this.drawnBytes) || NumberBox("capacity") !== this.drawnCapacity) {
      await this.Draw(bytes, { intoStore: false });
    }
    const started = performance.now();
    const answer = await this.core.Convert(NumberBox("layers"), NumberBox("pitch"),
      NumberBox("heights"), NumberBox("capacity"), element("precise").checked);
    this.lastConversionMs = performance.now() - started;
    if (!answer.failure) {
      const solverFile = answer.data.solverFile;
      this.Report(answer, { notes: solverFile.startsWith(".") ? [Texts.DotName(solverFile)] : [] });
      this.ShowConverted(true);
      await this.ShowMesh();
      document.body.dataset.state = "converted";
      await this.SaveFile(solverFile);
    } else {
      this.Report(answer);
      // The core keeps nothing of a 変換 that did not end: nothing of the last result stays on
      // offer either.
      this.ShowConverted(false, { failed: true });
      document.body.dataset.state = "failed";
    }
  }

  async Plot() {
    if (!this.chosen) {
      this.Refuse(Texts.ChooseFirst());
      return;
    }
    const name = (await this.core.OutputNames(this.chosen.name)).plot;
    // The last complete 変換 of the file on screen, or nothing and the core's line that says to
    // convert first. What that 変換 said stays shown.
    const answer = await this.core.Plot(name);
    if (!this.Report(answer, { keep: true }) || !answer.data.written) {
      document.body.dataset.plotted = "";
      return;
    }
    const blob = await this.core.TakeFileBlob(name);
    const saved = await this.SaveFile(name, blob);
    // No layer, or a section of no element, makes no solid and no face: the file is saved as
    // the converter writes it, empty, and the page says so.
    if (blob.size === 0 && saved) this.Note(Texts.EmptyPlot());
    document.body.dataset.plotted = name;
  }

  // key: an export's key in the core's table of outputs, which is its button's id.
  async Export(key) {
    if (!this.converted) return;
    const name = (await this.core.OutputNames(this.chosen.name))[key];
    if (!this.Report(await this.core.Export(key, name), { keep: true })) return;
    await this.SaveFile(name);
  }

  // failed: the last 変換 did not end, and 図化用 is off with the exports until the next.
  ShowConverted(converted, { failed = false } = {}) {
    this.converted = converted;
    element("plot").disabled = failed;
    for (const key of this.exports) element(key).disabled = !converted;
    element("view-box").hidden = !converted;
    if (!converted) {
      this.view?.Clear();
      element("legend").replaceChildren();
      element("view-blank").hidden = true;
    }
  }

  async ShowMesh() {
    this.MakeView();
    this.MeasureView();
    const answer = await this.core.LayeredMesh(this.viewEdgeLimit);
    if (!this.Report(answer, { keep: true })) return;
    if (this.viewFailed) {
      // No WebGL (switched off, or a headless browser): everything else works without the view.
      element("view-missing").textContent = Texts.NoWebGL();
      element("view-missing").hidden = false;
      element("view-bar").hidden = true;
      element("view").hidden = true;
      element("labels").hidden = true;
      element("view-box").querySelector(".view").classList.add("missing");
      document.body.dataset.edges = "0";
      return;
    }
    // A view left blank says why.
    const blank = answer.data.solidCount === 0 ? Texts.NoSolids() : !answer.data.drawable ? Texts.BeyondView() : "";
    element("view-blank").textContent = blank;
    element("view-blank").hidden = blank === "";
    document.body.dataset.viewBlank = blank === "" ? "" : answer.data.solidCount === 0 ? "no solids" : "not drawable";
    if (!answer.data.drawable) {
      this.view.Clear();
      element("legend").replaceChildren();
      document.body.dataset.edges = "0";
      return;
    }
    this.view.SetNumbersShown(element("numbers").checked, element("solver-numbers").checked);
    this.view.Show(answer.data);
    document.body.dataset.edges = String(this.view.edgeCount);
    const note = element("view-note");
    note.hidden = !answer.data.outerOnly;
    note.textContent = answer.data.outerOnly ? Texts.OuterEdgesOnly(answer.data.allEdges, answer.data.edgeCount) : "";
    this.ShowLegend();
    await this.ShowGroups();
  }

  // The boundary groups over the mesh while their box is checked, asked of the core only then.
  async ShowGroups() {
    if (!this.view) return;
    if (!element("show-groups").checked || !this.converted) {
      this.view.ShowGroups(null);
      delete document.body.dataset.groups;
      return;
    }
    const answer = await this.core.BoundaryGroups();
    if (!this.Report(answer, { keep: true })) return;
    this.view.ShowGroups(answer.data.groups);
    document.body.dataset.groups = String(answer.data.groups.length);
  }

  // The 3-D view's WebGL context, asked for while the page waits for the user: making the first
  // one takes a browser a few hundred milliseconds, which the first 変換 would otherwise wait
  // for. The browser makes it apart from the page; the view takes it in a task of its own later
  // (MakeView), by when it is ready, where taking it at once would wait for it.
  AskForContext() {
    if (this.viewContext !== undefined || this.view || this.viewFailed) return;
    this.viewContext = ViewContext(element("view"));
  }

  MakeView() {
    if (this.view || this.viewFailed) return;
    this.AskForContext();
    try {
      if (!this.viewContext) throw new Error("no WebGL");
      this.view = new MeshView(element("view"), element("labels"), this.viewContext);
      this.view.onNumbersNote = (why) => {
        element("numbers-note").textContent = why === "overlap" ? Texts.NumbersLeftOut()
          : why === "tooMany" ? Texts.TooManyNumbers(MostNumbersOnScreen) : "";
        element("numbers-note").hidden = why === "";
      };
    } catch {
      this.viewFailed = true;
    }
  }

  // The most edges that the view draws one by one, measured once, in tasks of their own apart
  // from the context's making: each holds the page a while. The first drawing of edges makes
  // their shaders, and is not measured.
  PrepareEdges() {
    if (!this.view || this.viewMeasured) return;
    this.view.EdgesPerFrame({ rounds: 1 });
  }

  MeasureView() {
    if (!this.view || this.viewMeasured) return;
    this.viewMeasured = true;
    // With some room to spare: a frame also draws the numbers and the groups.
    this.viewEdgeLimit = Math.max(FewestViewEdges, Math.floor(0.8 * this.view.EdgesPerFrame()));
  }

  ShowLegend() {
    const legend = element("legend");
    legend.replaceChildren();
    for (const layer of this.view.layers) {
      const entry = document.createElement("span");
      const swatch = document.createElement("i");
      swatch.style.background = LayerColour(layer).getStyle();
      entry.append(swatch, Texts.Layer(layer));
      legend.append(entry);
    }
  }
}

// An answer that says nothing, for the page's own lines.
const Quiet = { messages: [], warnings: [], explanations: [], noNodesHeader: false, noLines: false, failure: null };

// Full-width ASCII (U+FF01 to U+FF5E), the ideographic space and the minus sign as ASCII.
export function AsciiNumberText(text) {
  return text.replace(/[\uFF01-\uFF5E]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xFEE0))
    .replace(/\u3000/g, " ").replace(/\u2212/g, "-");
}

// A number box's text, with the full-width digits and marks that an input method types in
// Japanese mode taken as the ASCII ones, shown so in the box: 「０．５」 is 0.5.
function NumberBox(id) {
  const box = element(id);
  const ascii = AsciiNumberText(box.value);
  if (ascii !== box.value) box.value = ascii;
  return ascii;
}

// The page starts as the window does, by the core's description of it: the picture's size, and
// the texts that the layer and pitch boxes hold at first. A text that the user has typed, or that
// the browser kept from before, stays.
function UseWindowDescription(description) {
  Object.assign(Picture, description.picture);
  const canvas = element("preview");
  canvas.width = Picture.width;
  canvas.height = Picture.height;
  const frame = element("preview-frame");
  frame.style.width = `${Picture.width}px`;
  frame.style.height = `${Picture.height}px`;
  const initialText = (name) => description.controls.find((control) => control.name === name).text;
  element("layers").defaultValue = initialText("EditInc");
  element("pitch").defaultValue = initialText("EditPitch");
}

function SameBytes(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// The 3-D view made ready while the page waits for the user, a task at a time, each in an idle
// moment of its own: each holds the page a while. They begin once WebGL has started apart from
// the page (StartWebGLApart). Each task's time is kept for the benchmark, under its name, and
// prepared says that all have run.
async function PrepareView(page) {
  const webGL = await StartWebGLApart();
  const tasks = {
    "the context asked for": () => {
      page.AskForContext();
      webGL.Stop();
    },
    "taken": () => page.MakeView(),
    "the edges' first drawing": () => page.PrepareEdges(),
    "the speed probe": () => page.MeasureView(),
    "the groups' looks": () => page.view?.PrepareGroups(),
  };
  const whenIdle = window.requestIdleCallback ?? ((call) => setTimeout(call, 200));
  page.timings.preparation = {};
  for (const [name, task] of Object.entries(tasks)) {
    await new Promise((resolve) => whenIdle(resolve, { timeout: 2000 }));
    const started = performance.now();
    task();
    page.timings.preparation[name] = performance.now() - started;
  }
  page.timings.prepared = performance.now();
}

async function Start() {
  let core;
  try {
    core = await LoadCore();
  } catch (error) {
    // Too old a browser: WebAssembly or its exceptions are missing.
    console.error(error);
    element("loading").hidden = true;
    element("failure").textContent = Texts.Failure(Texts.NoCore());
    document.body.dataset.state = "unsupported";
    return;
  }
  // What the core defines and the page shows: the titles, the open dialog's filter, 容量.
  const facts = await core.Facts();
  Texts.UseCoreFacts(facts);
  document.title = facts.windowCaption;
  const capacityBox = element("capacity");
  if (capacityBox.value === "") capacityBox.value = String(facts.defaultCapacity);
  capacityBox.title = Texts.CapacityHint(facts);
  UseWindowDescription(facts.window);
  const page = new Page(core, facts.exports);
  await page.WarmUp();
  // One action at a time, with the busy sign while the core works; whatever goes wrong is
  // shown as the window shows its errors. An action asked for meanwhile waits its turn, in the
  // order asked, so that no click is lost: 容量's change and the 変換 clicked as it happens run
  // one after the other. The same action asked for again while it waits last runs once, as
  // last asked: it reads the controls when it runs, and a file chosen again replaces the one
  // chosen before it. Each action's time from the user's event to the next frame
  // after it, for the benchmark.
  const waiting = [];
  let busy = false;
  const runWaiting = async () => {
    busy = true;
    document.body.classList.add("busy");
    element("busy").hidden = false;
    while (waiting.length > 0) {
      const { name, action, args, started } = waiting.shift();
      try {
        await action(...args);
      } catch (error) {
        // The browser's own text is for whoever looks into the console; the user gets the window's.
        console.error(error);
        page.ShowFailure(Texts.Unexpected());
      }
      NextPaint().then(() => { page.timings[name] = performance.now() - started; });
    }
    busy = false;
    document.body.classList.remove("busy");
    element("busy").hidden = true;
  };
  const run = (name, action) => (...args) => {
    const started = args[0]?.timeStamp ?? performance.now();
    const last = waiting[waiting.length - 1];
    if (last?.name === name) Object.assign(last, { args, started });
    else waiting.push({ name, action, args, started });
    if (!busy) runWaiting();
  };
  const chooser = new FileChooser(element("chooser"), run("choose", (chosen) => page.Choose(chosen)), facts);
  element("choose").addEventListener("click", () => chooser.Open());
  element("file-name").addEventListener("dblclick", () => chooser.Open());
  element("convert").addEventListener("click", run("convert", () => page.Convert()));
  element("plot").addEventListener("click", run("plot", () => page.Plot()));
  for (const key of facts.exports) element(key).addEventListener("click", run(key, () => page.Export(key)));
  element("show-groups").addEventListener("change", run("show-groups", () => page.ShowGroups()));
  const showNumbers = () => page.view?.SetNumbersShown(element("numbers").checked, element("solver-numbers").checked);
  element("numbers").addEventListener("change", showNumbers);
  element("solver-numbers").addEventListener("change", showNumbers);
  element("zoom").addEventListener("change", run("zoom", () => page.Zoom(Number(element("zoom").value))));
  element("capacity").addEventListener("change", run("capacity", () => page.CapacityChanged()));
  for (const id of ["layers", "pitch", "heights", "capacity"]) {
    element(id).addEventListener("change", () => NumberBox(id));
  }
  element("reset-view").addEventListener("click", () => page.view?.Reset());
  // A section dropped anywhere on the page is chosen as with the chooser.
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dropping");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    document.body.classList.remove("dropping");
    chooser.Dropped(event.dataTransfer);
  });
  window.section3dPage = page;  // for the browser test's timing and the curious
  page.timings.ready = performance.now();  // since the page began to load
  // Off until now, so that no click before the core is ready is lost.
  for (const control of document.querySelectorAll("[data-until-ready]")) control.disabled = false;
  element("loading").hidden = true;
  document.body.dataset.state = "ready";
  PrepareView(page);
}

Start();
