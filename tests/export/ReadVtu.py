"""Reads a .vtu file with VTK's own XML reader and prints what VTK makes of it, one fact a line:

    points COUNT
    cells COUNT
    point NUMBER X Y Z NODE SECTIONNODE
    cell NUMBER TYPE SOLID LAYER SECTIONELEMENT VOLUME POINT...

Numbers count from 1; VOLUME is the signed volume of vtkCellSizeFilter. Anything that VTK reports
while reading goes to standard error and the exit status is 1. Run it with Debian's python3, whose
VTK module comes from python3-vtk9.
"""

import sys

from vtkmodules.vtkCommonCore import vtkLogger, vtkOutputWindow, vtkStringOutputWindow
from vtkmodules.vtkFiltersVerdict import vtkCellSizeFilter
from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader


def main(file_name):
    # One copy of every message, collected here and not also logged on the way.
    vtkLogger.SetStderrVerbosity(vtkLogger.VERBOSITY_OFF)
    messages = vtkStringOutputWindow()
    vtkOutputWindow.SetInstance(messages)

    reader = vtkXMLUnstructuredGridReader()
    reader.SetFileName(file_name)
    sizes = vtkCellSizeFilter()
    sizes.SetInputConnection(reader.GetOutputPort())
    sizes.ComputeVertexCountOff()
    sizes.ComputeLengthOff()
    sizes.ComputeAreaOff()
    sizes.ComputeVolumeOn()
    sizes.Update()

    if messages.GetOutput() or reader.GetErrorCode() != 0:
        sys.stderr.write(messages.GetOutput() or "VTK could not read the file\n")
        return 1

    grid = sizes.GetOutput()
    nodes = grid.GetPointData().GetArray("Node")
    section_nodes = grid.GetPointData().GetArray("SectionNode")
    solids = grid.GetCellData().GetArray("Solid")
    layers = grid.GetCellData().GetArray("Layer")
    section_elements = grid.GetCellData().GetArray("SectionElement")
    volumes = grid.GetCellData().GetArray("Volume")
    arrays = (("Node", nodes), ("SectionNode", section_nodes), ("Solid", solids),
              ("Layer", layers), ("SectionElement", section_elements))
    missing = [name for name, array in arrays if array is None]
    if missing:
        sys.stderr.write("missing arrays: " + " ".join(missing) + "\n")
        return 1

    print("points", grid.GetNumberOfPoints())
    print("cells", grid.GetNumberOfCells())
    for i in range(grid.GetNumberOfPoints()):
        x, y, z = grid.GetPoint(i)
        print("point", i + 1, repr(x), repr(y), repr(z), int(nodes.GetValue(i)),
              int(section_nodes.GetValue(i)))
    for i in range(grid.GetNumberOfCells()):
        ids = grid.GetCell(i).GetPointIds()
        points = [str(ids.GetId(k) + 1) for k in range(ids.GetNumberOfIds())]
        print("cell", i + 1, grid.GetCellType(i), int(solids.GetValue(i)), int(layers.GetValue(i)),
              int(section_elements.GetValue(i)), repr(volumes.GetValue(i)), *points)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
