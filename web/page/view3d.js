// The layered mesh in three dimensions: every edge of every solid (only the outer ones, past what
// a browser turns smoothly), coloured by its layer, turned, moved and zoomed with the mouse or
// the keyboard, with the section's node and element numbers and the boundary groups over it when
// asked.
import * as THREE from "three";
import { OrbitControls } from "three/examples/jsm/controls/OrbitControls.js";

const NumberHeight = 11;
// The most numbers on screen that the view sorts out: a few times what its canvas holds clear of
// each other.
export const MostNumbersOnScreen = 5000;

// The pixels of the labels' canvas that a number already holds, in cells of a few pixels.
class FreeRoom {
  constructor(width, height) {
    this.columns = Math.ceil(width / FreeRoom.Cell);
    this.rows = Math.ceil(height / FreeRoom.Cell);
    this.taken = new Uint8Array(this.columns * this.rows);
  }

  // Takes the box when none of its cells is taken; false when one is.
  Take(left, top, width, height) {
    const c = FreeRoom.Cell;
    const [c0, c1] = [Math.max(0, Math.floor(left / c)), Math.min(this.columns - 1, Math.floor((left + width) / c))];
    const [r0, r1] = [Math.max(0, Math.floor(top / c)), Math.min(this.rows - 1, Math.floor((top + height) / c))];
    for (let r = r0; r <= r1; ++r) {
      for (let k = c0; k <= c1; ++k) if (this.taken[r * this.columns + k]) return false;
    }
    for (let r = r0; r <= r1; ++r) this.taken.fill(1, r * this.columns + c0, r * this.columns + c1 + 1);
    return true;
  }
}
FreeRoom.Cell = 3;
// The boundary groups' names: the height of a line of them, and how many lines up or down a name
// may move to stay clear of the others.
const GroupLineHeight = 15;
const MostGroupLineSteps = 12;

// A face of the section with more triangles than this is filled as one picture of the section
// on a single quadrilateral: software WebGL takes a fifth of a second and more to draw the
// 200,000 pairs of triangles of a big section's front, at every frame.
const MostSectionFaceTriangles = 20000;
// The longer side of that picture in pixels: the browser takes it in at the first frame, and a
// bigger one would hold the page longer than the faces it stands for.
const SectionPictureSize = 1024;

// The section filled, white on clear, as a texture of at most SectionPictureSize pixels a side
// over the box of its outline's places (view x and y). The core gives each closed outline's
// edges one after the other, walking it with the section on the left: a part's outline runs one
// way round and a hole's the other, so that the non-zero rule fills the parts and leaves the
// holes open. The canvas's pixels are handed over as they are, bottom row first as WebGL takes
// a texture: a browser takes in a canvas itself a few times slower, the first time most.
function SectionPicture(places, outline) {
  let [left, bottom, right, top] = [Infinity, Infinity, -Infinity, -Infinity];
  for (const node of outline) {
    const [x, y] = [places[3 * (node - 1)], places[3 * (node - 1) + 1]];
    [left, right, bottom, top] = [Math.min(left, x), Math.max(right, x), Math.min(bottom, y), Math.max(top, y)];
  }
  const scale = SectionPictureSize / Math.max(right - left, top - bottom, 1e-9);
  const canvas = document.createElement("canvas");
  canvas.width = Math.max(1, Math.ceil((right - left) * scale));
  canvas.height = Math.max(1, Math.ceil((top - bottom) * scale));
  const context = canvas.getContext("2d", { willReadFrequently: true });
  const pixel = (node) => [(places[3 * (node - 1)] - left) * scale, (places[3 * (node - 1) + 1] - bottom) * scale];
  context.beginPath();
  for (let i = 0, end = 0; i + 1 < outline.length; i += 2) {
    if (outline[i] !== end) context.moveTo(...pixel(outline[i]));
    context.lineTo(...pixel(outline[i + 1]));
    end = outline[i + 1];
  }
  context.fillStyle = "#ffffff";
  context.fill("nonzero");
  return { texture: PictureTexture(context.getImageData(0, 0, canvas.width, canvas.height)), left, bottom, right, top };
}

// A picture's pixels as a texture, without the smaller copies that a browser's software WebGL
// would make on the page's time: the picture is seldom seen much smaller than it is.
function PictureTexture({ data, width, height }) {
  const texture = new THREE.DataTexture(data, width, height);
  texture.generateMipmaps = false;
  texture.minFilter = THREE.LinearFilter;
  texture.magFilter = THREE.LinearFilter;
  texture.needsUpdate = true;
  return texture;
}

// A colour per layer, far enough apart for neighbouring layers to be told apart.
export function LayerColour(layer) {
  return new THREE.Color().setHSL(((layer - 1) * 0.618034) % 1, 0.75, 0.42);
}

// A boundary group's faces: its colour, half seen through, from both sides. In one pass: three.js
// draws a see-through face of two sides as two, each side with shaders of its own, and in one
// colour the order of the sides changes nothing.
function GroupLook(colour) {
  return { color: colour, transparent: true, opacity: 0.45, side: THREE.DoubleSide, depthWrite: false,
    forceSinglePass: true };
}

// A colour per boundary group, apart from its neighbours and from the layers' colours.
export function GroupColour(index) {
  return new THREE.Color().setHSL(GroupHue(index), 0.9, 0.5);
}

// The group's name in a dark shade of its colour, which reads on the light halo around it
// whatever lies behind: the fill's own yellows and greens are pale on white.
export function GroupTextColour(index) {
  return `hsl(${Math.round(GroupHue(index) * 360)}, 90%, 22%)`;
}

const GroupHue = (index) => (index * 0.618034 + 0.3) % 1;

// The view's WebGL 2 context on the canvas, or null where the browser has none: three.js's own
// choice of its properties, antialiased and with its drawing kept. Asked for apart from the view,
// which takes it later (MeshView), by when the browser has made it.
export function ViewContext(canvas) {
  return canvas.getContext("webgl2", { alpha: false, antialias: true, depth: true, stencil: false,
    premultipliedAlpha: true, preserveDrawingBuffer: true });
}

export class MeshView {
  // context: the canvas's ViewContext.
  constructor(canvas, labels, context) {
    this.canvas = canvas;
    this.labels = labels;
    this.renderer = new THREE.WebGLRenderer({ canvas, context });
    // The canvas's own size: the view is made while its box is still hidden, at no size on screen.
    const { width, height } = canvas;
    this.renderer.setPixelRatio(window.devicePixelRatio || 1);
    this.renderer.setSize(width, height, false);
    this.renderer.setClearColor(0xffffff);
    this.scene = new THREE.Scene();
    this.camera = new THREE.PerspectiveCamera(35, width / height, 0.01, 1000);
    this.controls = new OrbitControls(this.camera, canvas);
    this.controls.listenToKeyEvents(canvas);
    this.controls.addEventListener("change", () => this.Render());
    this.showNumbers = false;
    this.solverNumbers = false;
    this.edgeCount = 0;
    this.layers = [];
    this.groupLabels = [];
    // One material for the edges, from the speed probe on: its shaders are made once, while the
    // page waits for the user, rather than at the first 変換.
    this.lineMaterial = new THREE.LineBasicMaterial({ vertexColors: true });
  }

  // How many edges of a mesh this browser draws in a thirtieth of a second: a probe of short
  // lines drawn to the end a few times, the fastest taken, as the first time sets up the drawing.
  // Small, as the probe itself holds the page: the time grows with the edges, so a few thousand
  // tell as much.
  EdgesPerFrame({ rounds = 3 } = {}) {
    const count = 4000;
    const positions = new Float32Array(count * 6);
    for (let i = 0; i < positions.length; i += 6) {
      for (let k = 0; k < 3; ++k) {
        positions[i + k] = Math.random() - 0.5;
        positions[i + 3 + k] = positions[i + k] + (Math.random() - 0.5) * 0.02;
      }
    }
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute("position", new THREE.BufferAttribute(positions, 3));
    geometry.setAttribute("color", new THREE.BufferAttribute(new Float32Array(count * 6).fill(0.5), 3));
    const probe = new THREE.LineSegments(geometry, this.lineMaterial);
    this.scene.add(probe);
    const gl = this.renderer.getContext();
    const pixel = new Uint8Array(4);
    let fastest = Infinity;
    for (let round = 0; round < rounds; ++round) {
      const started = performance.now();
      this.renderer.render(this.scene, this.camera);
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      fastest = Math.min(fastest, performance.now() - started);
    }
    this.scene.remove(probe);
    geometry.dispose();
    this.renderer.render(this.scene, this.camera);
    return (count * (1000 / 30)) / Math.max(fastest, 0.01);
  }

  // The groups' looks (GroupLook), with a picture and without, drawn once while the page waits for
  // the user and then kept: three.js makes a look's shaders at its first drawing and drops them
  // with the last material that uses them, and a software WebGL makes the code for its blending
  // and sampling only when it first draws with it. Each holds the page for a tenth of a second
  // and more, which would otherwise fall to every click that shows the groups. Drawn on the
  // canvas before any mesh is, and the view drawn again after.
  PrepareGroups() {
    const scene = new THREE.Scene();
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute("position", new THREE.BufferAttribute(new Float32Array([0, 0, 0, 0.1, 0, 0, 0, 0.1, 0]), 3));
    geometry.setAttribute("uv", new THREE.BufferAttribute(new Float32Array([0, 0, 1, 0, 0, 1]), 2));
    const picture = PictureTexture({ data: new Uint8ClampedArray(4).fill(255), width: 1, height: 1 });
    this.keptGroupLooks = [new THREE.MeshBasicMaterial(GroupLook(GroupColour(0))),
      new THREE.MeshBasicMaterial({ ...GroupLook(GroupColour(0)), map: picture })];
    for (const material of this.keptGroupLooks) scene.add(new THREE.Mesh(geometry, material));
    this.renderer.render(scene, new THREE.OrthographicCamera(-1, 1, 1, -1, -1, 1));
    geometry.dispose();
    this.Render();
  }

  // Nothing drawn: after a failed conversion no earlier mesh may stay on show.
  Clear() {
    if (this.lines) {
      this.scene.remove(this.lines);
      this.lines.geometry.dispose();
      this.lines = null;
    }
    this.ClearGroups();
    this.numbersNote = "";
    this.places = null;
    this.mesh = null;
    this.edgeCount = 0;
    this.layers = [];
    this.Render();
  }

  ClearGroups() {
    if (this.groups) {
      this.scene.remove(this.groups);
      for (const mesh of this.groups.children) {
        mesh.geometry.dispose();
        mesh.material.map?.dispose();
        mesh.material.dispose();
      }
      this.groups = null;
    }
    this.groupLabels = [];
  }

  // groups: the core's boundary groups, each filled in its own colour, half seen through so that
  // the edges behind show, and named at its middle by its label; null for none. Each group comes
  // with a mesh of its own from the worker (positions and indices): the places of its nodes alone.
  ShowGroups(groups) {
    this.ClearGroups();
    if (groups && this.places) {
      this.groups = new THREE.Group();
      let picture = null;
      groups.forEach((group, index) => {
        const colour = GroupColour(index);
        const corners = group.triangles;
        if (corners.length === 0) return;
        this.groupLabels.push({ at: new THREE.Vector3(...this.ViewPlace(group.middle)), text: group.label ?? group.name,
          colour: GroupTextColour(index) });
        const look = GroupLook(colour);
        if (group.outline?.length > 0 && corners.length / 3 > MostSectionFaceTriangles) {
          // Front and back show the one picture.
          picture ??= SectionPicture(this.places, group.outline);
          this.groups.add(this.SectionFace(corners[0], picture, look));
          return;
        }
        const geometry = new THREE.BufferGeometry();
        geometry.setAttribute("position", new THREE.BufferAttribute(group.positions, 3));
        geometry.setIndex(new THREE.BufferAttribute(group.indices, 1));
        this.groups.add(new THREE.Mesh(geometry, new THREE.MeshBasicMaterial(look)));
      });
      this.scene.add(this.groups);
    }
    this.Render();
  }

  // A face of the section, on the plane of the given node, as the picture of the section
  // (SectionPicture) on one quadrilateral: the section's nodes lie in view x and y, its layers
  // along view z.
  SectionFace(node, { texture, left, bottom, right, top }, look) {
    const depth = this.places[3 * (node - 1) + 2];
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute("position", new THREE.BufferAttribute(new Float32Array([
      left, bottom, depth, right, bottom, depth, right, top, depth, left, top, depth]), 3));
    geometry.setAttribute("uv", new THREE.BufferAttribute(new Float32Array([0, 0, 1, 0, 1, 1, 0, 1]), 2));
    geometry.setIndex([0, 1, 2, 0, 2, 3]);
    return new THREE.Mesh(geometry, new THREE.MeshBasicMaterial({ ...look, map: texture }));
  }

  // A place of the section (x, y, z) in the view's units and axes.
  ViewPlace([x, y, z]) {
    return [(x - this.centre[0]) / this.size, (z - this.centre[2]) / this.size, -(y - this.centre[1]) / this.size];
  }

  // Back to the first view of the mesh: obliquely from the front, so that the section's face and
  // its layers both show, and as near as lets every node be seen. The mesh is centred on the
  // origin, so the corners of its box are what must fit.
  Reset() {
    const direction = new THREE.Vector3(0.45, 0.35, 1.25).normalize();
    const distance = this.FittingDistance(direction);
    this.camera.position.copy(direction.multiplyScalar(distance));
    this.camera.near = distance / 1000;
    this.camera.far = distance * 10;
    this.camera.updateProjectionMatrix();
    this.controls.target.set(0, 0, 0);
    this.controls.update();
    this.Render();
  }

  // The distance along direction from which each corner of the mesh's box lies inside the view,
  // with a small margin: a corner at x across, y up and z towards the camera is in sight from
  // d when |x| <= (d - z) tan(half the width's angle), and the same for y.
  FittingDistance(direction) {
    const [hx, hy, hz] = this.halfSize ?? [0.5, 0.5, 0.5];
    const look = this.camera.clone();
    look.position.copy(direction);
    look.lookAt(0, 0, 0);
    look.updateMatrixWorld();
    const toCamera = look.matrixWorldInverse;
    const upTan = Math.tan(THREE.MathUtils.degToRad(this.camera.fov / 2));
    const acrossTan = upTan * this.camera.aspect;
    const Margin = 1.08;
    let distance = 0;
    for (const corner of [[-1, -1, -1], [-1, -1, 1], [-1, 1, -1], [-1, 1, 1], [1, -1, -1], [1, -1, 1], [1, 1, -1], [1, 1, 1]]) {
      // In the camera's axes, with the camera taken back to the target.
      const p = new THREE.Vector3(corner[0] * hx, corner[1] * hy, corner[2] * hz).applyMatrix4(toCamera);
      const z = p.z + 1;  // the camera stood at distance 1
      distance = Math.max(distance, z + (Margin * Math.abs(p.x)) / acrossTan, z + (Margin * Math.abs(p.y)) / upTan);
    }
    return Math.max(distance, 1e-6);
  }

  // mesh: the core's layered mesh answer data, its tables typed arrays.
  Show(mesh) {
    this.Clear();
    const { places } = mesh;
    this.places = places;
    this.centre = mesh.centre;
    this.size = mesh.size;
    this.halfSize = mesh.halfSize;
    this.mesh = mesh;
    const edges = mesh.edges;
    const positions = new Float32Array(edges.length * 3);
    const colours = new Float32Array(edges.length * 3);
    const palette = new Map(mesh.layers.map((layer) => [layer, LayerColour(layer)]));
    for (let e = 0; e < mesh.edgeCount; ++e) {
      const colour = palette.get(mesh.edgeLayers[e]) ?? LayerColour(mesh.edgeLayers[e]);
      for (let end = 0; end < 2; ++end) {
        const from = (edges[2 * e + end] - 1) * 3;
        const to = (2 * e + end) * 3;
        positions[to] = places[from];
        positions[to + 1] = places[from + 1];
        positions[to + 2] = places[from + 2];
        colours[to] = colour.r;
        colours[to + 1] = colour.g;
        colours[to + 2] = colour.b;
      }
    }
    this.layers = mesh.layers;
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute("position", new THREE.BufferAttribute(positions, 3));
    geometry.setAttribute("color", new THREE.BufferAttribute(colours, 3));
    this.lines = new THREE.LineSegments(geometry, this.lineMaterial);
    this.scene.add(this.lines);
    this.edgeCount = mesh.edgeCount;
    this.outerOnly = mesh.outerOnly;
    // Obliquely from the front, so that the section's face and its layers both show.
    this.Reset();
  }

  // solver: the numbers of the solver input file rather than the section's.
  SetNumbersShown(shown, solver = this.solverNumbers) {
    this.showNumbers = shown;
    this.solverNumbers = solver;
    this.Render();
  }

  Render() {
    this.renderer.render(this.scene, this.camera);
    this.DrawNumbers();
  }

  DrawNumbers() {
    const context = this.labels.getContext("2d");
    const { width, height } = this.labels;
    context.clearRect(0, 0, width, height);
    const onScreen = (at) => {
      const p = at.clone().project(this.camera);
      return p.z < -1 || p.z > 1 ? null : [(p.x + 1) / 2 * width, (1 - p.y) / 2 * height];
    };
    context.font = 'bold 12px "ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", sans-serif';
    context.textAlign = "center";
    // A name that would fall on one already written moves to the nearest free line below or
    // above: Front's and Back's middles are one behind the other when the view looks along the
    // layers, and the runs of a small outline crowd together.
    const written = [];
    this.groupLabelBoxes = written;
    for (const label of this.groupLabels) {
      const at = onScreen(label.at);
      if (!at) continue;
      const half = context.measureText(label.text).width / 2;
      // A name whose middle is in sight is moved in whole, rather than run off the side.
      const inSight = at[0] >= 0 && at[0] <= width;
      const x = inSight ? Math.max(Math.min(at[0], width - half - 2), Math.min(half + 2, width / 2)) : at[0];
      const overlaps = (y) => ([wx, wy, h]) => Math.abs(wx - x) < half + h && Math.abs(wy - y) < GroupLineHeight;
      let y = at[1];
      for (let step = 1; step <= 2 * MostGroupLineSteps && written.some(overlaps(y)); ++step) {
        y = at[1] + (step % 2 ? 1 : -1) * Math.ceil(step / 2) * GroupLineHeight;
      }
      if (written.some(overlaps(y))) continue;  // no free line near it: left out rather than over another
      const p = [x, y];
      written.push([p[0], p[1], half, label.text]);
      // On a white halo, so that a name stays readable over the edges and the fills.
      context.strokeStyle = "#fff";
      context.lineWidth = 4;
      context.lineJoin = "round";
      context.strokeText(label.text, ...p);
      context.fillStyle = label.colour;
      context.fillText(label.text, ...p);
    }
    context.textAlign = "start";
    this.DrawMeshNumbers(context, width, height, written);
  }

  // The node and element numbers where they can be read: lowest first, each where it overlaps
  // no number already written, so that a dense mesh shows what it can rather than a blot, and
  // zoomed in shows more. Past MostNumbersOnScreen on screen, none: what would fit is a scatter
  // that tells nothing, and finding it holds the page. The section's numbers stand once, on its
  // own plane; the solver file's on every node and solid. A number never falls on a group's
  // name (groupNames: [x of its middle, y of its line, half its width, text]). numbersNote says
  // why any on screen is not written: "overlap", "tooMany" or "".
  DrawMeshNumbers(context, width, height, groupNames) {
    const note = this.numbersNote;
    this.numbersNote = "";
    this.numberBoxes = [];
    if (this.showNumbers && this.mesh) {
      const onScreen = this.NumbersOnScreen(width, height);
      if (onScreen === null) this.numbersNote = "tooMany";
      else this.WriteNumbers(context, onScreen, groupNames);
    }
    if (this.numbersNote !== note) this.onNumbersNote?.(this.numbersNote);
  }

  // The numbers that fall on the canvas, as { x, y, number, solid } lists in the order written,
  // or null when there are more than MostNumbersOnScreen.
  NumbersOnScreen(width, height) {
    const { sectionNodes, solids, sectionNodeCount } = this.mesh;
    const solver = this.solverNumbers;
    const m = new THREE.Matrix4().multiplyMatrices(this.camera.projectionMatrix, this.camera.matrixWorldInverse).elements;
    const found = { x: [], y: [], number: [], solid: [] };
    const add = (places, i, number, solid) => {
      const [x, y, z] = [places[i], places[i + 1], places[i + 2]];
      const w = m[3] * x + m[7] * y + m[11] * z + m[15];
      const depth = (m[2] * x + m[6] * y + m[10] * z + m[14]) / w;
      if (w <= 0 || depth < -1 || depth > 1) return true;
      const px = ((m[0] * x + m[4] * y + m[8] * z + m[12]) / w + 1) / 2 * width + 2;
      const py = (1 - (m[1] * x + m[5] * y + m[9] * z + m[13]) / w) / 2 * height - 2;
      if (px < 0 || py < 0 || px >= width || py >= height) return true;
      found.x.push(px);
      found.y.push(py);
      found.number.push(number);
      found.solid.push(solid);
      return found.x.length <= MostNumbersOnScreen;
    };
    const nodes = solver ? sectionNodes.length : sectionNodeCount;
    for (let node = 1; node <= nodes; ++node) if (!add(this.places, 3 * (node - 1), node, false)) return null;
    for (let i = 0, k = 0; i < solids.length; i += 4 + solids[i + 3], k += 3) {
      if (solver) {
        if (!add(this.mesh.elementPlaces, k, solids[i], true)) return null;
      } else if (solids[i + 1] === 1 && !add(this.mesh.lowerPlaces, k, solids[i + 2], true)) return null;
    }
    return found;
  }

  // Each number written is kept as its box, [left, top, width, height].
  WriteNumbers(context, { x, y, number, solid }, groupNames) {
    context.font = '11px "ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", sans-serif';
    const free = new FreeRoom(context.canvas.width, context.canvas.height);
    // A name's line of bold 12 px letters on its baseline, with its halo.
    for (const [middle, baseline, half] of groupNames) free.Take(middle - half - 2, baseline - 12, 2 * half + 4, 15);
    const digit = context.measureText("0").width;
    let colour = null;
    for (let i = 0; i < x.length; ++i) {
      const text = String(number[i]);
      if (!free.Take(x[i], y[i] - NumberHeight, text.length * digit, NumberHeight)) {
        this.numbersNote = "overlap";
        continue;
      }
      if (solid[i] !== colour) {
        colour = solid[i];
        context.fillStyle = colour ? "rgb(0, 0, 255)" : "rgb(255, 0, 0)";
      }
      context.fillText(text, x[i], y[i]);
      this.numberBoxes.push([x[i], y[i] - NumberHeight, text.length * digit, NumberHeight]);
    }
  }
}
