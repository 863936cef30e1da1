// The 3-D view's places of a layered mesh, made in the worker so that the page never spends its
// time on a big mesh's million: the mesh centred on the origin and scaled to a size of 1, turned
// from the section's axes (x across, y along the layers, z up) to the view's (x across, y up,
// z towards the viewer).

// The view's place of the point at from[fromAt] (x, y, z), written at to[toAt]: frame is the
// centre and size that ViewPlaces answers.
export function PlaceInto(to, toAt, from, fromAt, { centre, size }) {
  to[toAt] = (from[fromAt] - centre[0]) / size;
  to[toAt + 1] = (from[fromAt + 2] - centre[2]) / size;
  to[toAt + 2] = -(from[fromAt + 1] - centre[1]) / size;
}

// Triangles over the nodes of a layered mesh (node numbers from 1) as a mesh of their own: the
// view's places of the nodes they use and the triangles over those places. Drawn over all the
// mesh's places instead, each group would put every one of a million nodes through the view's
// drawing at each frame.
export function GroupMesh(triangles, points, frame) {
  const slots = new Map();
  const indices = new Uint32Array(triangles.length);
  for (let i = 0; i < triangles.length; ++i) {
    let slot = slots.get(triangles[i]);
    if (slot === undefined) {
      slot = slots.size;
      slots.set(triangles[i], slot);
    }
    indices[i] = slot;
  }
  const positions = new Float32Array(3 * slots.size);
  for (const [node, slot] of slots) PlaceInto(positions, 3 * slot, points, 3 * (node - 1), frame);
  return { positions, indices };
}

// data: the layered mesh's answer with points, middles and lowerMiddles (x, y, z triples).
// Answers { places, elementPlaces, lowerPlaces } in the view's axes, as Float32Arrays, with the
// centre and size that took them there, half the mesh's box in the view's axes, and whether
// every place is a number the view can draw.
export function ViewPlaces({ points, middles, lowerMiddles }) {
  const low = [Infinity, Infinity, Infinity];
  const high = [-Infinity, -Infinity, -Infinity];
  for (let i = 0; i < points.length; i += 3) {
    for (let k = 0; k < 3; ++k) {
      low[k] = Math.min(low[k], points[i + k]);
      high[k] = Math.max(high[k], points[i + k]);
    }
  }
  const centre = low.map((v, k) => (points.length ? (v + high[k]) / 2 : 0));
  const size = Math.max(...high.map((v, k) => v - low[k]).filter(Number.isFinite), 1e-9);
  const place = (from) => {
    const to = new Float32Array(from.length);
    for (let i = 0; i < from.length; i += 3) PlaceInto(to, i, from, i, { centre, size });
    return to;
  };
  const halfSize = points.length ? [(high[0] - low[0]) / 2 / size, (high[2] - low[2]) / 2 / size, (high[1] - low[1]) / 2 / size]
    : [0.5, 0.5, 0.5];
  const places = place(points);
  // Coordinates so far apart that their spread or the view's single precision runs out (near
  // 1e300, say) give places of no number, which the view cannot fit or draw.
  const drawable = Number.isFinite(size) && halfSize.every(Number.isFinite) && places.every(Number.isFinite);
  return { places, elementPlaces: place(middles), lowerPlaces: place(lowerMiddles), centre, size, halfSize, drawable };
}
