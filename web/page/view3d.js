// The layered mesh in three dimensions: every edge of every solid, coloured by its layer,
// turned, moved and zoomed with the mouse or the keyboard, with the section's node and element
// numbers written over it when asked.
import * as THREE from "three";
import { OrbitControls } from "three/examples/jsm/controls/OrbitControls.js";

// A colour per layer, far enough apart for neighbouring layers to be told apart.
export function LayerColour(layer) {
  return new THREE.Color().setHSL(((layer - 1) * 0.618034) % 1, 0.75, 0.42);
}

// The edges of a solid as pairs of corner indices: lower face, upper face, the uprights.
function SolidEdges(cornerCount) {
  const half = cornerCount / 2;
  const edges = [];
  for (let i = 0; i < half; ++i) {
    const next = (i + 1) % half;
    edges.push([i, next], [half + i, half + next], [i, half + i]);
  }
  return edges;
}

export class MeshView {
  constructor(canvas, labels) {
    this.canvas = canvas;
    this.labels = labels;
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
    this.renderer.setPixelRatio(window.devicePixelRatio || 1);
    this.renderer.setSize(canvas.clientWidth, canvas.clientHeight, false);
    this.renderer.setClearColor(0xffffff);
    this.scene = new THREE.Scene();
    this.camera = new THREE.PerspectiveCamera(35, canvas.clientWidth / canvas.clientHeight, 0.01, 1000);
    this.controls = new OrbitControls(this.camera, canvas);
    this.controls.listenToKeyEvents(canvas);
    this.controls.addEventListener("change", () => this.Render());
    this.showNumbers = false;
    this.solverNumbers = false;
    this.edgeCount = 0;
    this.layers = [];
  }

  // Nothing drawn: after a failed conversion no earlier mesh may stay on show.
  Clear() {
    if (this.lines) {
      this.scene.remove(this.lines);
      this.lines.geometry.dispose();
      this.lines.material.dispose();
      this.lines = null;
    }
    this.nodeLabels = null;
    this.elementLabels = null;
    this.edgeCount = 0;
    this.layers = [];
    this.Render();
  }

  // Back to the first view of the mesh.
  Reset() {
    this.camera.position.set(0.45, 0.35, 1.25);
    this.controls.target.set(0, 0, 0);
    this.controls.update();
    this.Render();
  }

  // mesh: the core's layered mesh answer data.
  Show(mesh) {
    this.Clear();
    const points = mesh.points;
    const box = new THREE.Box3();
    for (let i = 0; i < points.length; i += 3) {
      box.expandByPoint(new THREE.Vector3(points[i], points[i + 1], points[i + 2]));
    }
    const centre = box.getCenter(new THREE.Vector3());
    const size = Math.max(...box.getSize(new THREE.Vector3()).toArray(), 1e-9);
    // The section lies in x and z with z upwards; three.js looks along -z with y upwards.
    const at = (node) => {
      const i = (node - 1) * 3;
      return [(points[i] - centre.x) / size, (points[i + 2] - centre.z) / size, -(points[i + 1] - centre.y) / size];
    };
    const positions = [];
    const colours = [];
    const seen = new Set();
    const layers = new Set();
    this.nodeLabels = [];
    this.elementLabels = [];
    for (const [solid, layer, sectionElement, ...corners] of mesh.solids) {
      const colour = LayerColour(layer);
      layers.add(layer);
      for (const [a, b] of SolidEdges(corners.length)) {
        const key = Math.min(corners[a], corners[b]) + ":" + Math.max(corners[a], corners[b]);
        if (seen.has(key)) continue;
        seen.add(key);
        positions.push(...at(corners[a]), ...at(corners[b]));
        colours.push(colour.r, colour.g, colour.b, colour.r, colour.g, colour.b);
      }
      const middle = [0, 0, 0];
      for (const corner of corners) at(corner).forEach((v, k) => { middle[k] += v / corners.length; });
      this.elementLabels.push({ at: new THREE.Vector3(...middle), section: String(sectionElement),
        solver: String(solid) });
    }
    for (let node = 1; node <= points.length / 3; ++node) {
      this.nodeLabels.push({ at: new THREE.Vector3(...at(node)), section: String(mesh.sectionNodes[node - 1]),
        solver: String(node) });
    }
    this.layers = [...layers].sort((a, b) => a - b);
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute("position", new THREE.Float32BufferAttribute(positions, 3));
    geometry.setAttribute("color", new THREE.Float32BufferAttribute(colours, 3));
    this.lines = new THREE.LineSegments(geometry, new THREE.LineBasicMaterial({ vertexColors: true }));
    this.scene.add(this.lines);
    this.edgeCount = positions.length / 6;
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
    if (!this.showNumbers || !this.nodeLabels) return;
    context.font = '11px "IPAPGothic", "MS PGothic", sans-serif';
    const draw = (labels, colour) => {
      context.fillStyle = colour;
      for (const label of labels) {
        const text = this.solverNumbers ? label.solver : label.section;
        const p = label.at.clone().project(this.camera);
        if (p.z < -1 || p.z > 1) continue;
        context.fillText(text, (p.x + 1) / 2 * width + 2, (1 - p.y) / 2 * height - 2);
      }
    };
    draw(this.nodeLabels, "rgb(255, 0, 0)");
    draw(this.elementLabels, "rgb(0, 0, 255)");
  }
}
