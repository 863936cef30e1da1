"""Reads a mesh file (.vtu or .msh) with meshio, as many Python tools do, and prints what meshio
makes of it, one fact a line:

    points COUNT
    cells TYPE COUNT          (one line for each block of cells, in file order)
    solids NUMBER...          (the cell data Solid, where the file has it)

Any exception goes to standard error and the exit status is 1. Run it with Debian's python3,
whose meshio comes from python3-meshio.
"""

import sys

import meshio


def main(file_name):
    try:
        mesh = meshio.read(file_name)
    except Exception as error:  # what meshio raises differs by format: report them all
        sys.stderr.write(f"{type(error).__name__}: {error}\n")
        return 1
    print("points", len(mesh.points))
    for block in mesh.cells:
        print("cells", block.type, len(block.data))
    if "Solid" in mesh.cell_data:
        print("solids", *[int(n) for block in mesh.cell_data["Solid"] for n in block])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
