// The core compiled to WebAssembly, with its in-memory file system: the page puts the chosen
// section in a folder of its own and takes the written files from there.
import createSection3dCore from "section3d-core";

const Folder = "/data";

export async function LoadCore() {
  const module = await createSection3dCore({ print: () => {}, printErr: () => {} });
  module.FS.mkdir(Folder);
  return new Core(module);
}

class Core {
  constructor(module) {
    this.module = module;
    this.planeDataFile = "";
  }

  // Replaces whatever was chosen before with this file, under its own name.
  PutSection(name, bytes) {
    const FS = this.module.FS;
    for (const old of FS.readdir(Folder)) {
      if (old !== "." && old !== "..") FS.unlink(`${Folder}/${old}`);
    }
    this.planeDataFile = `${Folder}/${name}`;
    FS.writeFile(this.planeDataFile, bytes);
  }

  call(name, types, args) {
    return JSON.parse(this.module.ccall(name, "string", types, args));
  }

  // The capacity is the text of the page's box: the store's nodes and element rows.
  ReadAndDraw(width, height, capacityText = "2000") {
    return this.call("section3d_read_and_draw", ["string", "number", "number", "string"],
      [this.planeDataFile, width, height, capacityText]);
  }

  // The answer's data.solverFile names the written file.
  // A heights list that is not empty stands in place of the two texts.
  Convert(layerText, pitchText, heightsText, capacityText = "2000") {
    return this.call("section3d_convert", ["string", "string", "string", "string", "string"],
      [this.planeDataFile, layerText, pitchText, heightsText, capacityText]);
  }

  Plot(name) {
    return this.call("section3d_plot", ["string"], [`${Folder}/${name}`]);
  }

  Export(vtuName, mshName) {
    return this.call("section3d_export", ["string", "string"],
      [vtuName ? `${Folder}/${vtuName}` : "", mshName ? `${Folder}/${mshName}` : ""]);
  }

  LayeredMesh() {
    return this.call("section3d_layered_mesh", [], []);
  }

  // The bytes of a file that the core wrote, by its path or by its name in the folder.
  TakeFile(pathOrName) {
    const path = pathOrName.startsWith("/") ? pathOrName : `${Folder}/${pathOrName}`;
    return this.module.FS.readFile(path);
  }
}
