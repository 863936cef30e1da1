// The core compiled to WebAssembly, with its in-memory file system: the page puts the chosen
// section in a folder of its own, works in that folder and takes the written files from there.
import createSection3dCore from "section3d-core";
import { DrawnTexts } from "./drawn-texts.js";
import { GroupMesh, ViewPlaces } from "./view-places.js";

// The core in this script's own global scope (the worker's): its module made and its folder set.
export async function LoadCoreHere() {
  // The module would fetch its own WebAssembly, inside it as a data: address, before decoding
  // it itself: the page's policy forbids every connection, so it is made to decode at once.
  const { fetch } = globalThis;
  globalThis.fetch = undefined;
  let module;
  try {
    module = await createSection3dCore({ print: () => {}, printErr: () => {} });
  } finally {
    globalThis.fetch = fetch;
  }
  // The core works in a folder of its own, where names are the user's own names: the solver
  // file's name rule then works on the name that the user chose, as the converter's does in its
  // folder.
  return new Core(module, JSON.parse(module.ccall("section3d_start", "string", [], [])));
}

// Where the 3-D view writes each solid's number, made here in the worker so that the page never
// spends its time on a big mesh's million: the middle of all its corners (for the numbers of the
// solver file) and of its lower face (for the section's, written once on the section's plane).
// Also how many nodes the section has: the nodes that copy themselves.
function LabelPlaces({ points, solids, sectionNodes }) {
  let solidCount = 0;
  for (let i = 0; i < solids.length; i += 4 + solids[i + 3]) ++solidCount;
  const middles = new Float64Array(3 * solidCount);
  const lowerMiddles = new Float64Array(3 * solidCount);
  for (let i = 0, k = 0; i < solids.length; i += 4 + solids[i + 3], k += 3) {
    const count = solids[i + 3];
    for (let c = 0; c < count; ++c) {
      const at = 3 * (solids[i + 4 + c] - 1);
      for (let axis = 0; axis < 3; ++axis) {
        middles[k + axis] += points[at + axis] / count;
        if (c < count / 2) lowerMiddles[k + axis] += points[at + axis] / (count / 2);
      }
    }
  }
  let sectionNodeCount = 0;
  while (sectionNodeCount < sectionNodes.length && sectionNodes[sectionNodeCount] === sectionNodeCount + 1) {
    ++sectionNodeCount;
  }
  return { middles, lowerMiddles, sectionNodeCount };
}

// The mean of the nodes' places at the corners (node numbers from 1), repeats counted.
function CornersMiddle(corners, points) {
  const middle = [0, 0, 0];
  if (!points || corners.length === 0) return middle;
  for (let i = 0; i < corners.length; ++i) {
    const at = 3 * (corners[i] - 1);
    middle[0] += points[at];
    middle[1] += points[at + 1];
    middle[2] += points[at + 2];
  }
  return middle.map((sum) => sum / corners.length);
}

class Core {
  constructor(module, facts) {
    this.module = module;
    this.facts = facts;
    this.planeDataFile = "";
  }

  // What the core defines for the page to show and offer: its titles, the open dialog's filter,
  // the capacities and the drawing's operation codes.
  Facts() {
    return this.facts;
  }

  // Replaces whatever was chosen before with this file, under its own name.
  PutSection(name, bytes) {
    this.Empty();
    this.planeDataFile = name;
    this.module.FS.writeFile(name, bytes);
  }

  // No section chosen, no file left.
  Empty() {
    const FS = this.module.FS;
    for (const old of FS.readdir(".")) {
      if (old !== "." && old !== "..") FS.unlink(old);
    }
    this.planeDataFile = "";
  }

  call(name, types, args) {
    return JSON.parse(this.module.ccall(name, "string", types, args));
  }

  // The capacity is the text of the page's box: the store's nodes and element rows.
  ReadAndDraw(width, height, capacityText = String(this.facts.defaultCapacity)) {
    return this.WithDrawing(this.call("section3d_read_and_draw", ["string", "number", "number", "string"],
      [this.planeDataFile, width, height, capacityText]));
  }

  // The chosen section's picture at another size, leaving the store as it is.
  Draw(width, height, capacityText = String(this.facts.defaultCapacity)) {
    return this.WithDrawing(this.call("section3d_draw", ["string", "number", "number", "string"],
      [this.planeDataFile, width, height, capacityText]));
  }

  // The drawing copied out of the module's memory: { commands: Int32Array, texts: DrawnTexts,
  // lines: Uint8Array, 1 for each pixel of the picture that a line passes, operations: the
  // codes }.
  WithDrawing(answer) {
    const { commands, length, texts, lines, linesLength } = answer.drawing;
    const { HEAP32, HEAPU8 } = this.module;
    answer.drawing = { commands: HEAP32.slice(commands / 4, commands / 4 + length), texts: DrawnTexts(texts),
      lines: HEAPU8.slice(lines, lines + linesLength), operations: this.facts.drawing };
    return answer;
  }

  // The answer's data.solverFile names the written file.
  // A heights list that is not empty stands in place of the two texts; precise writes the
  // coordinates with as many digits as their columns hold, here and in the plot data of 図化用.
  Convert(layerText, pitchText, heightsText, capacityText = String(this.facts.defaultCapacity), precise = false) {
    return this.call("section3d_convert", ["string", "string", "string", "string", "string", "number"],
      [this.planeDataFile, layerText, pitchText, heightsText, capacityText, precise ? 1 : 0]);
  }

  // The names under which the page offers 図化用 and the exports of the section file, by the
  // keys of the core's table of outputs: { plot, vtu, msh, groups, nodes }.
  OutputNames(sectionName) {
    return JSON.parse(this.module.ccall("section3d_output_names", "string", ["string"], [sectionName]));
  }

  Plot(name) {
    return this.call("section3d_plot", ["string"], [name]);
  }

  // An export of the last 変換 by its key (facts.exports), saved as name.
  Export(key, name) {
    return this.call("section3d_export", ["string", "string"], [key, name]);
  }

  // Each group's triangles as a typed array, which goes to the page without a copy, and the
  // middle of its corners (x, y, z as the section's), worked out here: a big mesh's groups hold
  // millions of corners.
  BoundaryGroups() {
    const answer = this.call("section3d_boundary_groups", [], []);
    for (const group of answer.data?.groups ?? []) {
      group.triangles = Int32Array.from(group.triangles);
      if (group.outline) group.outline = Int32Array.from(group.outline);
      group.middle = CornersMiddle(group.triangles, this.meshPoints);
      if (this.meshPoints && this.viewFrame) Object.assign(group, GroupMesh(group.triangles, this.meshPoints, this.viewFrame));
    }
    return answer;
  }

  // The layered mesh for the 3-D view, its tables copied out of the module's memory as typed
  // arrays: points (x, y, z of each node), sectionNodes, solids (number, layer, section element,
  // corner count, corners…), edges (node pairs) and edgeLayers. Past edgeLimit edges, only the
  // outer ones (outerOnly).
  LayeredMesh(edgeLimit) {
    const answer = this.call("section3d_layered_mesh", ["number"], [edgeLimit]);
    const data = answer.data;
    if (data === null) return answer;
    const { HEAPF64, HEAP32 } = this.module;
    const ints = (address, length) => HEAP32.slice(address / 4, address / 4 + length);
    data.points = HEAPF64.slice(data.points / 8, data.points / 8 + 3 * data.nodeCount);
    // Kept for the groups' middles: the page takes the answer's own copy.
    this.meshPoints = data.points.slice();
    data.sectionNodes = ints(data.sectionNodes, data.nodeCount);
    data.solids = ints(data.solids, data.solidsLength);
    data.edges = ints(data.edges, 2 * data.edgeCount);
    data.edgeLayers = ints(data.edgeLayers, data.edgeCount);
    const { middles, lowerMiddles, sectionNodeCount } = LabelPlaces(data);
    Object.assign(data, { sectionNodeCount }, ViewPlaces({ points: data.points, middles, lowerMiddles }));
    this.viewFrame = { centre: data.centre, size: data.size };
    return answer;
  }

  // The bytes of a file that the core wrote, by its name in the folder.
  TakeFile(name) {
    return this.module.FS.readFile(name);
  }

  // The same as a Blob, made here: the page gets a handle to it rather than the bytes, and a
  // plot file of a hundred megabytes never passes through the page's thread.
  TakeFileBlob(name) {
    return new Blob([this.module.FS.readFile(name)], { type: "application/octet-stream" });
  }
}
